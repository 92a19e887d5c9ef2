// Real options out of range, from a composition file's options block or the settings store:
// held to the ranges of the options dialog, so that none becomes infinite or reaches playback
// and drawing as nonsense.

#include <gtest/gtest.h>

#include <string>

#include "base/einstellungen.h"
#include "options/optionen.h"
#include "support/programm_zustand.h"

namespace {

using options::Optionen;

// Name under which the store path below writes and reads every key. Both `ReadOptionen` and
// `SaveOptionen` use it.
const std::string kAnwendung = base::VersionierterAnwendungsname();

// One out-of-range case, usable by both paths. `nummer` is the block record number for the file
// path. `abschnitt` and `schlüssel` are the section and key for the store path. `wert` is the raw
// value. `feld` points at the float it must land in, and `erwartet` is the clamped result.
struct Fall {
  int nummer;
  const char* abschnitt;
  const char* schlüssel;
  double wert;
  float Optionen::*feld;
  float erwartet;
};

// Each value lies outside the field's range, on the high or the low side. For example, 1e39 is
// beyond the largest float, so a plain conversion would give infinity; the test expects 100
// instead.
const Fall kFälle[] = {
    {17, "Optionen", "midi_vorlaufzeit", 1e39, &Optionen::midi_vorlaufzeit, 100},
    {17, "Optionen", "midi_vorlaufzeit", -5, &Optionen::midi_vorlaufzeit, 0},
    {13, "Optionen", "midi_dynamikbetont", 1e30, &Optionen::midi_dynamikbetont, 500},
    {13, "Optionen", "midi_dynamikbetont", -1, &Optionen::midi_dynamikbetont, 1},
    {14, "Optionen", "midi_rollenerstenote", 0, &Optionen::midi_rollenerstenote, 1},
    {15, "Optionen", "midi_rollenletztenote", 250, &Optionen::midi_rollenletztenote, 100},
    {504, "ZeichnenErw", "erstenote", -1, &Optionen::erstenote, 0},
    {509, "ZeichnenErw", "kopfdehnung", 1e38, &Optionen::kopfdehnung, 999},
    {532, "ZeichnenErw", "bogen_höhe", 1000, &Optionen::bogen_höhe, 999},
};

class OptionenGrenzen : public ::testing::Test, protected testsupport::OptionenZustand {};

// Each case starts from full defaults and applies a single block record, so only the clamp on that
// one field can change the checked value.
TEST_F(OptionenGrenzen, AusDerDatei) {
  for (const Fall& f : kFälle) {
    Optionen o = testsupport::StandardOptionen();
    options::ReadOptionenFromFile(o, f.nummer, f.wert);
    EXPECT_EQ(o.*f.feld, f.erwartet) << f.schlüssel << " " << f.wert;
  }
  // Records 7 and 12 are the first and last dynamic volumes, and record 2 is the font size. Here 0
  // is raised to 1, 1000 is lowered to 100, and -8 is raised to 1.
  Optionen o = testsupport::StandardOptionen();
  options::ReadOptionenFromFile(o, 7, 0.0);
  options::ReadOptionenFromFile(o, 12, 1e3);
  options::ReadOptionenFromFile(o, 2, -8.0);
  EXPECT_EQ(o.midi_dynamiklautstärke[0], 1);
  EXPECT_EQ(o.midi_dynamiklautstärke[5], 100);
  EXPECT_EQ(o.copyright_fontsize, 1);
}

// "saved" has to be present, or `ReadOptionen` ignores the keys and falls back to defaults.
TEST_F(OptionenGrenzen, AusDemSpeicherUndZurück) {
  for (const Fall& f : kFälle) {
    speicher.Schreiben(kAnwendung, "Optionen", "saved", "T");
    // Written as a person might into the INI file.
    speicher.Schreiben(kAnwendung, f.abschnitt, f.schlüssel, f.wert == 1e39 ? "1e39" : std::to_string(f.wert));
    Optionen o;
    options::ReadOptionen(o);
    EXPECT_EQ(o.*f.feld, f.erwartet) << f.schlüssel << " " << f.wert;
    // Saving back to the store and parsing the stored text checks that the clamped value, not the
    // raw one, is what persists.
    options::SaveOptionen(o, nullptr);
    const std::optional<std::string> zurück = speicher.Lesen(kAnwendung, f.abschnitt, f.schlüssel);
    ASSERT_TRUE(zurück);
    EXPECT_EQ(std::stof(*zurück), f.erwartet) << f.schlüssel << ": stored as '" << *zurück << "'";
  }
}

// A field that already holds an in-range value must come through the file path unchanged. The
// whole record is compared, so any clamp that fires without need shows up.
TEST_F(OptionenGrenzen, ImBereichBleibtAlles) {
  Optionen o = testsupport::StandardOptionen();
  const Optionen vorher = o;
  for (const Fall& f : kFälle) options::ReadOptionenFromFile(o, f.nummer, static_cast<double>(vorher.*f.feld));
  EXPECT_EQ(o, vorher);
}

}  // namespace
