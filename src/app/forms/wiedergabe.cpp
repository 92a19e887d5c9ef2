/*
 * Plays the active document through one MIDI output that all windows share. The Midi menu entries
 * start a range of the document. The output's events move the selection along with the sounding
 * note. An empty queue stops playback, which puts the user's selection back and, with repeat
 * checked, starts the same range again. Saved selections and ranges are kept per document slot,
 * while spielSlot_ and spielt_ mark the one playback in progress. Verbinden must run before the
 * menu does anything, and Beenden ends everything when the main window closes.
 */
#include "app/forms/wiedergabe.h"

#include <QAction>
#include <QMetaObject>

#include "app/dokument_tabelle.h"
#include "app/forms/frm_main.h"
#include "base/log.h"
#include "base/oberflaeche.h"
#include "edit/cursor.h"
#include "midi/alsa_ausgabe.h"
#include "midi/echtzeit_ausgabe.h"
#include "midi/midi_ausgabe_info.h"
#include "midi/sequenzer.h"

namespace forms {

namespace {

// The four play entries, in the order Verbinden pairs them with ranges and Knöpfe switches them.
constexpr const char* kPlayEntries[] = {"mnuMidiAllesAbspielen", "mnuMidiLinieAbspielen", "mnuMidiSelektionAbspielen",
                                        "mnuMidiAbCursorAbspielen"};

}  // namespace

std::unique_ptr<midi::MidiAusgabe> StandardAusgabe(QObject* ziel) {
  // Loaded once per run, off the user-interface thread: by the first play it is ready.
  midi::SynthesizerVorladen();
  // The output hands its events to this; each queued invocation runs later in ziel's event loop,
  // on ziel's thread.
  midi::Zusteller zusteller = [ziel](std::function<void()> f) {
    QMetaObject::invokeMethod(ziel, std::move(f), Qt::QueuedConnection);
  };
  const std::vector<midi::AlsaPort> ports = midi::AlsaAusgabePorts();
  std::vector<std::string> namen;
  for (const midi::AlsaPort& p : ports) namen.push_back(p.name);
  // Device -1 is the built-in synthesizer and 0 to ports.size() - 1 are the ALSA ports in list
  // order. Any other index gives no sender. The names list holds the ports only.
  return std::make_unique<midi::EchtzeitAusgabe>(
      [ports](int gerät) -> std::unique_ptr<midi::MidiSender> {
        if (gerät == -1) return midi::SynthesizerSender();
        if (gerät >= 0 && gerät < static_cast<int>(ports.size())) return midi::AlsaSender(ports[gerät]);
        return nullptr;
      },
      std::move(namen), std::move(zusteller));
}

// The output given to the constructor is moved on here. If none was given, Wiedergabe falls back
// to StandardAusgabe.
void WiedergabeTeil::Anmelden(frmMain& fenster) { wiedergabe_ = new Wiedergabe(fenster, std::move(ausgabe_)); }

std::vector<std::string> WiedergabeTeil::MidiGeräte() {
  return wiedergabe_ ? wiedergabe_->Geräte() : std::vector<std::string>{};
}

void WiedergabeTeil::Geladen(frmMain& fenster) {
  // The menu is only connected when the main window has enabled the Midi menu.
  if (wiedergabe_ && fenster.Aktion("mnuMidi")->isEnabled()) wiedergabe_->Verbinden();
}

void WiedergabeTeil::HauptfensterSchliessen(frmMain& /*fenster*/) {
  if (wiedergabe_) wiedergabe_->Beenden();
}

Wiedergabe::Wiedergabe(frmMain& fenster, std::unique_ptr<midi::MidiAusgabe> ausgabe)
    : QObject(&fenster), fenster_(fenster), ausgabe_(ausgabe ? std::move(ausgabe) : StandardAusgabe(this)) {
  // Registers this object as the receiver of MessageSent, QueueEmpty and Error. The destructor
  // undoes this after closing the output.
  ausgabe_->EreignisseSetzen(this);
}

Wiedergabe::~Wiedergabe() {
  ausgabe_->Schliessen();
  ausgabe_->EreignisseSetzen(nullptr);
}

std::vector<std::string> Wiedergabe::Geräte() {
  std::vector<std::string> namen;
  // Starts at -1, so list entry i is device i - 1: two ALSA ports give three names. Each device is
  // selected before its name is read, and -1 is selected again at the end.
  for (int g = -1; g < ausgabe_->GeräteAnzahl(); ++g) {
    ausgabe_->GerätWählen(g);
    namen.push_back(ausgabe_->GeräteName(g));
  }
  ausgabe_->GerätWählen(-1);
  return namen;
}

void Wiedergabe::Verbinden() {
  const std::pair<const char*, int16_t> bereiche[] = {{kPlayEntries[0], midi::kAlles},
                                                      {kPlayEntries[1], midi::kLinie},
                                                      {kPlayEntries[2], midi::kSelektion},
                                                      {kPlayEntries[3], midi::kAbCursor}};
  for (const auto& [name, was] : bereiche) {
    QAction* eintrag = fenster_.Aktion(name);
    connect(eintrag, &QAction::triggered, this, [this, name = std::string(name), was = was] {
      base::LogAufruf(name + "_Click");
      StartPlay(was);
    });
  }
  connect(fenster_.Aktion("mnuMidiStoppen"), &QAction::triggered, this, [this] {
    base::LogAufruf("mnuMidiStoppen_Click");
    fenster_.Aktion("mnuMidiWiederholen")->setChecked(false);
    StopPlay();
  });
  fenster_.Aktion("mnuMidiWiederholen")->setEnabled(true);
  connect(fenster_.Aktion("mnuMidiWiederholen"), &QAction::triggered, this,
          [] { base::LogAufruf("mnuMidiWiederholen_Click"); });
  // Eight device entries; entry i stands for device i - 1, as in OpenOutputDevice.
  for (int i = 0; i < 8; ++i) {
    QAction* eintrag = fenster_.Aktion("mnuMidiAusgabegerät" + std::to_string(i));
    eintrag->setEnabled(true);
    connect(eintrag, &QAction::triggered, this, [this, i] { mnuMidiAusgabegerät_Click(i); });
  }
  // Starts idle: the play entries are on and Stop is off.
  Knöpfe(false);
}

void Wiedergabe::Knöpfe(bool spielend) {
  for (const char* name : kPlayEntries) fenster_.Aktion(name)->setEnabled(!spielend);
  fenster_.Aktion("mnuMidiStoppen")->setEnabled(spielend);
}

dokument::Dokument* Wiedergabe::AktivesDokument(int* slot) {
  const int s = fenster_.FindActivDocument();
  if (slot) *slot = s;
  return s == 0 ? nullptr : fenster_.tabelle().Dokument(s);
}

void Wiedergabe::Beenden() {
  base::LogAufruf("WiedergabeBeenden");
  fenster_.Aktion("mnuMidiWiederholen")->setChecked(false);
  StopPlay();
  // Joins the scheduler thread; events it posted before are dropped.
  ausgabe_->Schliessen();
}

void Wiedergabe::mnuMidiAusgabegerät_Click(int index) {
  base::LogAufruf("mnuMidiAusgabegerät_Click", index);
  for (int i = 0; i < 8; ++i) fenster_.Aktion("mnuMidiAusgabegerät" + std::to_string(i))->setChecked(i == index);
}

void Wiedergabe::StartPlay(int16_t was) {
  base::LogAufruf("StartPlay", was);
  int slot = 0;
  dokument::Dokument* d = AktivesDokument(&slot);
  if (!d) return;
  Zustand& z = zustände_[slot];
  // Saved per slot so that StopPlay can restore what ScrollMidi overwrites while the playback
  // runs.
  z.gesicherteAuswahl = {d->SelektionAktiv, d->MausSelektion,   d->SelektionAnfang,
                         d->SelektionEnde,  d->SelektionVorher, d->Cursor};
  Knöpfe(true);
  z.wiedergabeBereich = was;
  spielSlot_ = slot;
  spielt_ = true;
  midi::LautstärkeNeuBerechnen(*d);
  ausgabe_->Stoppen();
  midi::QueueTrack(*d, was, midi::kGerät, false, {ausgabe_.get(), nullptr});
  OpenOutputDevice();
  // Without a device a repeating playback would fail over and over.
  if (!ausgabe_->IstOffen()) fenster_.Aktion("mnuMidiWiederholen")->setChecked(false);
  ausgabe_->Starten();
}

void Wiedergabe::OpenOutputDevice() {
  base::LogAufruf("OpenOutputDevice");
  for (int i = 0; i < 8; ++i) {
    // The last checked entry wins. If none is checked, the device chosen before stays.
    if (fenster_.Aktion("mnuMidiAusgabegerät" + std::to_string(i))->isChecked()) ausgabe_->GerätWählen(i - 1);
  }
  // Keeps the queue: an open device is reused.
  if (!ausgabe_->IstOffen() && !ausgabe_->Öffnen()) return;
  // Both channels are set to 30000, but only on a device that reports some volume control.
  if (ausgabe_->KannLautstärkeLinksRechts() || ausgabe_->KannLautstärke()) ausgabe_->LautstärkeSetzen(30000, 30000);
}

void Wiedergabe::CloseOutputDevice() {
  base::LogAufruf("CloseOutputDevice");
  if (ausgabe_->IstOffen()) ausgabe_->Schliessen();
}

void Wiedergabe::StopPlay() {
  base::LogAufruf("StopPlay");
  ausgabe_->Stoppen();
  // d is null when nothing plays or when the playing slot's document has status.frei.
  dokument::Dokument* d = spielt_ ? fenster_.tabelle().Dokument(spielSlot_) : nullptr;
  if (d && d->status.frei) d = nullptr;
  // A playback that starts again keeps the device open, so that it goes on without a gap.
  if (!d || !fenster_.Aktion("mnuMidiWiederholen")->isChecked()) CloseOutputDevice();
  // A second stop, for example QueueEmpty after the Stop command, only closes the device here.
  if (!spielt_) return;
  spielt_ = false;
  if (d) {
    const Auswahl& a = zustände_[spielSlot_].gesicherteAuswahl;
    // Clears the selection ScrollMidi built before the saved one is put back.
    edit::SelektionLöschen(*d);
    d->SelektionAktiv = a.selektionAktiv;
    d->MausSelektion = a.mausSelektion;
    d->SelektionAnfang = a.anfang;
    d->SelektionEnde = a.ende;
    d->SelektionVorher = a.vorher;
    d->Cursor = a.cursor;
    edit::SelektionNeuBerechnen(*d);
    // A repeat goes through StartPlay, which saves the just-restored selection again and keeps the
    // playing state of the buttons.
    if (fenster_.Aktion("mnuMidiWiederholen")->isChecked()) {
      StartPlay(zustände_[spielSlot_].wiedergabeBereich);
      return;
    }
  }
  // Also reached for a freed document: the buttons return to idle and nothing is restored.
  Knöpfe(false);
}

void Wiedergabe::ScrollMidi(dokument::Dokument& d, int linie, int note) {
  base::LogAufruf("ScrollMidi", linie, note);
  // Events for a line outside the composition are ignored.
  if (linie < 0 || linie >= static_cast<int>(d.komposition.linien.size())) return;
  edit::SelektionLöschen(d);
  d.Cursor.linie = static_cast<int16_t>(linie);
  d.Cursor.note = static_cast<int16_t>(note);
  edit::CursorNeuBerechnen(d, false);
  d.SelektionAnfang = d.Cursor;
  // The sounding note is selected from the cursor at note to the cursor at note + 1, and the
  // cursor goes back to the start. Note 3 of a 5-note line selects 3 to 4. When note equals
  // anzNoten, only the start is set.
  if (note < d.komposition.linien[static_cast<size_t>(linie)].anzNoten) {
    d.Cursor.note = static_cast<int16_t>(note + 1);
    edit::CursorNeuBerechnen(d, false);
    d.SelektionEnde = d.Cursor;
    d.SelektionVorher = d.SelektionAnfang;
    d.Cursor = d.SelektionAnfang;
  }
  d.SelektionAktiv = true;
  edit::ScrollToCursor(d, true);
}

void Wiedergabe::MessageSent(int32_t tag) {
  base::LogAufruf("MIDIOutput1_MessageSent", tag);
  // Follows the active document, which need not be the one playing if the user has switched
  // windows.
  dokument::Dokument* d = AktivesDokument();
  if (!d) return;
  const midi::MidiAusgabeInfo info = midi::GetMidiAusgabeInfo(tag);
  ScrollMidi(*d, info.linie, info.note);
}

void Wiedergabe::QueueEmpty() {
  base::LogAufruf("MIDIOutput1_QueueEmpty");
  // The end of the queue ends the playback like Stop does, except that repeat stays checked, so
  // StopPlay starts the range again.
  StopPlay();
}

void Wiedergabe::Error(int32_t nummer, const std::string& text) {
  base::LogAufruf("MIDIOutput1_Error", nummer, text);
  // Errors 0 and 8 are not shown; any other error shows its text to the user.
  if (nummer != 0 && nummer != 8) base::oberfläche().Meldung(text);
}

}  // namespace forms
