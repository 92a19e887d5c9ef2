#include "platform/pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString LogDateiPfad() {
  const QString name = QStringLiteral("korvalin-debug.txt");
  QString programmOrdner = QCoreApplication::applicationDirPath();
  QFileInfo ordner(programmOrdner);
  if (!programmOrdner.isEmpty() && ordner.isDir() && ordner.isWritable()) return programmOrdner + '/' + name;
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (!state.startsWith('/')) state = QDir::homePath() + QStringLiteral("/.local/state");
  state += QStringLiteral("/Korvalin");
  QDir().mkpath(state);
  return state + '/' + name;
}

QString ProgrammDatenOrdner() {
  QDir programm(QCoreApplication::applicationDirPath());
  QString installiert = programm.absoluteFilePath(QStringLiteral("../share/korvalin"));
  if (QFileInfo(installiert).isDir()) return QDir::cleanPath(installiert);
  return programm.absolutePath();
}

}  // namespace platform
