#pragma once
// Small compositions and helpers for the MIDI tests.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dokument/dokument.h"
#include "midi/midi_ausgabe.h"
#include "midi/midi_ausgabe_info.h"
#include "midi/sequenzer.h"
#include "model/komposition.h"
#include "options/optionen.h"

namespace miditest {

// Lines of 2/4 at tempo 120 with the default options: lead time 1 s, instrument 0 ("Trommel",
// channel 10, key 38 on both sides), mf = velocity 51.
inline dokument::Dokument Dok(int anzLinien = 1, int zaehler = 2, int nenner = 4, float tempo = 120) {
  dokument::Dokument d;
  options::FigurStandard(d.optionen);
  options::InitOptionen(d.optionen);
  d.komposition.LinienAnzahlSetzen(anzLinien);
  for (int i = 0; i < anzLinien; ++i) {
    model::Linie& l = d.komposition.linien[static_cast<size_t>(i)];
    l.nummer = std::to_string(i + 1);
    l.taktBreite = 40;
    l.zaehler = static_cast<int16_t>(zaehler);
    l.nenner = static_cast<int16_t>(nenner);
    l.anzTakte = 8;
    l.tempo = tempo;
  }
  d.Cursor.linie = 0;
  return d;
}

inline void Setze(dokument::Dokument& d, int linie, const std::vector<model::Note>& noten) {
  d.komposition.linien[static_cast<size_t>(linie)].anzNoten = static_cast<int16_t>(noten.size());
  for (size_t i = 0; i < noten.size(); ++i) d.komposition.noten[static_cast<size_t>(linie)][i] = noten[i];
}

inline model::Note N(int nenner = 4) {
  model::Note n;
  n.nenner = static_cast<int16_t>(nenner);
  return n;
}

inline std::vector<model::Note> Viertel(int anzahl) {
  return std::vector<model::Note>(static_cast<size_t>(anzahl), N());
}

// A pass to a recording device.
inline std::vector<midi::MidiNachricht> Gerät(dokument::Dokument& d, int16_t was = midi::kAlles,
                                              midi::SequenzErgebnis* ergebnis = nullptr) {
  midi::AufzeichnendeAusgabe a;
  midi::SequenzErgebnis e = midi::QueueTrack(d, was, midi::kGerät, false, {&a, nullptr});
  if (ergebnis) *ergebnis = e;
  return a.Nachrichten();
}

struct Schlag {
  int32_t zeit;
  int taste;
  int velocity;
  bool operator==(const Schlag&) const = default;
};

// The note-ons, in queueing order.
inline std::vector<Schlag> Schläge(const std::vector<midi::MidiNachricht>& nachrichten) {
  std::vector<Schlag> aus;
  for (const midi::MidiNachricht& n : nachrichten) {
    if ((n.status & 0xF0) == 0x90) aus.push_back({n.zeit, n.daten1, n.daten2});
  }
  return aus;
}

// The notes played, as (line, note), by the tags of the messages of a pass to the device.
inline std::vector<std::pair<int, int>> Gespielt(dokument::Dokument& d, int16_t was = midi::kAlles) {
  std::vector<std::pair<int, int>> aus;
  for (const midi::MidiNachricht& n : Gerät(d, was)) {
    if (n.tag == 0) continue;
    const midi::MidiAusgabeInfo info = midi::GetMidiAusgabeInfo(n.tag);
    aus.emplace_back(info.linie, info.note);
  }
  return aus;
}

// Note indices of line 0 from Gespielt.
inline std::vector<int> NotenGespielt(dokument::Dokument& d, int16_t was = midi::kAlles) {
  std::vector<int> aus;
  for (auto [linie, note] : Gespielt(d, was)) aus.push_back(note);
  return aus;
}

}  // namespace miditest
