#pragma once
// Takes the addresses a program hands to the desktop (QDesktopServices::openUrl) for one
// scheme, instead of starting a browser, for as long as it lives.

#include <QDesktopServices>
#include <QObject>
#include <QString>
#include <QUrl>
#include <vector>

class UrlFaenger : public QObject {
  Q_OBJECT
 public:
  explicit UrlFaenger(QString schema) : schema_(std::move(schema)) {
    QDesktopServices::setUrlHandler(schema_, this, "zeigen");
  }
  ~UrlFaenger() override { QDesktopServices::unsetUrlHandler(schema_); }
  std::vector<QUrl> geöffnet;

 public slots:
  void zeigen(const QUrl& adresse) { geöffnet.push_back(adresse); }

 private:
  QString schema_;
};
