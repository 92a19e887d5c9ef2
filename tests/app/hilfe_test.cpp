// The help commands open the manual that the build puts next to the programs. This binary is
// built into the programs' folder, so it finds the manual exactly as the programs do.

#include <QFileInfo>
#include <QKeySequence>

#include "fenster_umgebung.h"
#include "texts/texte.h"
#include "url_faenger.h"

namespace {

class HilfeTest : public testsupport::FensterUmgebung {};

// The page opened last, relative to the programs' folder; marked when the file is missing.
QString Seite(const UrlFaenger& b) {
  if (b.geöffnet.empty()) return {};
  const QString pfad = b.geöffnet.back().toLocalFile();
  const QString ordner = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  const QString seite = pfad.startsWith(ordner) ? pfad.mid(ordner.size()) : pfad;
  return QFileInfo::exists(pfad) ? seite : QStringLiteral("missing: ") + seite;
}

TEST_F(HilfeTest, InhaltUndSuchenÖffnenDasHandbuchInDerSprache) {
  UrlFaenger browser(QStringLiteral("file"));
  auto f = Hauptfenster();
  EXPECT_EQ(f->Aktion("mnuHelpContents")->shortcut(), QKeySequence(Qt::Key_F1));

  f->mnuHelpContents_Click();
  EXPECT_EQ(Seite(browser), "help/de/index.html");
  f->mnuHelpSearch_Click();
  EXPECT_EQ(Seite(browser), "help/de/search.html");

  f->mnuExtrasSprache_Click(texts::Französisch);
  f->mnuHelpContents_Click();
  EXPECT_EQ(Seite(browser), "help/fr/index.html");
  f->mnuHelpSearch_Click();
  EXPECT_EQ(Seite(browser), "help/fr/search.html");

  EXPECT_EQ(browser.geöffnet.size(), 4u);
  EXPECT_TRUE(person.meldungen.empty());
}

}  // namespace
