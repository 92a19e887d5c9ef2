/*
 * Implements the recording output control: it stores the device choice, the volumes and the queued
 * messages instead of sending them, and Abspielen replays the queue in sending order through the
 * event interface.
 */
#include "midi/midi_ausgabe.h"

#include <algorithm>

#include "texts/texte.h"

namespace midi {

std::string AufzeichnendeAusgabe::GeräteName(int gerät) {
  if (gerät == -1) return texts::GetText(980);
  if (gerät < 0 || gerät >= GeräteAnzahl()) return {};
  return geräte_[static_cast<size_t>(gerät)];
}

bool AufzeichnendeAusgabe::Öffnen() {
  // Device -1, the built-in synthesizer, opens even with an empty device list.
  offen_ = gewählt_ >= -1 && gewählt_ < GeräteAnzahl();
  if (offen_) ++öffnungen_;
  return offen_;
}

void AufzeichnendeAusgabe::LautstärkeSetzen(int links, int rechts) {
  links_ = links;
  rechts_ = rechts;
}

void AufzeichnendeAusgabe::Stoppen() {
  gestartet_ = false;
  warteschlange_.clear();
}

std::vector<MidiNachricht> AufzeichnendeAusgabe::Sendefolge() const {
  std::vector<MidiNachricht> folge = warteschlange_;
  // A stable sort keeps equal times in queueing order.
  std::stable_sort(folge.begin(), folge.end(),
                   [](const MidiNachricht& a, const MidiNachricht& b) { return a.zeit < b.zeit; });
  return folge;
}

void AufzeichnendeAusgabe::Abspielen() {
  const std::vector<MidiNachricht> folge = Sendefolge();
  warteschlange_.clear();
  for (const MidiNachricht& n : folge) {
    if (n.tag != 0 && ereignisse_) ereignisse_->MessageSent(n.tag);
  }
  gestartet_ = false;
  if (ereignisse_) ereignisse_->QueueEmpty();
}

}  // namespace midi
