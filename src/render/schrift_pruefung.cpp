/*
 * Checks at start-up that the notation font is loaded and has the expected version, and loads the
 * shipped file again when it is not. QtSchriftUmgebung binds the three callbacks to Qt's font
 * database; they share one path, so Daten reads the loaded file once Installieren has succeeded
 * and reads the face's name table otherwise. SchriftVersionPrüfen reduces those bytes to version
 * characters and compares them. CheckKorvalinFont repeats loading and checking under one attempt
 * counter, and records "OK" in the settings only after a reload that yields the right version.
 */
#include "render/schrift_pruefung.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <filesystem>
#include <memory>
#include <string_view>

#include "base/einstellungen.h"
#include "base/log.h"
#include "render/primitive.h"
#include "texts/meldungen.h"

namespace render {

namespace {

constexpr std::size_t kLeseGrenze = 64000;

}  // namespace

SchriftUmgebung QtSchriftUmgebung() {
  // Both lambdas hold this shared path, so it outlives the function and a successful Installieren
  // changes what Daten reads.
  auto datei = std::make_shared<QString>();
  SchriftUmgebung u;
  u.Installiert = [] { return QFontDatabase::families().contains(QString::fromUtf8(kKorvalinSchrift)); };
  u.Installieren = [datei](const std::string& pfad) {
    const QString p = QString::fromStdString(pfad);
    // A negative font id means failure; the stored path then keeps its earlier value.
    if (QFontDatabase::addApplicationFont(p) < 0) return false;
    *datei = p;
    return true;
  };
  u.Daten = [datei](std::size_t höchstens) -> std::string {
    if (!datei->isEmpty()) {
      QFile f(*datei);
      if (!f.open(QIODevice::ReadOnly)) return {};
      const QByteArray b = f.read(static_cast<qint64>(höchstens));
      return b.toStdString();
    }
    QFont font(QString::fromUtf8(kKorvalinSchrift));
    font.setStyleStrategy(QFont::NoFontMerging);
    const QByteArray name = QRawFont::fromFont(font).fontTable("name");
    return name.left(static_cast<qsizetype>(höchstens)).toStdString();
  };
  return u;
}

SchriftVersion SchriftVersionPrüfen(SchriftUmgebung& umgebung, const std::string& version) {
  // The setting is keyed by the version, so an "OK" stored for "4.0" does not count for another
  // version.
  if (base::MyGetSetting("CheckFontVersion", version, "NOK") == "OK") return SchriftVersion::Richtig;
  const std::string daten = umgebung.Daten ? umgebung.Daten(kLeseGrenze) : std::string();
  std::string behalten;
  constexpr std::string_view kZeichen = "Version0123456789.";
  for (char c : daten.substr(0, kLeseGrenze))
    if (c != '\0' && kZeichen.find(c) != std::string_view::npos) behalten += c;
  const std::size_t stelle = behalten.find("Version");
  if (stelle == std::string::npos) return SchriftVersion::KeineVersion;
  // Only the length of "Version" plus `version` is compared, so "Version 4.01" reduces to
  // "Version4.01" and passes for "4.0"; a shorter tail such as "Version4" fails.
  return behalten.compare(stelle, 7 + version.size(), "Version" + version) == 0 ? SchriftVersion::Richtig
                                                                                : SchriftVersion::Falsch;
}

bool CheckKorvalinFontVersion(SchriftUmgebung& umgebung, const std::string& version) {
  base::LogAufruf("CheckKorvalinFontVersion", "f", "hdc", version);
  return SchriftVersionPrüfen(umgebung, version) == SchriftVersion::Richtig;
}

bool CheckKorvalinFont(SchriftUmgebung& umgebung, const std::string& fontDatei, const std::string& programmTitel) {
  base::LogAufruf("CheckKorvalinFont", "f", "hdc");
  // One counter serves both loops, so the whole call allows at most three recoveries.
  int versuche = 0;
  // Recovery of a failing step: install the file; true means "run the step again".
  auto wiederherstellen = [&]() {
    const bool ok = umgebung.Installieren && umgebung.Installieren(fontDatei);
    if (versuche >= 3 || !ok) {
      texts::Meldung(227, base::Knöpfe::OK, base::Symbol::Keins, {}, {programmTitel});
      return false;
    }
    ++versuche;
    return true;
  };
  auto gesetzt = [&]() {
    // A missing Installiert callback counts as not installed.
    while (!umgebung.Installiert || !umgebung.Installiert())
      if (!wiederherstellen()) return false;
    return true;
  };
  // The version check; a font without any version text counts as a failing step.
  auto version = [&](SchriftVersion& ergebnis) {
    for (;;) {
      base::LogAufruf("CheckKorvalinFontVersion", "f", "hdc", "4.0");
      ergebnis = SchriftVersionPrüfen(umgebung, "4.0");
      if (ergebnis != SchriftVersion::KeineVersion) return true;
      if (!wiederherstellen()) return false;
    }
  };

  SchriftVersion ergebnis;
  if (!gesetzt() || !version(ergebnis)) return false;
  if (ergebnis == SchriftVersion::Richtig) return true;

  texts::Meldung(229, base::Knöpfe::OK, base::Symbol::Keins, {}, {programmTitel});
  // The reload result is kept, so text 230 still appears when the reread version is right but this
  // load failed.
  const bool installiert = umgebung.Installieren && umgebung.Installieren(fontDatei);
  if (!gesetzt() || !version(ergebnis)) return false;
  if (ergebnis != SchriftVersion::Richtig || !installiert) {
    texts::Meldung(230);
    return false;
  }
  // Only this path stores "OK"; a font found right at once is checked again on the next start.
  base::MySaveSetting("CheckFontVersion", "4.0", "OK");
  return true;
}

std::string KorvalinSchriftDatei(const std::string& datenOrdner) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  if (!datenOrdner.empty()) {
    const fs::path installiert = fs::path(datenOrdner) / "fonts" / "Korvalin_v4.ttf";
    // The error_code overload makes an unreadable path count as missing instead of throwing.
    if (fs::exists(installiert, fehler)) return installiert.string();
  }
#ifdef KORVALIN_FONT_BAUDATEI
  if (fs::exists(KORVALIN_FONT_BAUDATEI, fehler)) return KORVALIN_FONT_BAUDATEI;
#endif
  return {};
}

}  // namespace render
