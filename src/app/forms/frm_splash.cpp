/*
 * Builds the about window and, in automatic mode, the start-up splash from the same widgets. It
 * shows the edition name in a large bold font, the version line, a grid of maker texts with a
 * clickable homepage, and then either a waiting note or the OK and Sys-Info buttons. In automatic
 * mode the window has no frame, stays on top, deletes itself when closed and is closed by a 1500
 * ms timer. Otherwise it is an ordinary dialog that its creator owns. Sys-Info opens the log
 * information dialog modally, then shows message 209 and hands Enter back to OK.
 */
#include "app/forms/frm_splash.h"

#include <QDesktopServices>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/forms/dialog_geruest.h"
#include "app/forms/frm_log_info.h"
#include "app/forms/haken.h"
#include "base/divers.h"
#include "base/log.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

// Text 441, a space, then whatever base::VersionText() returns.
std::string VersionsText() { return texts::GetText(441) + " " + base::VersionText(); }

frmSplash::frmSplash(const app::Edition& edition, bool automatisch, QWidget* eltern)
    : QDialog(eltern), auto_(automatisch) {
  base::LogAufruf("Form_Load");
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QString::fromUtf8(edition.name));
  if (automatisch) setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
  // Only the self-closing splash frees itself on close; the about dialog stays alive for the code
  // that created it.
  setAttribute(Qt::WA_DeleteOnClose, automatisch);

  lblProdukt = Neu<QLabel>(this, "lblProdukt", QString::fromUtf8(edition.name));
  QFont gross = lblProdukt->font();
  // Doubled plus 4, so a 9-point default becomes 22 points.
  gross.setPointSize(gross.pointSize() * 2 + 4);
  gross.setBold(true);
  lblProdukt->setFont(gross);
  lblVersion = Neu<QLabel>(this, "lblVersion", Q(VersionsText()));
  lblWarten = Neu<QLabel>(this, "lblWarten", T(750));

  auto* hersteller = new QGridLayout;
  hersteller->addWidget(new QLabel(T(784) + QLatin1Char(':'), this), 0, 0);
  hersteller->addWidget(new QLabel(T(763), this), 0, 1);
  hersteller->addWidget(new QLabel(T(927), this), 1, 1);
  hersteller->addWidget(new QLabel(T(706), this), 2, 1);
  hersteller->addWidget(new QLabel(T(776), this), 3, 0);
  hersteller->addWidget(new QLabel(T(764), this), 3, 1);
  hersteller->addWidget(new QLabel(T(791), this), 4, 0);
  auto* lblHomepage =
      Neu<QLabel>(this, "lblHomepage", QStringLiteral("<a href=\"%1\">%1</a>").arg(T(792).toHtmlEscaped()));
  lblHomepage->setTextInteractionFlags(Qt::TextBrowserInteraction);
  connect(lblHomepage, &QLabel::linkActivated, this,
          [](const QString& adresse) { QDesktopServices::openUrl(QUrl(adresse)); });
  hersteller->addWidget(lblHomepage, 4, 1);

  cmdOK = Neu<QPushButton>(this, "cmdOK", T(847));
  cmdOK->setDefault(true);
  cmdSysInfo = Neu<QPushButton>(this, "cmdSysInfo", T(893));
  // Without this, Sys-Info would become the default button whenever it has the focus, and Enter
  // would open it again.
  cmdSysInfo->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
  auto* knöpfe = new QHBoxLayout;
  knöpfe->addStretch();
  knöpfe->addWidget(cmdSysInfo);
  knöpfe->addWidget(cmdOK);

  auto* haupt = new QVBoxLayout(this);
  haupt->setContentsMargins(24, 24, 24, 18);
  haupt->addWidget(lblProdukt);
  haupt->addWidget(lblVersion);
  haupt->addSpacing(12);
  haupt->addLayout(hersteller);
  haupt->addSpacing(12);
  haupt->addWidget(lblWarten);
  haupt->addLayout(knöpfe);

  lblWarten->setVisible(automatisch);
  cmdOK->setVisible(!automatisch);
  cmdSysInfo->setVisible(!automatisch);
  // The timer belongs to the window, so it cannot fire once the window is gone.
  if (automatisch) QTimer::singleShot(1500, this, &QWidget::close);
}

void frmSplash::cmdSysInfo_Click() {
  base::LogAufruf("cmdSysInfo_Click");
  {
    // The inner scope destroys the log dialog before message 209 appears.
    frmLogInfo info(this);
    ModalZeigen(info);
  }
  // No system-information program is registered on this platform.
  texts::Meldung(209);
  // Enter means OK again, not another Sys-Info.
  cmdOK->setDefault(true);
  cmdOK->setFocus();
}

}  // namespace forms
