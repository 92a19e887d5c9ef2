// The figure tool window on Qt's offscreen platform: a library file in, the window used as a
// drummer would (insert, make figures, folders, rename, delete), the program ended, and the
// file that comes out; then a restart.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_tools_figuren.h"
#include "edit/cursor.h"
#include "fenster_umgebung.h"
#include "texts/texte.h"

namespace {

namespace fs = std::filesystem;
using forms::FigurenTeil;
using forms::frmToolsFiguren;

const std::string kKopf = "\"FigurLib/Korvalin, Version 1.0\"\r\n";
const std::string kSechzehntelR = "0,0,16,0,-1,0,0,0,0,0,0,-1\r\n";
const std::string kSechzehntelL = "0,0,16,0,1,0,0,0,0,0,0,0\r\n";
const std::string kAchtel = "0,0,8,0,-1,0,0,0,0,0,0,0\r\n";
const std::string kBibliothek = kKopf + "\"Allgemeine Figuren\",-1\r\n\"Schlepp\",2\r\n" + kSechzehntelR +
                                kSechzehntelL + "\"Doubl\xE9\",1\r\n" + kAchtel;

class FigurenFensterTest : public testsupport::FensterUmgebung {
 protected:
  FigurenFensterTest() : daten(ordner / "daten"), datei(daten / "FIGURLIB.TXT") {}

  void Starten() {
    teil = nullptr;
    haupt = Hauptfenster(app::kEditor, {1000, 700}, [this](forms::frmMain& f) {
      teil = &f.TeilHinzufügen(std::make_unique<FigurenTeil>());
      teil->ordner = daten.string();
    });
    fenster = teil->fenster();
  }
  void Beenden() {
    person.antworten = {base::Antwort::Nein, base::Antwort::Nein};  // documents are not saved
    EXPECT_TRUE(haupt->close());
    haupt.reset();
  }
  void DateiSchreiben(const std::string& inhalt) {
    fs::create_directories(daten);
    std::ofstream(datei, std::ios::binary) << inhalt;
  }
  static std::string Lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
  }

  // The tree as shown: "text{...}" for an item with children, siblings separated by blanks.
  static std::string Baum(const QTreeWidgetItem* item) {
    std::string s = item->text(0).toStdString();
    if (item->childCount() == 0) return s;
    s += "{";
    for (int i = 0; i < item->childCount(); ++i) s += (i ? " " : "") + Baum(item->child(i));
    return s + "}";
  }
  std::string Baum() const { return Baum(fenster->tvFiguren->topLevelItem(0)); }
  QTreeWidgetItem* Item(std::initializer_list<int> pfad) const {
    QTreeWidgetItem* item = fenster->tvFiguren->topLevelItem(0);
    for (int i : pfad) item = item->child(i);
    return item;
  }
  void Wählen(QTreeWidgetItem* item) { fenster->tvFiguren->setCurrentItem(item); }

  // A composition of one line with `noten` quarter notes, open and active.
  dokument::Dokument& Komposition(int noten) {
    const std::string pfad = Datei("k.kvl", 1, 297, 210, 40, [noten](dokument::Dokument& d) {
      d.komposition.linien[0].anzNoten = static_cast<int16_t>(noten);
    });
    haupt->OpenFile(pfad);
    return haupt->DokumentFenster(haupt->FindActivDocument())->dok();
  }
  static std::vector<int> Werte(const dokument::Dokument& d) {
    std::vector<int> w;
    for (int i = 0; i < d.komposition.linien[0].anzNoten; ++i) w.push_back(d.komposition.noten[0][i].nenner);
    return w;
  }

  const fs::path daten, datei;
  std::unique_ptr<forms::frmMain> haupt;
  FigurenTeil* teil = nullptr;
  frmToolsFiguren* fenster = nullptr;
};

