// Picture exports where the target is hostile: write-protected, a full disk, and names the
// metafile format cannot hold. No export reports success for a file it did not completely
// write, and an existing file is never left cut short.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include "beispiele.h"
#include "render/export.h"
#include "render/primitive.h"
#include "support/test_oberflaeche.h"
#include "zeichnen_umgebung.h"

namespace {

namespace fs = std::filesystem;
using zeichnentest::ZeichnenTest;

const char* const kEndungen[] = {".bmp", ".png", ".emf", ".svg", ".pdf"};

std::string Lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

std::set<std::string> Einträge(const fs::path& ordner) {
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  return namen;
}

class ExportRobust : public ZeichnenTest {
 protected:
  QTemporaryDir temp;
  fs::path ordner{temp.path().toStdString()};
  testsupport::TestOberfläche person;
};

TEST_F(ExportRobust, WriteProtectedTargetsAreRefusedAndKept) {
  dokument::Dokument d = beispiele::Wiederholungen();
  for (const char* endung : kEndungen) {
    const fs::path ziel = ordner / (std::string("geschuetzt") + endung);
    std::ofstream(ziel, std::ios::binary) << "ALT";
    fs::permissions(ziel, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    person.meldungen.clear();
    EXPECT_EQ(render::ExportFile(d, ziel.string(), 1, false), render::ExportErgebnis::NichtGeschrieben) << endung;
    EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{"Fehler 13 (Permission denied) ist aufgetreten."})
        << endung;
    EXPECT_EQ(Lesen(ziel), "ALT") << endung;
  }
  EXPECT_EQ(Einträge(ordner).size(), std::size(kEndungen));  // no temporary file left
}

// The file size limit stands in for a full disk wherever the test runs: every write beyond it
// fails, as on a disk that has no room left.
TEST_F(ExportRobust, FileSizeLimitFailsEveryExportAndKeepsTheOldFile) {
  dokument::Dokument d = beispiele::Verzierungen();
  std::signal(SIGXFSZ, SIG_IGN);
  for (const char* endung : kEndungen) {
    const fs::path ziel = ordner / (std::string("blatt") + endung);
    std::ofstream(ziel, std::ios::binary) << "ALT";
    person.meldungen.clear();
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    rlimit klein = alt;
    klein.rlim_cur = 200;
    setrlimit(RLIMIT_FSIZE, &klein);
    const render::ExportErgebnis ergebnis = render::ExportFile(d, ziel.string(), 1, false);
    setrlimit(RLIMIT_FSIZE, &alt);
    EXPECT_EQ(ergebnis, render::ExportErgebnis::NichtGeschrieben) << endung;
    EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{"Fehler 27 (File too large) ist aufgetreten."})
        << endung;
    EXPECT_EQ(Lesen(ziel), "ALT") << endung;
  }
  EXPECT_EQ(Einträge(ordner).size(), std::size(kEndungen));
}

