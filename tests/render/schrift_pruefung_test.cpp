// The start-up font check with a scripted font environment, and with the real font file.

#include <QFontDatabase>

#include "base/einstellungen.h"
#include "render/schrift_pruefung.h"
#include "support/programm_zustand.h"
#include "texts/texte.h"
#include "zeichnen_umgebung.h"

namespace {

// A font environment whose installed face and data the test decides.
struct Spielwiese {
  bool installiert = false;
  // When false, Installieren still counts the attempt but returns false and leaves the face and
  // its data unchanged.
  bool installierenGelingt = true;
  bool zeigtSichNach = true;  // installing makes the face available
  // Daten always returns this string; a successful Installieren overwrites it with neueDaten even
  // when the face does not appear afterwards.
  std::string daten;          // the face's data before installing
  std::string neueDaten;      // after installing
  // These counters let each test check how often the check installed the face and read its data.
  int installationen = 0;
  int gelesen = 0;

  // The lambdas capture this, so the returned environment reads and changes the fixture's fields
  // live and must not outlive the Spielwiese.
  render::SchriftUmgebung Umgebung() {
    render::SchriftUmgebung u;
    u.Installiert = [this] { return installiert; };
    u.Installieren = [this](const std::string&) {
      ++installationen;
      if (!installierenGelingt) return false;
      if (zeigtSichNach) installiert = true;
      daten = neueDaten;
      return true;
    };
    // The size argument is ignored; the whole current data string is returned.
    u.Daten = [this](std::size_t) {
      ++gelesen;
      return daten;
    };
    return u;
  }
};

// The name records as a font file keeps them: UTF-16 with zero bytes, and other bytes around.
std::string NamenMit(const std::string& version) {
  std::string daten = "\x01\x02glyf..Korvalin_v4";
  // Each character is preceded by a zero byte, so the version text never appears as plain
  // consecutive characters.
  for (char c : "Version " + version) {
    daten += '\0';
    daten += c;
  }
  // Trailing bytes keep the version text from ending the data.
  return daten + "\x7f more";
}

class SchriftPrüfung : public ::testing::Test, protected testsupport::KernZustand {
 protected:
  Spielwiese w;
  // A fresh environment is built from w on every call, so fields set earlier in the test take
  // effect.
  bool Prüfen() {
    render::SchriftUmgebung u = w.Umgebung();
    return render::CheckKorvalinFont(u, "/fonts/Korvalin_v4.ttf", "Korvalin");
  }
  std::vector<std::string> Texte() const {
    std::vector<std::string> t;
    for (const auto& m : person.meldungen) t.push_back(m.text);
    return t;
  }
  // Only the first "%1" is replaced with the family name, matching the text the check is expected
  // to show.
  static std::string T(int nr) {
    std::string text = texts::GetText(nr);
    const auto stelle = text.find("%1");
    if (stelle != std::string::npos) text.replace(stelle, 2, "Korvalin");
    return text;
  }
};

TEST_F(SchriftPrüfung, VersionAusDenNamensdaten) {
  struct Fall {
    std::string daten;
    render::SchriftVersion erwartet;
  };
  for (const Fall& f :
       {Fall{NamenMit("4.0"), render::SchriftVersion::Richtig}, Fall{NamenMit("4.01"), render::SchriftVersion::Richtig},
        Fall{NamenMit("3.0"), render::SchriftVersion::Falsch},
        Fall{"keine Angabe", render::SchriftVersion::KeineVersion},
        Fall{std::string(64000, 'x') + NamenMit("4.0"), render::SchriftVersion::KeineVersion}}) {
    w.daten = f.daten;
    render::SchriftUmgebung u = w.Umgebung();
    // On failure, the first 20 bytes label the case.
    EXPECT_EQ(render::SchriftVersionPrüfen(u, "4.0"), f.erwartet) << f.daten.substr(0, 20);
  }
}

TEST_F(SchriftPrüfung, EinmalGeprüftLiestNichtMehr) {
  // With "OK" stored for version 4.0, the check succeeds without reading the data, even though the
  // data holds 3.0.
  base::MySaveSetting("CheckFontVersion", "4.0", "OK");
  w.installiert = true;
  w.daten = NamenMit("3.0");
  EXPECT_TRUE(Prüfen());
  EXPECT_EQ(w.gelesen, 0);
  EXPECT_TRUE(person.meldungen.empty());
}

TEST_F(SchriftPrüfung, RichtigeSchriftOhneMeldung) {
  w.installiert = true;
  w.daten = NamenMit("4.0");
  EXPECT_TRUE(Prüfen());
  EXPECT_EQ(w.installationen, 0);
  EXPECT_TRUE(person.meldungen.empty());
  // The default "NOK" comes back, so a correct face found without reinstalling stores nothing.
  EXPECT_EQ(base::MyGetSetting("CheckFontVersion", "4.0", "NOK"), "NOK");
}

TEST_F(SchriftPrüfung, NichtInstalliertWirdGeladen) {
  w.neueDaten = NamenMit("4.0");
  EXPECT_TRUE(Prüfen());
  EXPECT_EQ(w.installationen, 1);
  EXPECT_TRUE(person.meldungen.empty());
}

TEST_F(SchriftPrüfung, FehlendeDateiBeendetMit227) {
  w.installierenGelingt = false;
  EXPECT_FALSE(Prüfen());
  EXPECT_EQ(Texte(), std::vector<std::string>{T(227)});
}

TEST_F(SchriftPrüfung, HöchstensDreiVersuche) {
  w.zeigtSichNach = false;  // installing succeeds, yet the face never appears
  EXPECT_FALSE(Prüfen());
  // Four installs in all, after which the check gives up with message 227.
  EXPECT_EQ(w.installationen, 4);
  EXPECT_EQ(Texte(), std::vector<std::string>{T(227)});
}

TEST_F(SchriftPrüfung, AlteVersionNeuInstalliert) {
  w.installiert = true;
  w.daten = NamenMit("3.0");
  w.neueDaten = NamenMit("4.0");
  EXPECT_TRUE(Prüfen());
  EXPECT_EQ(Texte(), std::vector<std::string>{T(229)});
  // After a successful reinstall, the setting is stored as "OK".
  EXPECT_EQ(base::MyGetSetting("CheckFontVersion", "4.0", "NOK"), "OK");
}

TEST_F(SchriftPrüfung, AlteVersionBleibtBeendetMit230) {
  w.installiert = true;
  w.daten = NamenMit("3.0");
  w.neueDaten = NamenMit("3.0");
  EXPECT_FALSE(Prüfen());
  // Both messages appear in this order, and the setting stays unset.
  EXPECT_EQ(Texte(), (std::vector<std::string>{T(229), T(230)}));
  EXPECT_EQ(base::MyGetSetting("CheckFontVersion", "4.0", "NOK"), "NOK");
}

TEST_F(SchriftPrüfung, MitDerGebautenSchrift) {
  // Qt must be started before the real font environment is built.
  zeichnentest::QtStarten();
  render::SchriftUmgebung u = render::QtSchriftUmgebung();
  EXPECT_TRUE(render::CheckKorvalinFont(u, KORVALIN_FONT_DATEI, "Korvalin"));
  EXPECT_EQ(render::SchriftVersionPrüfen(u, "4.0"), render::SchriftVersion::Richtig);
  EXPECT_TRUE(person.meldungen.empty());
  EXPECT_FALSE(u.Installieren("/gibt/es/nicht.ttf"));
  // For a path that does not exist, the built font file's path is returned.
  EXPECT_EQ(render::KorvalinSchriftDatei("/gibt/es/nicht"), KORVALIN_FONT_DATEI);
}

}  // namespace