TEST_F(FigurenFensterTest, VomStartBisZumNeustartHaeltDieDateiGenauDieBibliothek) {
  DateiSchreiben(kBibliothek);
  Starten();
  EXPECT_TRUE(person.meldungen.empty());
  EXPECT_FALSE(fenster->isVisible());
  EXPECT_EQ(Baum(), "Figur Library{Allgemeine Figuren{Schlepp Doublé}}");

  // The menu entry shows the window; its close box only hides it.
  QAction* ansicht = haupt->Aktion("mnuAnsichtFiguren");
  ASSERT_TRUE(ansicht->isEnabled());
  ansicht->trigger();
  EXPECT_TRUE(fenster->isVisible());
  EXPECT_TRUE(ansicht->isChecked());
  EXPECT_EQ(fenster->windowTitle(), "Figuren");
  EXPECT_TRUE(fenster->windowFlags() & Qt::Tool);
  fenster->close();
  EXPECT_FALSE(fenster->isVisible());
  EXPECT_FALSE(ansicht->isChecked());
  ansicht->trigger();
  EXPECT_TRUE(fenster->isVisible());

  // Double-click: the figure at the cursor, one undoable step; a folder does nothing.
  dokument::Dokument& d = Komposition(2);
  emit fenster->tvFiguren->itemDoubleClicked(Item({0, 0}), 0);
  EXPECT_EQ(Werte(d), (std::vector<int>{16, 16, 4, 4}));
  EXPECT_EQ(d.Cursor.note, 2);
  EXPECT_EQ(d.undo.UndoAnzahl, 1);
  emit fenster->tvFiguren->itemDoubleClicked(Item({0}), 0);
  emit fenster->tvFiguren->itemDoubleClicked(Item({}), 0);
  EXPECT_EQ(Werte(d), (std::vector<int>{16, 16, 4, 4}));
  EXPECT_EQ(d.undo.UndoAnzahl, 1);

  // The selected notes become a new figure in the chosen folder, named by its slot.
  edit::CursorHome(d, 0);
  edit::CursorRight(d);
  edit::CursorShiftRight(d);
  edit::CursorShiftRight(d);
  Wählen(Item({0}));
  fenster->PopupVorbereiten(fenster->AusgewählterEintrag());
  ASSERT_TRUE(fenster->mnuPopupFigurenAusSelektion->isEnabled());
  fenster->mnuPopupFigurenAusSelektion->trigger();
  EXPECT_EQ(Baum(), "Figur Library{Allgemeine Figuren{Schlepp Doublé Figur3}}");
  EXPECT_EQ(fenster->tvFiguren->currentItem(), Item({0, 2}));

  // Two new folders below the root, both "Neuer Ordner"; the second renamed in place.
  Wählen(Item({}));
  haupt->Aktion("mnuPopupFigurenEinfügen")->trigger();
  Wählen(Item({}));
  haupt->Aktion("mnuPopupFigurenEinfügen")->trigger();
  EXPECT_EQ(Baum(), "Figur Library{Allgemeine Figuren{Schlepp Doublé Figur3} Neuer Ordner Neuer Ordner}");
  Item({2})->setText(0, "Tagwacht \"alt\"");
  Item({1})->setText(0, "");  // an empty name keeps the old one
  EXPECT_EQ(Baum(), "Figur Library{Allgemeine Figuren{Schlepp Doublé Figur3} Neuer Ordner Tagwacht \"alt\"}");

  // Delete: No keeps the figure, Yes removes it.
  Wählen(Item({0, 1}));
  person.meldungen.clear();
  person.antworten = {base::Antwort::Nein};
  haupt->Aktion("mnuPopupFigurenLöschen")->trigger();
  ASSERT_EQ(person.MeldungsTexte(),
            std::vector<std::string>{"Sind Sie sicher, dass Sie die Figur 'Doublé' löschen wollen ?"});
  person.antworten = {base::Antwort::Ja};
  haupt->Aktion("mnuPopupFigurenLöschen")->trigger();
  EXPECT_EQ(Baum(), "Figur Library{Allgemeine Figuren{Schlepp Figur3} Neuer Ordner Tagwacht \"alt\"}");

  EXPECT_EQ(Lesen(datei), kBibliothek);  // nothing written before the end
  fenster->resize(300, 420);
  Beenden();
  EXPECT_EQ(Lesen(datei), kKopf + "\"Allgemeine Figuren\",-1\r\n\"Schlepp\",2\r\n" + kSechzehntelR + kSechzehntelL +
                              "\"Figur3\",2\r\n0,0,16,0,1,0,0,0,0,0,0,-1\r\n0,0,4,0,-1,0,0,0,0,0,0,0\r\n" +
                              "\"Neuer Ordner\",-1\r\n\"Tagwacht 'alt'\",-1\r\n");
  EXPECT_FALSE(fs::exists(datei.string() + ".bak"));
  EXPECT_EQ(base::MyGetSetting("Settings", "FigurenToolbar", ""), "1");
  EXPECT_EQ(base::MyGetSetting("Settings", "FigurenToolbarWidth", ""), std::to_string(300 * 15));

  // Restart: the same tree, the window shown again with its size; an unchanged library is
  // not written again.
  const auto zeit = fs::last_write_time(datei) - std::chrono::hours(1);
  fs::last_write_time(datei, zeit);
  Starten();
  EXPECT_EQ(Baum(), "Figur Library{Allgemeine Figuren{Schlepp Figur3} Neuer Ordner Tagwacht 'alt'}");
  EXPECT_TRUE(fenster->isVisible());
  EXPECT_EQ(fenster->width(), 300);
  Beenden();
  EXPECT_EQ(fs::last_write_time(datei), zeit);
}

