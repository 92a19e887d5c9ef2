// The figure tool window on Qt's offscreen platform: a library file in, the window used as a
// drummer would (insert, make figures, folders, rename, delete), the program ended, and the
// file that comes out; then a restart.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/forms/frm_document.h"
#include "app/forms/frm_main.h"
#include "app/forms/frm_tools_figuren.h"
#include "app/forms/seiten_maus_teil.h"
#include "edit/cursor.h"
#include "edit/ziehen.h"
#include "fenster_umgebung.h"
#include "support/log_mitschnitt.h"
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
  FigurenFensterTest() : daten(ordner / "daten"), datei(daten / "FIGURLIB.TXT") { edit::DragDatenLeeren(); }
  ~FigurenFensterTest() override { edit::DragDatenLeeren(); }

  // The editor's main window with the figure window and the page's mouse, which takes drops.
  void Starten() {
    teil = nullptr;
    haupt = Hauptfenster(app::kEditor, {1000, 700}, [this](forms::frmMain& f) {
      teil = &f.TeilHinzufügen(std::make_unique<FigurenTeil>());
      teil->ordner = daten.string();
      f.TeilHinzufügen(std::make_unique<forms::SeitenMausTeil>());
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
  // A composition of one line with notes of these values and one text object, open and active;
  // its window.
  forms::frmDocument& Seite(const std::string& name, const std::vector<int>& werte, int linien = 1) {
    const std::string pfad = Datei(name, linien, 297, 210, 40, [&](dokument::Dokument& d) {
      if (linien == 0) return;
      d.komposition.linien[0].anzNoten = static_cast<int16_t>(werte.size());
      for (size_t i = 0; i < werte.size(); ++i) d.komposition.noten[0][i].nenner = static_cast<int16_t>(werte[i]);
      d.komposition.TextObjekteAnzahlSetzen(1);
      d.komposition.textObjekte[1].text = "Marsch";
      d.komposition.textObjekte[1].posX = 150;
      d.komposition.textObjekte[1].posY = 150;
    });
    haupt->OpenFile(pfad);
    return *haupt->DokumentFenster(haupt->FindActivDocument());
  }
  static std::vector<int> Werte(const std::vector<model::Note>& noten) {
    std::vector<int> w;
    for (const model::Note& n : noten) w.push_back(n.nenner);
    return w;
  }
  // The page pixel of the cursor place before note `note` of line 0.
  static QPoint Vor(forms::frmDocument& w, int note) {
    const dokument::Dokument& d = w.dok();
    const double x = edit::CursorX(d, 0, note), y = d.komposition.linien[0].posY, mm = w.PixelProMm();
    return QPointF((x * w.ansicht.zoomFaktor + w.ansicht.links) * mm, (y * w.ansicht.zoomFaktor + w.ansicht.oben) * mm)
        .toPoint();
  }
  // The middle of a tree entry, in the tree's viewport.
  QPoint Mitte(QTreeWidgetItem* item) const { return fenster->tvFiguren->visualItemRect(item).center(); }
  // A drag of the program's pages or of the figure tree entering the widget at p and dropped
  // there, through the events Qt gives it; false when the widget refuses the drag there (it is
  // then let go elsewhere and ends as every drag does).
  static bool Fallen(QWidget* ziel, QPoint p) {
    QMimeData daten;
    daten.setData(QStringLiteral("application/x-korvalin-seite"), QByteArray());
    const Qt::DropActions aktionen = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent betreten(p, aktionen, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &betreten);
    bool genommen = betreten.isAccepted();
    if (genommen) {
      QDragMoveEvent bewegen(p, aktionen, &daten, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(ziel, &bewegen);
      genommen = bewegen.isAccepted();
    }
    if (genommen) {
      QDropEvent fallen(QPointF(p), aktionen, &daten, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(ziel, &fallen);
      return true;
    }
    if (betreten.isAccepted()) {
      QDragLeaveEvent verlassen;
      QApplication::sendEvent(ziel, &verlassen);
    }
    edit::DragDatenLeeren();
    return false;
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

// A figure dragged out of the tree onto a page goes in at the drop point as one undoable step,
// through the page's drop as the selection's notes do; undo brings the page back.
TEST_F(FigurenFensterTest, EineFigurAufDieSeiteZiehen) {
  DateiSchreiben(kBibliothek);
  Starten();
  const int schlepp = fenster->EintragVon(Item({0, 0}));
  forms::frmDocument& w = Seite("seite.kvl", {1, 2, 4, 8});
  dokument::Dokument& d = w.dok();
  struct Fall {
    const char* name;
    int von, bis;  // the selection (von == bis: none)
    int ziel;
    std::vector<int> nachher;
    int cursor;
  };
  const Fall fälle[] = {
      {"vor die dritte Note", 0, 0, 2, {1, 2, 16, 16, 4, 8}, 4},
      {"ans Ende", 0, 0, 4, {1, 2, 4, 8, 16, 16}, 6},
      {"auf die Selektion, die sie ersetzt", 1, 3, 2, {1, 16, 16, 8}, 3},
      {"hinter die Selektion, die geht", 0, 1, 3, {2, 4, 16, 16, 8}, 4},
  };
  for (const Fall& f : fälle) {
    SCOPED_TRACE(f.name);
    edit::CursorHome(d, 0);
    for (int i = 0; i < f.von; ++i) edit::CursorRight(d);
    for (int i = f.von; i < f.bis; ++i) edit::CursorShiftRight(d);
    const model::CursorPosition cursor = d.Cursor;
    const bool selektion = d.SelektionAktiv;
    ASSERT_TRUE(fenster->FigurToDragData(schlepp));
    EXPECT_EQ(edit::dragDaten().figurKey, "FigurLib1");
    EXPECT_TRUE(Fallen(w.picDocument, Vor(w, f.ziel)));
    EXPECT_EQ(Werte(d), f.nachher);
    EXPECT_EQ(d.Cursor.note, f.cursor);
    EXPECT_FALSE(d.SelektionAktiv);
    EXPECT_EQ(d.undo.UndoAnzahl, 1);
    EXPECT_FALSE(edit::dragDaten().gueltig);
    EXPECT_TRUE(person.meldungen.empty());
    // Back to the start; without a selection the cursor stays where the figure went in.
    while (d.undo.UndoAnzahl > 0) haupt->Aktion("mnuEditUndo")->trigger();
    EXPECT_EQ(Werte(d), (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(d.Cursor.note, selektion ? cursor.note : f.ziel);
    EXPECT_EQ(d.SelektionAktiv, selektion);
  }
  EXPECT_EQ(Werte(fenster->FigurNoten(schlepp)), (std::vector<int>{16, 16}));  // the figure stays

  // A full line with one note selected takes no two more: message 489 before anything changes,
  // the selection kept.
  forms::frmDocument& voll = Seite("voll.kvl", std::vector<int>(300, 4));
  edit::CursorHome(voll.dok(), 0);
  edit::CursorShiftRight(voll.dok());
  const model::Komposition vorher = voll.dok().komposition;
  ASSERT_TRUE(fenster->FigurToDragData(schlepp));
  EXPECT_TRUE(Fallen(voll.picDocument, Vor(voll, 5)));
  EXPECT_EQ(person.MeldungsTexte(), std::vector<std::string>{texts::GetText(489)});
  EXPECT_EQ(voll.dok().komposition.linien[0].anzNoten, 300);
  EXPECT_EQ(voll.dok().undo.UndoAnzahl, 0);
  EXPECT_TRUE(voll.dok().SelektionAktiv);
  EXPECT_FALSE(edit::dragDaten().gueltig);

  // A page without lines refuses the figure; a folder is not dragged at all.
  forms::frmDocument& leer = Seite("leer.kvl", {}, 0);
  ASSERT_TRUE(fenster->FigurToDragData(schlepp));
  EXPECT_FALSE(Fallen(leer.picDocument, QPoint(100, 100)));
  EXPECT_EQ(leer.dok().undo.UndoAnzahl, 0);
  EXPECT_FALSE(fenster->FigurToDragData(fenster->EintragVon(Item({0}))));
  EXPECT_FALSE(edit::dragDaten().gueltig);
  Beenden();
}

// The page's selection dragged onto the tree: onto a folder it becomes a new figure, onto a
// figure it overwrites it after the question; marks, text objects, more than 60 notes and a
// figure onto itself make nothing. The page keeps its notes.
TEST_F(FigurenFensterTest, NotenAufDenBaumZiehen) {
  DateiSchreiben(kBibliothek);
  Starten();
  haupt->Aktion("mnuAnsichtFiguren")->trigger();
  Item({0})->setExpanded(true);
  const int schlepp = fenster->EintragVon(Item({0, 0}));
  forms::frmDocument& w = Seite("seite.kvl", std::vector<int>(64, 4));
  dokument::Dokument& d = w.dok();
  d.komposition.noten[0][1].nenner = 8;
  d.komposition.noten[0][2].nenner = 32;
  auto selektion = [&d](int von, int bis) {
    return [&d, von, bis] {
      edit::CursorHome(d, 0);
      for (int i = 0; i < von; ++i) edit::CursorRight(d);
      for (int i = von; i < bis; ++i) edit::CursorShiftRight(d);
      edit::SelektionToDragData(d);
    };
  };
  struct Fall {
    const char* name;
    std::function<void()> ziehen;
    bool aufSchlepp;  // else onto the folder
    std::vector<base::Antwort> antworten;
    bool genommen;
    std::vector<std::string> meldungen;
    std::string baum;
    std::vector<int> schlepp;  // the notes of "Schlepp" afterwards
  };
  const std::string vorher = "Figur Library{Allgemeine Figuren{Schlepp Doublé}}";
  const std::string mitFigur3 = "Figur Library{Allgemeine Figuren{Schlepp Doublé Figur3}}";
  const std::string mitFigur4 = "Figur Library{Allgemeine Figuren{Schlepp Doublé Figur3 Figur4}}";
  using A = base::Antwort;
  const std::vector<std::string> frage = {"Wollen Sie die Figur überschreiben"};
  const std::vector<std::string> zuViele = {"Eine Figur kann höchstens 60 Noten enthalten."};
  auto marke = [&d] { edit::NotenObjektToDragData(d, 0, 1, 0, 0, 0); };
  auto text = [&d] { edit::TextObjektToDragData(d, 1, 150, 150); };
  auto figur = [&] { fenster->FigurToDragData(schlepp); };
  const Fall fälle[] = {
      {"Noten auf den Ordner", selektion(1, 3), false, {}, true, {}, mitFigur3, {16, 16}},
      {"Noten auf eine Figur, Nein", selektion(1, 3), true, {A::Nein}, true, frage, mitFigur3, {16, 16}},
      {"Noten auf eine Figur, Abbrechen", selektion(1, 3), true, {A::Abbrechen}, true, frage, mitFigur3, {16, 16}},
      {"Noten auf eine Figur, Ja", selektion(0, 3), true, {A::Ja}, true, frage, mitFigur3, {4, 8, 32}},
      {"eine Notenmarke", marke, false, {}, false, {}, mitFigur3, {4, 8, 32}},
      {"ein Textobjekt", text, false, {}, false, {}, mitFigur3, {4, 8, 32}},
      {"61 Noten", selektion(0, 61), false, {}, true, zuViele, mitFigur3, {4, 8, 32}},
      {"eine Figur auf sich selbst", figur, true, {}, false, {}, mitFigur3, {4, 8, 32}},
      {"eine Figur auf den Ordner", figur, false, {}, true, {}, mitFigur4, {4, 8, 32}},
  };
  EXPECT_EQ(Baum(), vorher);
  for (const Fall& f : fälle) {
    SCOPED_TRACE(f.name);
    person.meldungen.clear();
    person.antworten.assign(f.antworten.begin(), f.antworten.end());
    f.ziehen();
    ASSERT_TRUE(edit::dragDaten().gueltig);
    const model::Komposition seite = d.komposition;
    EXPECT_EQ(Fallen(fenster->tvFiguren->viewport(), Mitte(f.aufSchlepp ? Item({0, 0}) : Item({0}))), f.genommen);
    EXPECT_FALSE(edit::dragDaten().gueltig);
    EXPECT_EQ(fenster->DropZiel(), -1);
    EXPECT_EQ(person.MeldungsTexte(), f.meldungen);
    EXPECT_EQ(Baum(), f.baum);
    EXPECT_EQ(Werte(fenster->FigurNoten(schlepp)), f.schlepp);
    EXPECT_EQ(Item({0, 0})->text(0), "Schlepp");
    EXPECT_EQ(d.komposition, seite);
    EXPECT_EQ(d.undo.UndoAnzahl, 0);
  }
  EXPECT_EQ(Werte(fenster->FigurNoten(fenster->EintragVon(Item({0, 2})))), (std::vector<int>{8, 32}));
  EXPECT_EQ(Werte(fenster->FigurNoten(fenster->EintragVon(Item({0, 3})))), (std::vector<int>{4, 8, 32}));
  EXPECT_TRUE(teil->bibliothek().figurLibGeaendert);

  // Pressed on a figure and moved, the left button drags it out of the tree; on a folder it
  // does not. (Offscreen, the drag ends at once, as one let go nowhere; its record with it.)
  {
    testsupport::LogMitschnitt log("figuren_ziehen");
    QWidget* ansicht = fenster->tvFiguren->viewport();
    auto ziehen = [&](QTreeWidgetItem* item) {
      const QPoint p = Mitte(item), weiter = p + QPoint(QApplication::startDragDistance() + 2, 0);
      QMouseEvent drücken(QEvent::MouseButtonPress, p, ansicht->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
      QApplication::sendEvent(ansicht, &drücken);
      QMouseEvent bewegen(QEvent::MouseMove, weiter, ansicht->mapToGlobal(weiter), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
      QApplication::sendEvent(ansicht, &bewegen);
      QMouseEvent loslassen(QEvent::MouseButtonRelease, weiter, ansicht->mapToGlobal(weiter), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(ansicht, &loslassen);
    };
    ziehen(Item({0}));
    ziehen(Item({0, 1}));
    EXPECT_EQ(log.Einträge(), std::vector<std::string>{"FigurToDragData(FigurLib2)"});
    EXPECT_FALSE(edit::dragDaten().gueltig);
  }

  // The entry under a drag is marked as its target, and a figure over itself is refused.
  fenster->FigurToDragData(schlepp);
  EXPECT_FALSE(fenster->tvFiguren_DragOver(Mitte(Item({0, 0}))));
  EXPECT_EQ(fenster->DropZiel(), schlepp);
  EXPECT_TRUE(fenster->tvFiguren_DragOver(Mitte(Item({0, 1}))));
  EXPECT_EQ(fenster->DropZiel(), fenster->EintragVon(Item({0, 1})));
  edit::DragDatenLeeren();
  EXPECT_FALSE(fenster->tvFiguren_DragOver(Mitte(Item({0, 1}))));
  EXPECT_EQ(fenster->DropZiel(), -1);
  Beenden();
}

}  // namespace
