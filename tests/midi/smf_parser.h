/*
 * Parses a whole file into absolute-tick events: SmfLesen checks the MThd header, walks the chunks
 * by their length, passes each MTrk body to SpurLesen and skips other chunk ids. SpurLesen turns
 * delta times into running ticks and yields one Ereignis per meta, SysEx or channel event, and
 * Anschläge then keeps the note-ons. Each malformed input ends in std::runtime_error instead of a
 * partial result.
 */
#pragma once
// A small standard MIDI file parser of the tests' own, independent of the writer and of libsmf:
// strict about chunk lengths and end-of-track, understands running status.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace miditest {

struct Ereignis {
  int64_t tick = 0;    // absolute
  uint8_t status = 0;  // 0xFF meta, 0xF0/0xF7 SysEx, otherwise a channel status
  int metaTyp = -1;
  std::string daten;  // data bytes after status (and meta type / length)
};

struct Smf {
  int format = 0;
  int anzahlSpuren = 0;
  int division = 0;
  std::vector<std::vector<Ereignis>> spuren;
};

class Leser {
 public:
  explicit Leser(std::string_view b) : b_(b) {}
  bool Ende() const { return pos_ >= b_.size(); }
  uint8_t Byte() {
    if (pos_ >= b_.size()) throw std::runtime_error("truncated");
    return static_cast<uint8_t>(b_[pos_++]);
  }
  // Big-endian: bytes 0x00 0x06 read with bytes = 2 give 6.
  uint32_t Wort(int bytes) {
    uint32_t w = 0;
    for (int i = 0; i < bytes; ++i) w = (w << 8) | Byte();
    return w;
  }
  // Seven bits per byte, high bit set means more follow: 0x81 0x00 gives 128.
  uint32_t Vlq() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t c = Byte();
      w = (w << 7) | (c & 0x7F);
      if ((c & 0x80) == 0) return w;
    }
    throw std::runtime_error("VLQ longer than 4 bytes");
  }
  std::string Bytes(size_t n) {
    // Compared against the bytes left, so pos_ + n cannot overflow.
    if (n > b_.size() - pos_) throw std::runtime_error("truncated");
    std::string s(b_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  std::string_view b_;
  size_t pos_ = 0;
};

inline std::vector<Ereignis> SpurLesen(std::string_view körper) {
  Leser l(körper);
  std::vector<Ereignis> aus;
  int64_t tick = 0;
  // Last channel status, for running status; 0 means there is none yet.
  uint8_t laufend = 0;
  for (;;) {
    if (l.Ende()) throw std::runtime_error("track without end-of-track");
    tick += l.Vlq();
    Ereignis e;
    e.tick = tick;
    uint8_t s = l.Byte();
    if (s == 0xFF) {
      e.status = s;
      e.metaTyp = l.Byte();
      e.daten = l.Bytes(l.Vlq());
      aus.push_back(e);
      if (e.metaTyp == 0x2F) {
        if (!l.Ende()) throw std::runtime_error("data after end-of-track");
        return aus;
      }
      continue;
    }
    if (s == 0xF0 || s == 0xF7) {
      e.status = s;
      e.daten = l.Bytes(l.Vlq());
      // SysEx cancels running status, so a following bare data byte throws.
      laufend = 0;
      aus.push_back(e);
      continue;
    }
    std::string daten;
    // A data byte where a status belongs reuses laufend and becomes the first data byte.
    if (s < 0x80) {
      if (laufend == 0) throw std::runtime_error("running status without status");
      daten.push_back(static_cast<char>(s));
      s = laufend;
    } else {
      laufend = s;
    }
    if (s >= 0xF0) throw std::runtime_error("system message in a track");
    // Program change and channel pressure carry one data byte, every other channel message two.
    const size_t anzahl = ((s & 0xF0) == 0xC0 || (s & 0xF0) == 0xD0) ? 1 : 2;
    while (daten.size() < anzahl) {
      const uint8_t c = l.Byte();
      if (c >= 0x80) throw std::runtime_error("status byte as data");
      daten.push_back(static_cast<char>(c));
    }
    e.status = s;
    e.daten = daten;
    aus.push_back(e);
  }
}

inline Smf SmfLesen(std::string_view bytes) {
  Leser l(bytes);
  if (l.Bytes(4) != "MThd" || l.Wort(4) != 6) throw std::runtime_error("no MThd");
  Smf smf;
  smf.format = static_cast<int>(l.Wort(2));
  smf.anzahlSpuren = static_cast<int>(l.Wort(2));
  smf.division = static_cast<int>(l.Wort(2));
  while (!l.Ende()) {
    const std::string id = l.Bytes(4);
    const std::string körper = l.Bytes(l.Wort(4));
    if (id == "MTrk") smf.spuren.push_back(SpurLesen(körper));
  }
  // The header's track count must match the MTrk chunks actually found.
  if (static_cast<int>(smf.spuren.size()) != smf.anzahlSpuren) throw std::runtime_error("track count");
  return smf;
}

// Note-on events (status 0x9n) of a track: tick, key, velocity.
struct Anschlag {
  int64_t tick;
  int taste;
  int velocity;
  bool operator==(const Anschlag&) const = default;
};

inline std::vector<Anschlag> Anschläge(const std::vector<Ereignis>& spur) {
  std::vector<Anschlag> aus;
  for (const Ereignis& e : spur) {
    if ((e.status & 0xF0) == 0x90) {
      // Note-ons with velocity 0 are kept, and daten always holds two bytes here.
      aus.push_back({e.tick, static_cast<uint8_t>(e.daten[0]), static_cast<uint8_t>(e.daten[1])});
    }
  }
  return aus;
}

}  // namespace miditest
