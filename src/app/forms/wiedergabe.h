#pragma once
// Playback control of the main window: the Midi menu's play, stop and repeat commands, the
// device list, and the view following the playing note. One output control serves all
// document windows; its events arrive on the user-interface thread.

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/frm_main.h"
#include "dokument/dokument.h"
#include "midi/midi_ausgabe.h"

namespace forms {

class Wiedergabe final : public QObject, public midi::MidiAusgabeEreignisse {
  Q_OBJECT

 public:
  // Without an output given it plays through StandardAusgabe, its events posted to itself.
  Wiedergabe(frmMain& fenster, std::unique_ptr<midi::MidiAusgabe> ausgabe);
  ~Wiedergabe() override;

  // Device names from -1 (the mapper) on, for the device entries of the menu.
  std::vector<std::string> Geräte();
  // Connects the Midi menu entries; call after the device list was shown.
  void Verbinden();

  void StartPlay(int16_t was);
  void StopPlay();
  void OpenOutputDevice();
  void CloseOutputDevice();
  void ScrollMidi(dokument::Dokument& d, int linie, int note);
  void mnuMidiAusgabegerät_Click(int index);
  // The main window closes: a playback, repeating or not, ends and its thread is joined before
  // any window goes.
  void Beenden();

  void MessageSent(int32_t tag) override;
  void QueueEmpty() override;
  void Error(int32_t nummer, const std::string& text) override;

  midi::MidiAusgabe& ausgabe() { return *ausgabe_; }
  bool Spielt() const { return spielt_; }

 private:
  // The user's cursor and selection, kept while playing.
  struct Auswahl {
    bool selektionAktiv = false;
    bool mausSelektion = false;
    model::CursorPosition anfang, ende, vorher, cursor;
  };
  struct Zustand {
    int16_t wiedergabeBereich = 0;
    Auswahl gesicherteAuswahl;
  };

  dokument::Dokument* AktivesDokument(int* slot = nullptr);
  void Knöpfe(bool spielend);

  frmMain& fenster_;
  std::unique_ptr<midi::MidiAusgabe> ausgabe_;
  std::map<int, Zustand> zustände_;
  int spielSlot_ = 0;
  bool spielt_ = false;
};

// The real-time output: the built-in synthesizer as device -1 (its sound font starts loading in
// the background at once), the ALSA sequencer ports from 0, its events posted to `ziel`, which
// must outlive the output.
std::unique_ptr<midi::MidiAusgabe> StandardAusgabe(QObject* ziel);

// Playback as a part of the player and the editor: the device list and the Midi menu. Without
// an output given it plays through StandardAusgabe.
class WiedergabeTeil final : public Programmteil {
 public:
  explicit WiedergabeTeil(std::unique_ptr<midi::MidiAusgabe> ausgabe = nullptr) : ausgabe_(std::move(ausgabe)) {}
  void Anmelden(frmMain& fenster) override;
  std::vector<std::string> MidiGeräte() override;
  void Geladen(frmMain& fenster) override;
  void HauptfensterSchliessen(frmMain& fenster) override;
  Wiedergabe* wiedergabe() const { return wiedergabe_; }

 private:
  std::unique_ptr<midi::MidiAusgabe> ausgabe_;
  QPointer<Wiedergabe> wiedergabe_;
};

}  // namespace forms
