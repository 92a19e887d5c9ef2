/*
 * Resolves folders from the executable's location. The log file goes beside the program when that
 * folder is writable, otherwise under the XDG state folder. The data folder is an installed share
 * tree when one exists, otherwise the program folder itself.
 */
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
  // An unset or relative XDG_STATE_HOME is not used; ~/.local/state takes its place.
  if (!state.startsWith('/')) state = QDir::homePath() + QStringLiteral("/.local/state");
  state += QStringLiteral("/Korvalin");
  QDir().mkpath(state);
  return state + '/' + name;
}

QString ProgrammDatenOrdner() {
  QDir programm(QCoreApplication::applicationDirPath());
  // bin/ and libexec/korvalin/ of an installed tree, else the build tree's program folder.
  for (const QString& relativ : {QStringLiteral("../share/korvalin"), QStringLiteral("../../share/korvalin")}) {
    const QString installiert = programm.absoluteFilePath(relativ);
    // The first candidate that exists wins, and cleanPath removes its ".." segments.
    if (QFileInfo(installiert).isDir()) return QDir::cleanPath(installiert);
  }
  return programm.absolutePath();
}

}  // namespace platform