// A real full disk: a small tmpfs, where the test may mount one (root); otherwise skipped.
TEST_F(ExportRobust, FullDiskFailsEveryExportAndKeepsTheOldFile) {
  const fs::path platte = ordner / "platte";
  fs::create_directories(platte);
  if (::geteuid() != 0 || ::mount("tmpfs", platte.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small tmpfs can be mounted here (needs root): the full disk is not tried";
  struct Aushängen {
    fs::path p;
    ~Aushängen() { ::umount2(p.c_str(), MNT_DETACH); }
  } aushängen{platte};
  for (const char* endung : kEndungen)
    std::ofstream(platte / (std::string("blatt") + endung), std::ios::binary) << "ALT";
  {
    // The rest of the disk taken: every new byte fails.
    std::ofstream füller(platte / "fueller", std::ios::binary);
    const std::string block(4096, 'f');
    for (int i = 0; i < 1000 && füller.write(block.data(), block.size()); ++i) füller.flush();
  }
  dokument::Dokument d = beispiele::Verzierungen();
  for (const char* endung : kEndungen) {
    const fs::path ziel = platte / (std::string("blatt") + endung);
    person.meldungen.clear();
    EXPECT_EQ(render::ExportFile(d, ziel.string(), 1, false), render::ExportErgebnis::NichtGeschrieben) << endung;
    EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{"Fehler 28 (No space left on device) ist aufgetreten."})
        << endung;
    EXPECT_EQ(Lesen(ziel), "ALT") << endung;
  }
  EXPECT_EQ(Einträge(platte).size(), std::size(kEndungen) + 1);
}

// The face name of the metafile's font records, from the first EMR_EXTCREATEFONTINDIRECTW.
std::vector<std::u16string> Schriftnamen(const fs::path& datei) {
  const std::string alles = Lesen(datei);
  std::vector<std::u16string> namen;
  for (size_t i = 0; i + 8 <= alles.size();) {
    uint32_t typ, grösse;
    std::memcpy(&typ, alles.data() + i, 4);
    std::memcpy(&grösse, alles.data() + i + 4, 4);
    if (grösse < 8 || i + grösse > alles.size()) break;
    if (typ == 82 && grösse >= 40 + 64) {
      std::u16string name(32, u'\0');
      std::memcpy(name.data(), alles.data() + i + 40, 64);
      namen.push_back(name.substr(0, name.find(u'\0')));
    }
    i += grösse;
  }
  return namen;
}

TEST_F(ExportRobust, MetafileCutsFontNamesToWhatItsRecordHolds) {
  dokument::Dokument d = beispiele::Wiederholungen();
  const std::string lang(60, 'L');
  const std::string mitPaar = std::string(30, 'P') + "\xF0\x9F\x98\x80";  // U+1F600 at units 30 and 31
  beispiele::Text(d, "lang", 20, 60, 10);
  d.komposition.textObjekte[d.komposition.anzTextObjekte].fontName = lang;
  beispiele::Text(d, "paar", 20, 70, 10);
  d.komposition.textObjekte[d.komposition.anzTextObjekte].fontName = mitPaar;
  const fs::path ziel = ordner / "namen.emf";
  ASSERT_TRUE(render::ExportToEMF(d, ziel.string()));
  const std::vector<std::u16string> namen = Schriftnamen(ziel);
  EXPECT_NE(std::find(namen.begin(), namen.end(), std::u16string(31, u'L')), namen.end());
  // Half a surrogate pair is dropped, not kept.
  EXPECT_NE(std::find(namen.begin(), namen.end(), std::u16string(30, u'P')), namen.end());
  for (const std::u16string& n : namen) EXPECT_LE(n.size(), 31u);
  EXPECT_TRUE(person.meldungen.empty());
}

TEST_F(ExportRobust, MetafileBytesAreCompleteAndCheckedInMemory) {
  dokument::Dokument d = beispiele::Wiederholungen();
  const std::optional<std::string> emf = render::EmfDaten(d);
  ASSERT_TRUE(emf);
  uint32_t nBytes = 0;
  std::memcpy(&nBytes, emf->data() + 48, 4);
  EXPECT_EQ(nBytes, emf->size());
  const std::optional<std::string> pdf = render::PdfDaten(d, "Korvalin");
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->substr(0, 4), "%PDF");
  const std::optional<std::string> svg = render::SvgDaten(d);
  ASSERT_TRUE(svg);
  EXPECT_NE(svg->find("</svg>"), std::string::npos);
  EXPECT_FALSE(render::BildDaten(QImage(), "PNG"));  // nothing to save: no file either
}

TEST_F(ExportRobust, TextOfAnAbsurdHeightDoesNotOverflow) {
  render::Aufzeichnung f(200, 100, 96 / 25.4);
  const std::pair<float, float> mass =
      render::MyPrintPixel(f, 10, 10, "x", "Arial", std::numeric_limits<int>::max(), false, false, true,
                           render::kLinksbündig, render::kMittig, false);
  EXPECT_EQ(mass.first, 0);
  ASSERT_EQ(f.aufrufe.size(), 1u);
  EXPECT_GT(f.aufrufe[0].punkte[0].y, 1e8);  // moved down by height x 2 / 5.5, not wrapped around
}

}  // namespace