TEST_F(FigurenFensterTest, EineNichtLesbareBibliothekUeberlebtAlsSicherung) {
  const std::string neuer = "\"FigurLib/Korvalin, Version 2.0\"\r\n\"Zukunft\",-1\r\n";
  DateiSchreiben(neuer);
  Starten();
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{"Falsche Versionsnummer der Figurdatei"});
  EXPECT_EQ(Baum(), "Figur Library");
  Wählen(Item({}));
  haupt->Aktion("mnuPopupFigurenEinfügen")->trigger();
  person.meldungen.clear();
  haupt->Aktion("mnuPopupFigurenSpeichern")->trigger();
  EXPECT_EQ(Lesen(datei.string() + ".bak"), neuer);
  EXPECT_EQ(Lesen(datei), kKopf + "\"Neuer Ordner\",-1\r\n");
  ASSERT_EQ(person.meldungen.size(), 1u);
  EXPECT_NE(person.meldungen[0].text.find("FIGURLIB.TXT.bak"), std::string::npos);
  Beenden();
  EXPECT_EQ(Lesen(datei), kKopf + "\"Neuer Ordner\",-1\r\n");
}

TEST_F(FigurenFensterTest, NotenAufEinerFigurUndWasAbgelehntWird) {
  DateiSchreiben(kBibliothek);
  Starten();
  const int schlepp = fenster->EintragVon(Item({0, 0}));
  const int ordner = fenster->EintragVon(Item({0}));
  std::vector<model::Note> drei(3);

  person.antworten = {base::Antwort::Nein};
  EXPECT_FALSE(fenster->NotenAblegen(schlepp, drei));
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{"Wollen Sie die Figur überschreiben"});
  EXPECT_EQ(fenster->FigurNoten(schlepp).size(), 2u);
  person.antworten = {base::Antwort::Ja};
  EXPECT_TRUE(fenster->NotenAblegen(schlepp, drei));
  EXPECT_EQ(fenster->FigurNoten(schlepp).size(), 3u);
  EXPECT_EQ(Item({0, 0})->text(0), "Schlepp");

  person.meldungen.clear();
  EXPECT_FALSE(fenster->NotenAblegen(ordner, std::vector<model::Note>(61)));
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{"Eine Figur kann höchstens 60 Noten enthalten."});
  EXPECT_FALSE(fenster->NotenAblegen(ordner, {}));              // a text object or a mark
  EXPECT_FALSE(fenster->NotenAblegen(schlepp, drei, schlepp));  // a figure onto itself
  EXPECT_TRUE(fenster->NotenAblegen(ordner, std::vector<model::Note>(60)));
  EXPECT_EQ(Baum(), "Figur Library{Allgemeine Figuren{Schlepp Doublé Figur3}}");

  // Without a selection the entry is disabled and the command only beeps; the menu's entries
  // follow the entry they are for.
  fenster->PopupVorbereiten(ordner);
  EXPECT_FALSE(fenster->mnuPopupFigurenAusSelektion->isEnabled());
  const int pieps = person.pieps;
  fenster->NeueFigurAusSelektion();
  EXPECT_EQ(person.pieps, pieps + 1);
  struct Fall {
    int id;
    bool neu, löschen, umbenennen;
  };
  for (const Fall& f : {Fall{-1, false, false, false}, Fall{figuren::Bibliothek::kWurzel, true, false, false},
                        Fall{ordner, true, true, true}, Fall{schlepp, false, true, true}}) {
    fenster->PopupVorbereiten(f.id);
    EXPECT_EQ(haupt->Aktion("mnuPopupFigurenEinfügen")->isEnabled(), f.neu) << f.id;
    EXPECT_EQ(haupt->Aktion("mnuPopupFigurenLöschen")->isEnabled(), f.löschen) << f.id;
    EXPECT_EQ(haupt->Aktion("mnuPopupFigurenUmbenennen")->isEnabled(), f.umbenennen) << f.id;
    EXPECT_TRUE(haupt->Aktion("mnuPopupFigurenSpeichern")->isEnabled());
    EXPECT_FALSE(haupt->Aktion("mnuPopupFigurenSpeichernUnter")->isEnabled());
  }

  // Shown again after a change of language, the window speaks it.
  haupt->mnuExtrasSprache_Click(texts::Französisch);
  haupt->Aktion("mnuAnsichtFiguren")->trigger();
  EXPECT_EQ(fenster->windowTitle(), "Figures");
  EXPECT_EQ(Item({})->text(0), "Bibliothèque de figures");
  EXPECT_EQ(Baum(), "Bibliothèque de figures{Allgemeine Figuren{Schlepp Doublé Figur3}}");

  // The preview draws the selected figure and an empty staff line for a folder.
  fenster->show();
  Wählen(Item({0, 0}));
  EXPECT_FALSE(fenster->picFigur->grab().isNull());
  Wählen(Item({0}));
  EXPECT_FALSE(fenster->picFigur->grab().isNull());
  Beenden();
}

}  // namespace
