/*
 * Builds a standard MIDI file in memory and writes it whole on closing. Opening for appending
 * reads and parses an existing file and keeps its tracks. Unless that file uses the writer's own
 * timing, it also derives a tempo map so that millisecond deltas can be turned into the file's
 * ticks. Events go into the open track's string through Platz, Vlq and Delta, SpurBeenden appends
 * the end-of-track event, Inhalt assembles the header and chunks, and Schliessen hands them to
 * base::DateiErsetzen. Encoding errors keep only the first one and stop Schliessen from writing.
 */
#include "midi/midi_datei.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/sicher_schreiben.h"

namespace midi {

namespace {

constexpr uint32_t kMaxVlq = 0x0FFFFFFF;
constexpr size_t kMaxSpuren = 65535;

// Writes wert as a variable-length quantity to aus (at most 5 bytes); returns the byte count.
size_t Vlq(char* aus, uint32_t wert) {
  // Example: 200 is written as 0x81 0x48, the high groups first with the continuation bit set.
  if (wert < 0x80) {  // most deltas
    aus[0] = static_cast<char>(wert);
    return 1;
  }
  char teile[5];
  size_t n = 0;
  teile[n++] = static_cast<char>(wert & 0x7F);
  while ((wert >>= 7) != 0) teile[n++] = static_cast<char>(0x80 | (wert & 0x7F));
  for (size_t k = 0; k < n; ++k) aus[k] = teile[n - 1 - k];
  return n;
}

void Wort(std::string& aus, uint32_t wert, int bytes) {
  // Big-endian: 6 in 4 bytes gives 00 00 00 06.
  for (int i = bytes - 1; i >= 0; --i) aus.push_back(static_cast<char>((wert >> (8 * i)) & 0xFF));
}

DateiFehler SystemFehler(int nummer) { return {nummer, std::strerror(nummer)}; }

// Quotient rounded to the nearest integer, ties to even; both operands not negative, b > 0.
int64_t GeteiltGerundet(int64_t a, int64_t b) {
  int64_t q = a / b, r = a % b;
  // Example: 7/2 gives 4 and 5/2 gives 2.
  if (2 * r > b || (2 * r == b && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace

void MidiDatei::Reset() { *this = MidiDatei{}; }

void MidiDatei::Erstellen(const std::string& datei) {
  Reset();
  name_ = datei;
  offen_ = true;
}

bool MidiDatei::ZumAnhängenÖffnen(const std::string& datei) {
  Reset();
  struct stat info {};
  if (::stat(datei.c_str(), &info) != 0) {
    fehler_ = SystemFehler(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    fehler_ = SystemFehler(EISDIR);
    return false;
  }
  // The size is checked before reading, so an oversized file is never loaded.
  if (!S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > kMaxMidiDateiGrösse) {
    fehler_ = SystemFehler(S_ISREG(info.st_mode) ? EFBIG : EINVAL);
    return false;
  }
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) {
    fehler_ = SystemFehler(errno != 0 ? errno : EIO);
    return false;
  }
  std::string inhalt;
  inhalt.reserve(static_cast<size_t>(info.st_size));
  char puffer[1 << 16];
  // A short last read fails but leaves gcount() above 0, so its bytes are still appended; the
  // break stops a file that grew after stat.
  while (ein.read(puffer, sizeof puffer) || ein.gcount() > 0) {
    inhalt.append(puffer, static_cast<size_t>(ein.gcount()));
    if (inhalt.size() > kMaxMidiDateiGrösse) break;
  }
  if (ein.bad()) {
    fehler_ = SystemFehler(EIO);
    return false;
  }
  return ZumAnhängenÖffnen(datei, inhalt);
}

bool MidiDatei::ZumAnhängenÖffnen(const std::string& datei, std::string_view inhalt) {
  Reset();
  GeleseneMidiDatei gelesen;
  DateiFehler f;
  if (!SmfLesen(inhalt, gelesen, f)) {
    fehler_ = f;
    return false;
  }
  // The track count is a 16-bit header field, and one more track will be added.
  if (gelesen.spuren.size() >= kMaxSpuren) {
    fehler_ = DateiFehler{EFBIG, "no room for another track"};
    return false;
  }
  name_ = datei;
  offen_ = true;
  division_ = gelesen.division;
  spuren_ = std::move(gelesen.spuren);
  // The writer's own timing needs no conversion.
  const bool eigen = division_ == kTicksProViertel && gelesen.tempi.size() == 1 &&
                     gelesen.tempi[0].mikrosekundenProViertel == kMikrosekundenProViertel;
  // With eigen, tempi_ stays empty and Ticks passes milliseconds through unchanged.
  if (!eigen) {
    tempi_ = std::move(gelesen.tempi);
    int64_t start = 0;
    for (size_t k = 0; k < tempi_.size(); ++k) {
      // Example: division 480, with 500000 µs per quarter from tick 0 and a change at tick 960,
      // gives a second start of 960 x 500000 = 480000000. Ticks reaches this at 1000 ms, which
      // gives tick 960.
      if (k > 0) start += (tempi_[k].tick - tempi_[k - 1].tick) * tempi_[k - 1].mikrosekundenProViertel;
      tempoStart_.push_back(start);
    }
  }
  return true;
}

void MidiDatei::DivisionSetzen(int16_t ticksProViertel) {
  // Zero or a negative value keeps the previous division.
  if (ticksProViertel > 0) division_ = ticksProViertel;
}

void MidiDatei::NeueSpur() {
  if (!offen_) return;
  if (spurOffen_) SpurBeenden();
  if (spuren_.size() >= kMaxSpuren) {
    if (!fehler_) fehler_ = DateiFehler{EFBIG, "no room for another track"};
    return;
  }
  // The clocks restart because the deltas in each track count from that track's own start.
  spuren_.emplace_back();
  spurLänge_ = 0;
  spurOffen_ = true;
  spurMillisekunden_ = 0;
  spurTicks_ = 0;
}

inline int64_t MidiDatei::Ticks(int64_t millisekunden) const {
  if (tempi_.empty()) return millisekunden;
  // Time in µs x division, so that every tempo segment starts at a whole number.
  const int64_t zeit = millisekunden * 1000 * division_;
  size_t k = 0;
  while (k + 1 < tempi_.size() && tempoStart_[k + 1] <= zeit) ++k;
  return tempi_[k].tick + GeteiltGerundet(zeit - tempoStart_[k], tempi_[k].mikrosekundenProViertel);
}

// Inlined: both run for every event.
[[gnu::always_inline]] inline uint32_t MidiDatei::Delta(int32_t delta) {
  // A negative delta counts as 0, so the track time never runs back.
  spurMillisekunden_ += std::max<int32_t>(delta, 0);
  // Beyond 24 days a track is no longer converted exactly; keeps the arithmetic in range.
  if (spurMillisekunden_ > INT32_MAX) {
    spurMillisekunden_ = INT32_MAX;
    if (!fehler_) fehler_ = DateiFehler{EOVERFLOW, "track too long for a standard MIDI file"};
  }
  const int64_t ticks = Ticks(spurMillisekunden_);
  const int64_t schritt = ticks - spurTicks_;
  // On failure the error is recorded and a delta of 0 is written, so the event is still encoded.
  if (schritt < 0 || schritt > kMaxVlq) {
    if (!fehler_) fehler_ = DateiFehler{EOVERFLOW, "delta time too large for a standard MIDI file"};
    return 0;
  }
  spurTicks_ = ticks;
  return static_cast<uint32_t>(schritt);
}

// The open track's string is kept longer than its contents (spurLänge_ bytes), so events are
// written in place without a zero fill or a size change each time.
[[gnu::always_inline]] inline char* MidiDatei::Platz(size_t bytes) {
  std::string& spur = spuren_.back();
  // The track grows to double its size or to at least 4096 spare bytes, so it grows rarely. Eight
  // bytes cover the longest channel event: 4 delta bytes, a status byte and two data bytes.
  if (spur.size() - spurLänge_ < bytes) spur.resize(std::max(2 * spur.size(), spurLänge_ + bytes + 4096));
  return spur.data() + spurLänge_;
}

void MidiDatei::EreignisSchreiben(uint8_t status, uint8_t daten1, uint8_t daten2, int32_t delta) {
  if (!spurOffen_) return;
  char* e = Platz(8);
  size_t n = Vlq(e, Delta(delta));
  // Each event writes its own status byte; running status is not used.
  e[n++] = static_cast<char>(status);
  // Data bytes above 127 would read as status bytes.
  e[n++] = static_cast<char>(std::min<uint8_t>(daten1, 127));
  // Program change and channel pressure carry one data byte.
  const uint8_t art = status & 0xF0;
  if (art != 0xC0 && art != 0xD0) e[n++] = static_cast<char>(std::min<uint8_t>(daten2, 127));
  spurLänge_ += n;
}

void MidiDatei::MetaSchreiben(uint8_t typ, std::string_view daten, int32_t delta) {
  if (!spurOffen_) return;
  // The data is clipped so that its length fits a variable-length quantity.
  daten = daten.substr(0, kMaxVlq);
  char* e = Platz(daten.size() + 12);
  size_t n = Vlq(e, Delta(delta));
  e[n++] = static_cast<char>(0xFF);
  e[n++] = static_cast<char>(typ & 0x7F);
  n += Vlq(e + n, static_cast<uint32_t>(daten.size()));
  std::copy(daten.begin(), daten.end(), e + n);
  spurLänge_ += n + daten.size();
}

void MidiDatei::SpurBeenden() {
  if (!spurOffen_) return;
  // The end-of-track event has delta 0; the string is then cut to the bytes written.
  std::copy_n("\x00\xFF\x2F\x00", 4, Platz(4));
  spurLänge_ += 4;
  spuren_.back().resize(spurLänge_);
  spurOffen_ = false;
}

std::string MidiDatei::Inhalt() const {
  std::string aus = "MThd";
  Wort(aus, 6, 4);
  // Format 1 is used for several tracks, format 0 for one or none.
  Wort(aus, spuren_.size() > 1 ? 1 : 0, 2);
  Wort(aus, static_cast<uint32_t>(spuren_.size()), 2);
  Wort(aus, static_cast<uint32_t>(division_), 2);
  for (size_t k = 0; k < spuren_.size(); ++k) {
    // An open track is written as if ended, leaving the object unchanged.
    const bool offen = spurOffen_ && k + 1 == spuren_.size();
    const std::string_view spur = std::string_view(spuren_[k]).substr(0, offen ? spurLänge_ : spuren_[k].size());
    aus += "MTrk";
    Wort(aus, static_cast<uint32_t>(spur.size() + (offen ? 4 : 0)), 4);
    aus += spur;
    if (offen) aus.append("\x00\xFF\x2F\x00", 4);
  }
  return aus;
}

bool MidiDatei::Schliessen(const std::string& sicherung) {
  if (!offen_) return false;
  SpurBeenden();
  offen_ = false;
  // An encoding error leaves the file on disk untouched.
  if (fehler_) return false;
  if (std::optional<base::SchreibFehler> f = base::DateiErsetzen(name_, Inhalt(), sicherung)) {
    fehler_ = DateiFehler{f->nummer, f->beschreibung};
    return false;
  }
  return true;
}

}  // namespace midi
