/*
 * A modal dialog with seven tabs that edits the options record Opt in place. Most controls write
 * their value into Opt from a signal, or when the focus leaves them, and set hasChanged. The
 * drawing measures of tabs 1 and 2 stay in the three boxes and in gridZeilen until Apply hands
 * them to options::ZeichnenAnwenden. Anzeigen loads the dialog on its first showing, where
 * Form_Load keeps a copy for Zurücksetzen, and on every showing Form_Activate refreshes the texts
 * and fills the controls from Opt. An event filter on the children handles Ctrl+Tab and focus
 * changes, and offenesFeld_ tracks a box that takes its value on leaving, so that OK can take it
 * too.
 */
#include "options/forms/frm_options.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"
#include "base/zahlen.h"
#include "options/forms/frm_zeichnen_optionen.h"
#include "texts/meldungen.h"
#include "texts/texte.h"

namespace forms {

namespace {

// Turns control texts into the std::string that the option fields, checks and trace names use.
std::string S(const QString& s) { return s.toStdString(); }

QString Zahl(float v) { return Q(base::ZahlText(v)); }

// Fills a fixed list with texts, keeping its selection; no selection signal is sent.
void ListeFüllen(QComboBox* liste, std::initializer_list<int> texte) {
  // The blocker keeps clear() and the refill from reporting index changes while the list is
  // briefly empty.
  const QSignalBlocker sperre(liste);
  // The index is read before clear(), which sets it to -1. With the same number of texts the same
  // row is chosen again, and a list with no choice stays without one.
  const int index = liste->currentIndex();
  liste->clear();
  for (int n : texte) liste->addItem(T(n));
  liste->setCurrentIndex(index);
}

}  // namespace

// The unbound grid: rows come from the dialog's gridZeilen and edited cells go back to it.
class OptionenGridModell : public QAbstractTableModel {
 public:
  // Parented to the dialog, so Qt deletes it with the dialog. It reads gridZeilen through the
  // dialog at every call and holds no rows of its own.
  explicit OptionenGridModell(frmOptions& dialog) : QAbstractTableModel(&dialog), dialog_(dialog) {}

  // Only the root has rows: a fixed kAnzahlGridZeilen rows, with the title in column 0 and the
  // value in column 1.
  int rowCount(const QModelIndex& eltern = {}) const override {
    return eltern.isValid() ? 0 : options::kAnzahlGridZeilen;
  }
  int columnCount(const QModelIndex& eltern = {}) const override { return eltern.isValid() ? 0 : 2; }

  QVariant data(const QModelIndex& index, int rolle) const override {
    if (!index.isValid()) return {};
    const auto& zeile = dialog_.gridZeilen[index.row()];
    // The edit role returns the same text as the display role, so an editor opens with the number
    // as shown.
    if (rolle == Qt::DisplayRole || rolle == Qt::EditRole)
      return index.column() == 0 ? Q(zeile.titel) : Zahl(zeile.wert);
    if (rolle == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the value column can be edited; titles can be selected but not changed.
    if (index.column() == 1) f |= Qt::ItemIsEditable;
    return f;
  }

  bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override {
    // Any check is left to the dialog. A false result leaves gridZeilen as it was, and the view
    // keeps showing the old value.
    if (!index.isValid() || rolle != Qt::EditRole || index.column() != 1) return false;
    return dialog_.GridZelleÜbernehmen(index.row(), wert.toString());
  }

  // AllesNeu follows a replacement of every value (ZeichnenErwZurücksetzen); ZeileNeu follows a
  // single accepted cell.
  void AllesNeu() { Q_EMIT dataChanged(index(0, 0), index(options::kAnzahlGridZeilen - 1, 1)); }
  void ZeileNeu(int zeile) { Q_EMIT dataChanged(index(zeile, 0), index(zeile, 1)); }

 private:
  frmOptions& dialog_;
};

frmOptions::frmOptions(const app::Edition& edition, QWidget* eltern) : QDialog(eltern), edition_(edition) {
  setObjectName(QStringLiteral("frmOptions"));
  setModal(true);
  Form_Initialize();

  tbsOptions = Neu<QTabWidget>(this, "tbsOptions");
  // All seven tabs stay in sight: the dialog grows to the width of the tab strip.
  tbsOptions->setUsesScrollButtons(false);
  // Seven tabs, the same count tabTags_, Form_Load and tbsOptions_Click rely on for the picOptions
  // indices.
  for (int i = 0; i < 7; ++i) {
    // Each tab holds a container and the page inside it, so that a page can be hidden while
    // its tab stays.
    auto* halter = new QWidget;
    auto* rahmen = new QVBoxLayout(halter);
    picOptions[i] = Neu<QWidget>(halter, ("picOptions" + std::to_string(i)).c_str());
    rahmen->addWidget(picOptions[i]);
    tbsOptions->addTab(halter, QString());
  }
  auto mm = [](QWidget* eltern) { return new QLabel(QStringLiteral("mm"), eltern); };
  // Each label is registered with Beschriftung and gets its text only in SetStrings, so a change
  // of language is picked up at the next showing.
  auto beschriftet = [this](QWidget* eltern, int tag) {
    auto* l = new QLabel(eltern);
    Beschriftung(l, tag);
    return l;
  };

  // Tab 1: the simple drawing form.
  {
    QWidget* p = picOptions[0];
    txtZeichnenNotengrösse = Neu<QLineEdit>(p, "txtZeichnenNotengrösse");
    txtZeichnenVKleinGross = Neu<QLineEdit>(p, "txtZeichnenVKleinGross");
    txtZeichnenKopfdurchmesser = Neu<QLineEdit>(p, "txtZeichnenKopfdurchmesser");
    auto* g = new QGridLayout(p);
    g->addWidget(beschriftet(p, 835), 0, 0);
    g->addWidget(txtZeichnenNotengrösse, 0, 1);
    g->addWidget(mm(p), 0, 2);
    g->addWidget(beschriftet(p, 920), 1, 0);
    g->addWidget(txtZeichnenVKleinGross, 1, 1);
    g->addWidget(beschriftet(p, 802), 2, 0);
    g->addWidget(txtZeichnenKopfdurchmesser, 2, 1);
    g->addWidget(mm(p), 2, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    for (QLineEdit* feld : {txtZeichnenNotengrösse, txtZeichnenVKleinGross, txtZeichnenKopfdurchmesser}) {
      feld->setMaximumWidth(90);
      // Any edit of the three simple drawing boxes sets zeichnenGeändert, the flag that
      // ZeichnenAnwenden receives at Apply. The numbers themselves are read only then, by the
      // einfach step in cmdApply_Click.
      connect(feld, &QLineEdit::textChanged, this, [this, feld] {
        base::LogAufruf(S(feld->objectName()) + "_Change");
        zeichnenGeändert = hasChanged = true;
      });
    }
  }

  // Tab 2: the 29 measures in a grid.
  {
    QWidget* p = picOptions[1];
    dbGridOptionen = Neu<QTableView>(p, "dbGridOptionen");
    // The model reaches gridZeilen through the dialog, so it must exist before setModel and lives
    // as long as the dialog.
    gridModell_ = new OptionenGridModell(*this);
    dbGridOptionen->setModel(gridModell_);
    dbGridOptionen->horizontalHeader()->hide();
    dbGridOptionen->verticalHeader()->hide();
    dbGridOptionen->verticalHeader()->setDefaultSectionSize(dbGridOptionen->fontMetrics().height() + 8);
    dbGridOptionen->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing into a selected value cell start editing at once.
    dbGridOptionen->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    dbGridOptionen->setFixedSize(440, 250);
    txtOptionenTitel = Neu<QLabel>(p, "txtOptionenTitel");
    QFont fett = txtOptionenTitel->font();
    fett.setBold(true);
    txtOptionenTitel->setFont(fett);
    txtOptionenBeschreibung = Neu<QLabel>(p, "txtOptionenBeschreibung");
    txtOptionenBeschreibung->setWordWrap(true);
    txtOptionenBeschreibung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines of description plus a small margin; the fixed size makes long texts
    // wrap instead of growing the dialog.
    txtOptionenBeschreibung->setFixedSize(440, 3 * txtOptionenBeschreibung->fontMetrics().lineSpacing() + 4);
    auto* v = new QVBoxLayout(p);
    v->addWidget(dbGridOptionen);
    v->addWidget(txtOptionenTitel);
    v->addWidget(txtOptionenBeschreibung);
    v->addStretch();
    // Follows the current row, by keyboard or mouse, and shows that row's title and description.
    // An invalid index leaves the labels as they are.
    connect(dbGridOptionen->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& jetzt) {
              base::LogAufruf("dbGridOptionen_RowColChange");
              if (!jetzt.isValid()) return;
              txtOptionenTitel->setText(Q(gridZeilen[jetzt.row()].titel));
              txtOptionenBeschreibung->setText(Q(gridBeschreibungen[jetzt.row()]));
            });
  }

  // Tab 3: saving flags.
  {
    QWidget* p = picOptions[2];
    chkSpeichernBakKVL = Neu<QCheckBox>(p, "chkSpeichernBakKVL");
    chkSpeichernBakMID = Neu<QCheckBox>(p, "chkSpeichernBakMID");
    chkSpeichernZeichnungsOptionen = Neu<QCheckBox>(p, "chkSpeichernZeichnungsOptionen");
    chkSpeichernFigurLibrary = Neu<QCheckBox>(p, "chkSpeichernFigurLibrary");
    auto* v = new QVBoxLayout(p);
    // Member pointers pair each box with its bool in Opt, so one handler body serves all four.
    const std::pair<QCheckBox*, bool options::Optionen::*> kästchen[] = {
        {chkSpeichernBakKVL, &options::Optionen::speichern_backupkvl},
        {chkSpeichernBakMID, &options::Optionen::speichern_backupmid},
        {chkSpeichernZeichnungsOptionen, &options::Optionen::speichern_SaveZeichnenOptionenInKVL},
        {chkSpeichernFigurLibrary, &options::Optionen::speichern_SaveFigurLibInKVL}};
    for (auto [kasten, feld] : kästchen) {
      v->addWidget(kasten);
      // clicked comes only from the user, not from setChecked in SteuerelementeFüllen, so filling
      // the boxes marks nothing changed.
      connect(kasten, &QCheckBox::clicked, this, [this, kasten, feld](bool an) {
        base::LogAufruf(S(kasten->objectName()) + "_Click");
        Opt.*feld = an;
        hasChanged = true;
      });
    }
    Beschriftung(chkSpeichernBakKVL, 884);
    Beschriftung(chkSpeichernBakMID, 883);
    Beschriftung(chkSpeichernZeichnungsOptionen, 931);
    Beschriftung(chkSpeichernFigurLibrary, 783);
    // A setting of the program, not of the composition: it never marks a document changed.
    chkSpeichernWiederherstellung = Neu<QCheckBox>(p, "chkSpeichernWiederherstellung");
    v->addWidget(chkSpeichernWiederherstellung);
    connect(chkSpeichernWiederherstellung, &QCheckBox::clicked, this, [this](bool an) {
      base::LogAufruf("chkSpeichernWiederherstellung_Click");
      Opt.speichern_wiederherstellung = an;
    });
    Beschriftung(chkSpeichernWiederherstellung, 967);
    v->addStretch();
  }

  // Tab 4: the copyright line.
  {
    QWidget* p = picOptions[3];
    txtCopyrightBenutzer = Neu<QLineEdit>(p, "txtCopyrightBenutzer");
    cbCopyrightArt = Neu<QComboBox>(p, "cbCopyrightArt");
    cbCopyrightOrt = Neu<QComboBox>(p, "cbCopyrightOrt");
    cmdCopyrightSchriftart = Neu<QPushButton>(p, "cmdCopyrightSchriftart");
    Beschriftung(cmdCopyrightSchriftart, 870);
    txtCopyrightBeispiel = Neu<QTextEdit>(p, "txtCopyrightBeispiel");
    txtCopyrightBeispiel->setReadOnly(true);
    txtCopyrightBeispiel->setFixedHeight(90);
    auto* g = new QGridLayout(p);
    g->addWidget(beschriftet(p, 746), 0, 0);
    g->addWidget(txtCopyrightBenutzer, 0, 1);
    g->addWidget(beschriftet(p, 736), 1, 0);
    g->addWidget(cbCopyrightArt, 1, 1);
    g->addWidget(beschriftet(p, 852), 2, 0);
    g->addWidget(cbCopyrightOrt, 2, 1);
    g->addWidget(cmdCopyrightSchriftart, 3, 1, Qt::AlignLeft);
    g->addWidget(beschriftet(p, 744), 4, 0, Qt::AlignTop);
    g->addWidget(txtCopyrightBeispiel, 4, 1);
    g->setRowStretch(5, 1);
    // textChanged also fires when SteuerelementeFüllen sets the text. Form_Activate clears
    // hasChanged after filling, so a showing itself counts as no change.
    connect(txtCopyrightBenutzer, &QLineEdit::textChanged, this, [this](const QString& text) {
      base::LogAufruf("txtCopyrightBenutzer_Change");
      Opt.copyrightBenutzer = S(text);
      CopyrightBeispiel();
      hasChanged = true;
    });
    connect(cbCopyrightArt, qOverload<int>(&QComboBox::activated), this, [this](int index) {
      base::LogAufruf("cbCopyrightArt_Click");
      Opt.copyright_art = static_cast<int16_t>(index);
      CopyrightBeispiel();
      hasChanged = true;
    });
    connect(cbCopyrightOrt, qOverload<int>(&QComboBox::activated), this, [this](int index) {
      base::LogAufruf("cbCopyrightOrt_Click");
      Opt.copyright_ort = static_cast<int16_t>(index);
      CopyrightBeispiel();
      hasChanged = true;
    });
    connect(cmdCopyrightSchriftart, &QPushButton::clicked, this, [this] { cmdCopyrightSchriftart_Click(); });
  }

  // Tab 5: instruments and their pitches.
  {
    QWidget* p = picOptions[4];
    auto* fraInstrumente = Neu<QGroupBox>(p, "fraInstrumente");
    Beschriftung(fraInstrumente, 798);
    lbMidiInstrumente = Neu<QListWidget>(fraInstrumente, "lbMidiInstrumente");
    txtMidiInstrument = Neu<QLineEdit>(fraInstrumente, "txtMidiInstrument");
    txtMidiInstrument->setReadOnly(true);
    cbMidiChannel = Neu<QComboBox>(fraInstrumente, "cbMidiChannel");
    txtMidiInstrumentnr = Neu<QLineEdit>(fraInstrumente, "txtMidiInstrumentnr");
    cbMidiAnzahlSeiten = Neu<QComboBox>(fraInstrumente, "cbMidiAnzahlSeiten");
    auto* fraTonhöhen = Neu<QGroupBox>(fraInstrumente, "fraTonhöhen");
    Beschriftung(fraTonhöhen, 909);
    lbMidiTonhöhen = Neu<QListWidget>(fraTonhöhen, "lbMidiTonhöhen");
    txtMidiTonhöheText = Neu<QLineEdit>(fraTonhöhen, "txtMidiTonhöheText");
    txtMidiTonhöhe = Neu<QLineEdit>(fraTonhöhen, "txtMidiTonhöhe");
    cbMidiTonhöheArt = Neu<QComboBox>(fraTonhöhen, "cbMidiTonhöheArt");
    cbMidiTonhöheOrt = Neu<QComboBox>(fraTonhöhen, "cbMidiTonhöheOrt");
    lbMidiInstrumente->setFixedWidth(150);
    lbMidiTonhöhen->setFixedSize(120, 90);

    auto* t = new QGridLayout(fraTonhöhen);
    t->addWidget(lbMidiTonhöhen, 0, 0, 4, 1);
    t->addWidget(beschriftet(fraTonhöhen, 905), 0, 1);
    t->addWidget(txtMidiTonhöheText, 0, 2);
    t->addWidget(beschriftet(fraTonhöhen, 908), 1, 1);
    t->addWidget(txtMidiTonhöhe, 1, 2);
    t->addWidget(beschriftet(fraTonhöhen, 836), 2, 1);
    t->addWidget(cbMidiTonhöheArt, 2, 2);
    t->addWidget(beschriftet(fraTonhöhen, 855), 3, 1);
    t->addWidget(cbMidiTonhöheOrt, 3, 2);

    auto* g = new QGridLayout(fraInstrumente);
    g->addWidget(lbMidiInstrumente, 0, 0, 5, 1);
    g->addWidget(beschriftet(fraInstrumente, 799), 0, 1);
    g->addWidget(txtMidiInstrument, 0, 2);
    g->addWidget(beschriftet(fraInstrumente, 818), 1, 1);
    g->addWidget(cbMidiChannel, 1, 2);
    g->addWidget(beschriftet(fraInstrumente, 800), 2, 1);
    g->addWidget(txtMidiInstrumentnr, 2, 2);
    g->addWidget(beschriftet(fraInstrumente, 735), 3, 1);
    g->addWidget(cbMidiAnzahlSeiten, 3, 2);
    g->addWidget(fraTonhöhen, 4, 1, 1, 2);
    auto* v = new QVBoxLayout(p);
    v->addWidget(fraInstrumente);

    // InstrumenteAuflisten selects its row under a signal blocker, so the callers of that function
    // run lbMidiInstrumente_Click themselves.
    connect(lbMidiInstrumente, &QListWidget::currentRowChanged, this, [this] { lbMidiInstrumente_Click(); });
    connect(cbMidiAnzahlSeiten, qOverload<int>(&QComboBox::activated), this, [this] { cbMidiAnzahlSeiten_Click(); });
    connect(lbMidiTonhöhen, &QListWidget::currentRowChanged, this, [this] { lbMidiTonhöhen_Click(); });
    // Writes the channel row (0..15 for channels 1..16) to the instrument selected at that moment.
    // With no instrument row, only hasChanged is set.
    connect(cbMidiChannel, qOverload<int>(&QComboBox::activated), this, [this](int index) {
      base::LogAufruf("cbMidiChannel_Click");
      if (auto* in = AktuellesInstrument()) in->channel = static_cast<int16_t>(index);
      hasChanged = true;
    });
  }

  // Tab 6: rolls, crescendo, MIDI export.
  {
    QWidget* p = picOptions[5];
    auto* fraRollen = Neu<QGroupBox>(p, "fraRollen");
    Beschriftung(fraRollen, 886);
    auto* erklärung = beschriftet(fraRollen, 849);
    erklärung->setWordWrap(true);
    txtMidiErsteNote = Neu<QLineEdit>(fraRollen, "txtMidiErsteNote");
    txtMidiLetzteNote = Neu<QLineEdit>(fraRollen, "txtMidiLetzteNote");
    for (QLineEdit* feld : {txtMidiErsteNote, txtMidiLetzteNote}) feld->setMaximumWidth(70);
    auto* r = new QGridLayout(fraRollen);
    r->addWidget(erklärung, 0, 0, 1, 3);
    r->addWidget(beschriftet(fraRollen, 780), 1, 0);
    r->addWidget(txtMidiErsteNote, 1, 1);
    r->addWidget(beschriftet(fraRollen, 794), 1, 2);
    r->addWidget(beschriftet(fraRollen, 805), 2, 0);
    r->addWidget(txtMidiLetzteNote, 2, 1);
    r->addWidget(beschriftet(fraRollen, 794), 2, 2);
    r->setColumnStretch(2, 1);

    cbMidiCrescArt = Neu<QComboBox>(p, "cbMidiCrescArt");
    chkMidiInDateiSpeichern = Neu<QCheckBox>(p, "chkMidiInDateiSpeichern");
    Beschriftung(chkMidiInDateiSpeichern, 820);
    // Disabled: it only shows midi_savemidioptinkvl, and no handler writes the box back.
    chkMidiInDateiSpeichern->setEnabled(false);
    auto* fraExport = Neu<QGroupBox>(p, "fraMidiExport");
    Beschriftung(fraExport, 819);
    txtMidiVorlaufZeit = Neu<QLineEdit>(fraExport, "txtMidiVorlaufZeit");
    txtMidiVorlaufZeit->setMaximumWidth(70);
    auto* e = new QHBoxLayout(fraExport);
    e->addWidget(beschriftet(fraExport, 923));
    e->addWidget(txtMidiVorlaufZeit);
    e->addWidget(beschriftet(fraExport, 795));
    e->addStretch();

    auto* cresc = new QHBoxLayout;
    cresc->addWidget(beschriftet(p, 759));
    cresc->addWidget(cbMidiCrescArt);
    cresc->addStretch();
    auto* v = new QVBoxLayout(p);
    v->addWidget(fraRollen);
    v->addLayout(cresc);
    v->addWidget(chkMidiInDateiSpeichern);
    v->addWidget(fraExport);
    v->addStretch();

    // Checked on every keystroke. When CheckIntValue refuses the text against 1..100, the focus
    // goes back to the box and the option keeps its old value.
    connect(txtMidiErsteNote, &QLineEdit::textChanged, this, [this] {
      base::LogAufruf("txtMidiErsteNote_Change");
      ÄnderungPrüfen(txtMidiErsteNote, 1, 100, Opt.midi_rollenerstenote);
    });
    connect(txtMidiLetzteNote, &QLineEdit::textChanged, this, [this] {
      base::LogAufruf("txtMidiLetzteNote_Change");
      ÄnderungPrüfen(txtMidiLetzteNote, 1, 100, Opt.midi_rollenletztenote);
    });
    // "Linear" is the only kind, so the list cannot be typed into.
    connect(cbMidiCrescArt, qOverload<int>(&QComboBox::activated), this, [this](int index) {
      base::LogAufruf("cbMidiCrescArt_Change");
      Opt.midiCrescArt = static_cast<int16_t>(index);
      hasChanged = true;
    });
  }

  // Tab 7: volumes of the dynamics and the accent factor.
  {
    QWidget* p = picOptions[6];
    auto* fraDynamik = Neu<QGroupBox>(p, "fraDynamik");
    Beschriftung(fraDynamik, 773);
    lbMidiDynamik = Neu<QListWidget>(fraDynamik, "lbMidiDynamik");
    lbMidiDynamik->setFixedSize(80, 130);
    txtMidiLautstärke = Neu<QLineEdit>(fraDynamik, "txtMidiLautstärke");
    txtMidiBetonung = Neu<QLineEdit>(fraDynamik, "txtMidiBetonung");
    for (QLineEdit* feld : {txtMidiLautstärke, txtMidiBetonung}) feld->setMaximumWidth(70);
    auto* hinweis1 = beschriftet(fraDynamik, 701);
    auto* hinweis2 = beschriftet(fraDynamik, 702);
    hinweis1->setWordWrap(true);
    hinweis2->setWordWrap(true);
    auto* g = new QGridLayout(fraDynamik);
    g->addWidget(lbMidiDynamik, 0, 0, 6, 1);
    g->addWidget(beschriftet(fraDynamik, 804), 0, 1, 1, 2);
    g->addWidget(txtMidiLautstärke, 1, 1);
    g->addWidget(beschriftet(fraDynamik, 793), 1, 2);
    g->addWidget(hinweis1, 2, 1, 1, 2);
    g->addWidget(beschriftet(fraDynamik, 749), 3, 1, 1, 2);
    g->addWidget(txtMidiBetonung, 4, 1);
    g->addWidget(beschriftet(fraDynamik, 793), 4, 2);
    g->addWidget(hinweis2, 5, 1, 1, 2);
    g->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(p);
    v->addWidget(fraDynamik);
    v->addStretch();

    connect(lbMidiDynamik, &QListWidget::currentRowChanged, this, [this] { lbMidiDynamik_Click(); });
    // The volume belongs to the dynamic row selected at that moment. With no valid row the check
    // still runs, but on a local value, and nothing is stored.
    connect(txtMidiLautstärke, &QLineEdit::textChanged, this, [this] {
      base::LogAufruf("txtMidiLautstärke_Change");
      const int d = lbMidiDynamik->currentRow();
      float wert = d >= 0 && d < options::kAnzahlDynamiken ? Opt.midi_dynamiklautstärke[d] : 0;
      ÄnderungPrüfen(txtMidiLautstärke, 1, 100, wert);
      if (d >= 0 && d < options::kAnzahlDynamiken) Opt.midi_dynamiklautstärke[d] = wert;
    });
    connect(txtMidiBetonung, &QLineEdit::textChanged, this, [this] {
      base::LogAufruf("txtMidiBetonung_Change");
      // The accent factor allows a wider range, 1..500, checked the same way.
      ÄnderungPrüfen(txtMidiBetonung, 1, 500, Opt.midi_dynamikbetont);
    });
  }

  // The buttons below the tabs.
  cmdZurücksetzen = Neu<QPushButton>(this, "cmdZurücksetzen");
  cmdStandard = Neu<QPushButton>(this, "cmdStandard");
  cmdOK = Neu<QPushButton>(this, "cmdOK");
  // Enter in any box triggers OK; cmdOK_Click then takes the open box first.
  cmdOK->setDefault(true);
  cmdCancel = Neu<QPushButton>(this, "cmdCancel");
  cmdApply = Neu<QPushButton>(this, "cmdApply");
  // Apply stays disabled and has no handler of its own; cmdApply_Click runs only from OK.
  cmdApply->setEnabled(false);
  Beschriftung(cmdZurücksetzen, 934);
  Beschriftung(cmdStandard, 888);
  Beschriftung(cmdOK, 847);
  Beschriftung(cmdCancel, 723);
  Beschriftung(cmdApply, 912);
  auto* knöpfe = new QHBoxLayout;
  knöpfe->addWidget(cmdZurücksetzen);
  knöpfe->addWidget(cmdStandard);
  knöpfe->addStretch();
  knöpfe->addWidget(cmdOK);
  knöpfe->addWidget(cmdCancel);
  knöpfe->addWidget(cmdApply);
  auto* haupt = new QVBoxLayout(this);
  haupt->addWidget(tbsOptions);
  haupt->addLayout(knöpfe);
  // The dialog takes its layout's size hint and cannot be resized, so its width follows the tab
  // strip.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdZurücksetzen, &QPushButton::clicked, this, [this] { cmdZurücksetzen_Click(); });
  connect(cmdStandard, &QPushButton::clicked, this, [this] { cmdStandard_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Every change of tab, by mouse or by NächsterTab, passes through tbsOptions_Click, which
  // enables only the page shown.
  connect(tbsOptions, &QTabWidget::currentChanged, this, [this](int tab) { tbsOptions_Click(tab); });

  // The dialog sees key presses before its controls (tab switching with Ctrl+Tab), and the
  // boxes that act on getting or leaving the focus report it here.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // Only the children that exist at this point get the filter. A grid editor or the
  // drawing-options dialog made later is not filtered.
  SetStrings();
  // The index is already 0, so this enables the first page at once and focuses its size box before
  // the dialog is shown.
  tbsOptions_Click(0);
}

void frmOptions::Form_Initialize() { base::LogAufruf("Form_Initialize"); }

// Only records the pair; the control shows no caption until SetStrings runs.
void frmOptions::Beschriftung(QObject* control, int tag) { tags_.emplace_back(control, tag); }

// Runs at construction and on each showing, so all registered captions follow the current
// language.
void frmOptions::SetStrings() {
  base::LogAufruf("SetStrings", "frmOptions");
  setWindowTitle(T(850));
  for (int i = 0; i < 7; ++i) {
    tbsOptions->setTabText(i, T(tabTags_[i]));
    tbsOptions->setTabToolTip(i, T(tabTags_[i]));
  }
  // The text goes to a label, a button or a group box by its kind; a registered control of any
  // other kind gets none.
  for (auto [control, tag] : tags_) {
    if (auto* l = qobject_cast<QLabel*>(control))
      l->setText(T(tag));
    else if (auto* k = qobject_cast<QAbstractButton*>(control))
      k->setText(T(tag));
    else if (auto* r = qobject_cast<QGroupBox*>(control))
      r->setTitle(T(tag));
  }
}

void frmOptions::ListenFüllen() {
  {
    const QSignalBlocker sperre(cbMidiChannel);
    // The number lists do not depend on the language, so they are filled once, on the first call.
    // The blockers keep that first fill from reporting an index change.
    if (cbMidiChannel->count() == 0)
      for (int i = 1; i <= 16; ++i) cbMidiChannel->addItem(QString::number(i));
  }
  {
    const QSignalBlocker sperre(cbMidiAnzahlSeiten);
    // Rows for 1, 2 and 4. options::AnzahlSeitenEintrag maps an instrument's pitch count to one of
    // these rows.
    if (cbMidiAnzahlSeiten->count() == 0)
      for (const char* n : {"1", "2", "4"}) cbMidiAnzahlSeiten->addItem(QString::fromLatin1(n));
  }
  // Texts of the table: filled again in the current language, selections kept.
  ListeFüllen(cbMidiTonhöheArt, {830, 803, 846, 892});
  ListeFüllen(cbMidiTonhöheOrt, {707, 910, 738, 918, 708});
  ListeFüllen(cbCopyrightArt, {754, 726, 854, 853, 845});
  ListeFüllen(cbCopyrightOrt, {840, 841, 842, 915, 916, 917});
  ListeFüllen(cbMidiCrescArt, {806});
}

// Form_Load runs only on the first showing, Form_Activate on every showing.
void frmOptions::Anzeigen() {
  if (!geladen_) Form_Load();
  Form_Activate();
}

void frmOptions::Form_Load() {
  base::LogAufruf("Form_Load");
  geladen_ = true;
  // The grid has a fixed width of 440, so each column gets 0.9 × 440 / 2 = 198 pixels.
  dbGridOptionen->setColumnWidth(0, static_cast<int>(0.9 * dbGridOptionen->width() / 2));
  dbGridOptionen->setColumnWidth(1, static_cast<int>(0.9 * dbGridOptionen->width() / 2));
  // The snapshot for Zurücksetzen is taken once, at the first showing, and is not renewed by later
  // showings.
  optionenBeimLaden = Opt;
  zeichnenGeändert = zeichnenErwGeändert = false;
  {
    const QSignalBlocker sperre(lbMidiDynamik);
    lbMidiDynamik->clear();
    // The names of the dynamics are listed once; Form_Activate does not list them again.
    for (const auto& name : Opt.dynamikNamen) lbMidiDynamik->addItem(Q(name));
  }
  ListenFüllen();
  InstrumenteAuflisten();
  // The player cannot save, the viewer neither save nor play: their pages stay empty.
  if (!edition_.kannBearbeiten) picOptions[2]->hide();
  if (!edition_.hatMidi)
    for (int i : {4, 5, 6}) picOptions[i]->hide();
  // The first instrument and the first dynamic, with their selection handling.
  lbMidiInstrumente_Click();
  {
    const QSignalBlocker sperre(lbMidiDynamik);
    // Row 0 is selected under the blocker and the handler is then called directly, so the volume
    // box is filled once.
    lbMidiDynamik->setCurrentRow(0);
  }
  lbMidiDynamik_Click();
  // Selects the value cell of the first measure. Its title and description are set again in
  // Form_Activate, after the texts are loaded.
  dbGridOptionen->setCurrentIndex(gridModell_->index(0, 1));
}

void frmOptions::InstrumenteAuflisten() {
  // The row is read before clear() so the same instrument stays selected, clamped when the list
  // got shorter: row 7 with 5 instruments becomes row 4, and -1 becomes row 0.
  const int zeile = lbMidiInstrumente->currentRow();
  {
    const QSignalBlocker sperre(lbMidiInstrumente);
    lbMidiInstrumente->clear();
    // The stored count is clamped to the array size, so the loop never reads past instrumente.
    const int anzahl = std::clamp<int>(Opt.midi_anzinstrumente, 0, options::kAnzahlInstrumente);
    for (int j = 0; j < anzahl; ++j) lbMidiInstrumente->addItem(Q(Opt.instrumente[j].name));
    if (anzahl > 0) lbMidiInstrumente->setCurrentRow(std::clamp(zeile, 0, anzahl - 1));
  }
}

void frmOptions::Form_Activate() {
  base::LogAufruf("Form_Activate");
  SetStrings();
  ListenFüllen();
  for (int r = 0; r < options::kAnzahlGridZeilen; ++r) {
    gridZeilen[r].titel = texts::GetText(options::kGridTitelText + r);
    gridBeschreibungen[r] = texts::GetText(options::kGridBeschreibungText + r);
  }
  // The titles and descriptions were just loaded in the current language, so the labels under the
  // grid are set again for the current row.
  if (const QModelIndex i = dbGridOptionen->currentIndex(); i.isValid()) {
    txtOptionenTitel->setText(Q(gridZeilen[i.row()].titel));
    txtOptionenBeschreibung->setText(Q(gridBeschreibungen[i.row()]));
  }
  txtCopyrightBenutzer->setReadOnly(false);
  // A box left open at an earlier showing is forgotten; its pending edit is not taken.
  offenesFeld_ = nullptr;
  SteuerelementeFüllen();
  ZeichnenZurücksetzen();
  ZeichnenErwZurücksetzen();
  // Filling the boxes fires their textChanged handlers, which set these flags. Clearing them last
  // makes a fresh showing count as unchanged.
  zeichnenGeändert = zeichnenErwGeändert = hasChanged = false;
}

void frmOptions::SetzeText(QLineEdit* feld, const std::string& text) { feld->setText(Q(text)); }

void frmOptions::SteuerelementeFüllen() {
  cbCopyrightArt->setCurrentIndex(Opt.copyright_art);
  cbCopyrightOrt->setCurrentIndex(Opt.copyright_ort);
  // Called here as well, because setting a user text equal to the current one sends no textChanged
  // and so no update of the sample.
  CopyrightBeispiel();
  SetzeText(txtCopyrightBenutzer, Opt.copyrightBenutzer);

  SetzeText(txtMidiBetonung, base::ZahlText(Opt.midi_dynamikbetont));
  SetzeText(txtMidiErsteNote, base::ZahlText(Opt.midi_rollenerstenote));
  SetzeText(txtMidiLetzteNote, base::ZahlText(Opt.midi_rollenletztenote));
  SetzeText(txtMidiVorlaufZeit, base::ZahlText(Opt.midi_vorlaufzeit));
  cbMidiCrescArt->setCurrentIndex(Opt.midiCrescArt);
  chkMidiInDateiSpeichern->setChecked(Opt.midi_savemidioptinkvl);
  chkSpeichernBakMID->setChecked(Opt.speichern_backupmid);
  chkSpeichernBakKVL->setChecked(Opt.speichern_backupkvl);
  chkSpeichernFigurLibrary->setChecked(Opt.speichern_SaveFigurLibInKVL);
  chkSpeichernZeichnungsOptionen->setChecked(Opt.speichern_SaveZeichnenOptionenInKVL);
  chkSpeichernWiederherstellung->setChecked(Opt.speichern_wiederherstellung);

  // The instrument page and the volume box show this working copy, not the record of an
  // earlier showing (their focus-out handling would write those values back).
  InstrumenteAuflisten();
  // The instrument handler also refills the pitch list and the pitch boxes for that instrument.
  lbMidiInstrumente_Click();
  lbMidiDynamik_Click();
}

// ---- Zeichnen and Zeichnen erweitert ----

void frmOptions::ZeichnenZurücksetzen() {
  // Shows the simple measures derived from Opt. The textChanged this sends sets zeichnenGeändert,
  // and every caller clears that flag afterwards.
  base::LogAufruf("ZeichnenZurücksetzen");
  const options::ZeichnenEinfach e = options::ZeichnenEinfachAus(Opt);
  txtZeichnenNotengrösse->setText(Zahl(e.notengrösse));
  txtZeichnenKopfdurchmesser->setText(Zahl(e.kopfdurchmesser));
  txtZeichnenVKleinGross->setText(Zahl(e.verhältnis));
}

void frmOptions::ZeichnenErwZurücksetzen() {
  base::LogAufruf("ZeichnenErwZurücksetzen");
  const options::GridWerte werte = options::GridWerteAus(Opt);
  // Takes a value for each grid row from Opt, then tells the view that all cells changed.
  for (int r = 0; r < options::kAnzahlGridZeilen; ++r) gridZeilen[r].wert = werte[r];
  gridModell_->AllesNeu();
}

// Releases a button of this dialog only, and only once the event loop has delivered the press that
// is still pending.
void frmOptions::KnopfLoslassen(QWidget* ziel) {
  // The press that took the focus reaches the button only after the message: it must not
  // stay pressed.
  if (auto* knopf = qobject_cast<QAbstractButton*>(ziel); knopf && isAncestorOf(knopf))
    QTimer::singleShot(0, knopf, [knopf] { knopf->setDown(false); });
}

// Two modes: while editing, the text must pass CheckDoubleValue for 0..999, so 250 is taken and
// 1000 refused. At Apply, with ohneBereichsprüfung, any number that ZahlOderMeldung accepts is
// taken.
bool frmOptions::GridZelleÜbernehmen(int zeile, const QString& text, bool ohneBereichsprüfung) {
  base::LogAufruf("dbGridOptionen_BeforeColUpdate", 1);
  if (zeile < 0 || zeile >= options::kAnzahlGridZeilen) return false;
  // Read first, because setFocus below moves the focus away from the button the user was heading
  // for.
  QWidget* ziel = QApplication::focusWidget();
  const std::string t = S(text);
  const std::optional<float> wert =
      ohneBereichsprüfung
          ? options::ZahlOderMeldung(t)
          : (texts::CheckDoubleValue(t, 0, 999) ? std::optional<float>(*base::TextZuZahl(t)) : std::nullopt);
  if (!wert) {
    // On refusal the button is released and the focus goes back to the grid; the row keeps its old
    // value.
    KnopfLoslassen(ziel);
    dbGridOptionen->setFocus();
    return false;
  }
  gridZeilen[zeile].wert = *wert;
  gridModell_->ZeileNeu(zeile);
  base::LogAufruf("dbGridOptionen_AfterColUpdate", 1);
  // An accepted cell sets zeichnenErwGeändert, which tells ZeichnenAnwenden at Apply to use the
  // grid values.
  zeichnenErwGeändert = hasChanged = true;
  return true;
}

// ---- Copyright-Info ----

void frmOptions::CopyrightBeispiel() {
  base::LogAufruf("CopyrightBeispiel");
  QFont schrift(Q(Opt.copyright_fontname));
  // A stored size of 0 or less keeps the font's default size.
  if (Opt.copyright_fontsize > 0) schrift.setPointSize(Opt.copyright_fontsize);
  schrift.setBold(Opt.copyright_fontbold);
  schrift.setItalic(Opt.copyright_fontitalic);
  txtCopyrightBeispiel->setFont(schrift);
  // The line of the form chosen in the list.
  options::Optionen zeile = Opt;
  zeile.copyright_art = static_cast<int16_t>(cbCopyrightArt->currentIndex());
  options::CopyrightTextBerechnen(zeile);
  Opt.copyrightText = zeile.copyrightText;
  txtCopyrightBeispiel->setPlainText(Q(Opt.copyrightText));
}

void frmOptions::cmdCopyrightSchriftart_Click() {
  base::LogAufruf("cmdCopyrightSchriftart_Click");
  QFont vorgabe(Q(Opt.copyright_fontname));
  if (Opt.copyright_fontsize > 0) vorgabe.setPointSize(Opt.copyright_fontsize);
  vorgabe.setBold(Opt.copyright_fontbold);
  vorgabe.setItalic(Opt.copyright_fontitalic);
  std::optional<QFont> gewählt;
  // When schriftWählen is set it is asked instead of the font dialog, with the same default font.
  if (schriftWählen) {
    gewählt = schriftWählen(vorgabe);
  } else {
    bool ok = false;
    QString titel = T(870);
    while (titel.endsWith(QLatin1Char('.'))) titel.chop(1);
    const QFont f = QFontDialog::getFont(&ok, vorgabe, this, titel, QFontDialog::ScalableFonts);
    if (ok) gewählt = f;
  }
  // A choice whose family is empty or a single space is not taken.
  if (gewählt && !gewählt->family().isEmpty() && gewählt->family() != QStringLiteral(" ")) {
    bool zuKlein = false;
    const int16_t grösse = options::CopyrightSchriftgrösse(gewählt->pointSizeF(), zuKlein);
    if (zuKlein) texts::Meldung(869);
    Opt.copyright_fontsize = grösse;
    Opt.copyright_fontname = S(gewählt->family());
    Opt.copyright_fontbold = gewählt->bold();
    Opt.copyright_fontitalic = gewählt->italic();
    CopyrightBeispiel();
  }
  hasChanged = true;
}

// ---- Midi (1) ----

int frmOptions::Instrument() const { return lbMidiInstrumente->currentRow(); }

// Points into Opt.instrumente for the selected row. With no row (-1) or a row past the array it
// gives nullptr, and callers then skip their write.
options::Instrument* frmOptions::AktuellesInstrument() {
  const int i = Instrument();
  return i >= 0 && i < options::kAnzahlInstrumente ? &Opt.instrumente[i] : nullptr;
}

void frmOptions::lbMidiInstrumente_Click() {
  base::LogAufruf("lbMidiInstrumente_Click");
  const options::Instrument* in = AktuellesInstrument();
  if (!in) return;
  txtMidiInstrument->setText(Q(in->name));
  txtMidiInstrumentnr->setText(QString::number(in->nr));
  cbMidiChannel->setCurrentIndex(in->channel);
  // A pitch count with no matching row (-1) leaves the list on the row it had.
  if (const int eintrag = options::AnzahlSeitenEintrag(in->anzahltonhöhen); eintrag >= 0)
    cbMidiAnzahlSeiten->setCurrentIndex(eintrag);
  // Rebuilds the pitch list for this instrument, which also fills the pitch boxes.
  cbMidiAnzahlSeiten_Click();
}

void frmOptions::cbMidiAnzahlSeiten_Click() {
  base::LogAufruf("cbMidiAnzahlSeiten_Click");
  {
    // The old entries go first. An instrument with no list, or no count row, leaves the pitch list
    // empty.
    const QSignalBlocker sperre(lbMidiTonhöhen);
    lbMidiTonhöhen->clear();
  }
  options::Instrument* in = AktuellesInstrument();
  const int eintrag = cbMidiAnzahlSeiten->currentIndex();
  if (in && eintrag >= 0) {
    const std::vector<int> liste = options::TonhöhenAuflisten(*in, eintrag);
    {
      const QSignalBlocker sperre(lbMidiTonhöhen);
      // The slots run from -2 to 2, so +2 turns them into indices 0..4 of the pitch arrays.
      for (int slot : liste) lbMidiTonhöhen->addItem(Q(in->textprotonhöhe[slot + 2]));
    }
    // Unblocked on purpose: selecting row 0 runs lbMidiTonhöhen_Click, which fills the pitch
    // boxes. An empty list selects nothing.
    lbMidiTonhöhen->setCurrentRow(0);
  }
  // Also set when only an instrument was selected; Form_Activate clears the flag after its own
  // calls.
  hasChanged = true;
}

// Maps the pitch list's current row to a slot for the instrument's pitch count. An instrument
// index outside the array gives slot 0.
int frmOptions::GetTonhöhenIndex(int instrument) {
  base::LogAufruf("GetTonhöhenIndex", instrument);
  if (instrument < 0 || instrument >= options::kAnzahlInstrumente) return 0;
  return options::TonhöhenSlot(Opt.instrumente[instrument].anzahltonhöhen, lbMidiTonhöhen->currentRow());
}

void frmOptions::lbMidiTonhöhen_Click() {
  base::LogAufruf("lbMidiTonhöhen_Click");
  const options::Instrument* in = AktuellesInstrument();
  if (!in || lbMidiTonhöhen->currentRow() < 0) return;
  // Slot -2..2 plus 2 gives the array index 0..4 for the four arrays read below.
  const int k = GetTonhöhenIndex(Instrument()) + 2;
  txtMidiTonhöheText->setText(Q(in->textprotonhöhe[k]));
  txtMidiTonhöhe->setText(QString::number(in->tonhöhe[k]));
  cbMidiTonhöheArt->setCurrentIndex(in->artprotonhöhe[k]);
  cbMidiTonhöheOrt->setCurrentIndex(in->ortprotonhöhe[k]);
}

// These six controls take their value only when the focus leaves them, in FokusVerlassen; all
// other controls write on each change.
bool frmOptions::NimmtWertBeimVerlassen(const QWidget* control) const {
  return control == txtMidiInstrumentnr || control == txtMidiVorlaufZeit || control == txtMidiTonhöhe ||
         control == txtMidiTonhöheText || control == cbMidiTonhöheArt || control == cbMidiTonhöheOrt;
}

void frmOptions::FokusErhalten(QWidget* control) {
  // An entered box is kept as the open one, so OK can take its value even without a focus change.
  if (NimmtWertBeimVerlassen(control)) offenesFeld_ = control;
  if (control == txtMidiTonhöheText || control == txtMidiTonhöhe || control == cbMidiTonhöheArt ||
      control == cbMidiTonhöheOrt) {
    base::LogAufruf(S(control->objectName()) + "_GotFocus");
    // The instrument and slot are fixed on entry, so that on leaving the value goes to the pitch
    // that was on display.
    tonhöheInstrument = static_cast<int16_t>(Instrument());
    tonhöheSlot = static_cast<int16_t>(GetTonhöhenIndex(tonhöheInstrument));
  } else if (control == txtZeichnenNotengrösse || control == txtZeichnenKopfdurchmesser ||
             control == txtZeichnenVKleinGross) {
    base::LogAufruf(S(control->objectName()) + "_GotFocus");
    auto* feld = static_cast<QLineEdit*>(control);
    // Deferred so that selecting all text happens after the focus change has placed the cursor.
    QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    // Merely entering this box counts as a change, which is why showEvent puts the first focus on
    // the tab strip.
    if (control == txtZeichnenNotengrösse) hasChanged = true;
  }
}

// Returns false when a number was refused. prüfe then keeps that box as the open one and puts the
// focus back into it.
bool frmOptions::FokusVerlassen(QWidget* control) {
  auto prüfe = [this](QLineEdit* feld, bool ok) {
    if (!ok) {
      offenesFeld_ = feld;
      feld->setFocus();
    }
    return ok;
  };
  // Cleared first, so a box that passes no longer counts as open; a refused box is set again by
  // prüfe.
  if (NimmtWertBeimVerlassen(control)) offenesFeld_ = nullptr;
  // Pitch edits are dropped when the remembered instrument is outside the array or the slot is
  // outside -2..2.
  const bool tonhöheGemerkt = tonhöheInstrument >= 0 && tonhöheInstrument < options::kAnzahlInstrumente &&
                              tonhöheSlot >= -2 && tonhöheSlot <= 2;
  options::Instrument* gemerkt = tonhöheGemerkt ? &Opt.instrumente[tonhöheInstrument] : nullptr;
  const int k = tonhöheSlot + 2;

  if (control == txtMidiInstrumentnr) {
    base::LogAufruf("txtMidiInstrumentnr_LostFocus");
    const std::string text = S(txtMidiInstrumentnr->text());
    if (!prüfe(txtMidiInstrumentnr, texts::CheckIntValue(text, 0, 127))) return false;
    // The accepted text is rounded into int16_t and stored as the instrument number of the
    // selected row.
    if (auto* in = AktuellesInstrument()) in->nr = base::RundeZu<int16_t>(*base::TextZuZahl(text));
  } else if (control == txtMidiVorlaufZeit) {
    base::LogAufruf("txtMidiVorlaufZeit_LostFocus");
    const std::string text = S(txtMidiVorlaufZeit->text());
    if (!prüfe(txtMidiVorlaufZeit, texts::CheckDoubleValue(text, 0, 100))) return false;
    Opt.midi_vorlaufzeit = static_cast<float>(*base::TextZuZahl(text));
  } else if (control == txtMidiTonhöhe) {
    base::LogAufruf("txtMidiTonhöhe_LostFocus");
    const std::string text = S(txtMidiTonhöhe->text());
    if (!prüfe(txtMidiTonhöhe, texts::CheckIntValue(text, 0, 127))) return false;
    if (gemerkt) gemerkt->tonhöhe[k] = base::RundeZu<int16_t>(*base::TextZuZahl(text));
  } else if (control == txtMidiTonhöheText) {
    base::LogAufruf("txtMidiTonhöheText_LostFocus");
    if (gemerkt) gemerkt->textprotonhöhe[k] = S(txtMidiTonhöheText->text());
    // The pitch list shows these texts, so it is rebuilt once a text is stored.
    cbMidiAnzahlSeiten_Click();
  } else if (control == cbMidiTonhöheArt) {
    base::LogAufruf("cbMidiTonhöheArt_LostFocus");
    // A list with no choice (-1) stores nothing.
    if (gemerkt && cbMidiTonhöheArt->currentIndex() >= 0)
      gemerkt->artprotonhöhe[k] = static_cast<int16_t>(cbMidiTonhöheArt->currentIndex());
  } else if (control == cbMidiTonhöheOrt) {
    base::LogAufruf("cbMidiTonhöheOrt_LostFocus");
    if (gemerkt && cbMidiTonhöheOrt->currentIndex() >= 0)
      gemerkt->ortprotonhöhe[k] = static_cast<int16_t>(cbMidiTonhöheOrt->currentIndex());
  }
  return true;
}

// ---- Midi (2) and (3) ----

void frmOptions::ÄnderungPrüfen(QLineEdit* feld, int16_t min, int16_t max, float& ziel) {
  // The text is checked as an integer in min..max even though ziel is a float. A refused text puts
  // the focus back into the box and leaves ziel and hasChanged as they were.
  const std::string text = S(feld->text());
  if (!texts::CheckIntValue(text, min, max)) {
    feld->setFocus();
    return;
  }
  ziel = static_cast<float>(*base::TextZuZahl(text));
  hasChanged = true;
}

void frmOptions::lbMidiDynamik_Click() {
  base::LogAufruf("lbMidiDynamik_Click");
  const int d = lbMidiDynamik->currentRow();
  if (d < 0 || d >= options::kAnzahlDynamiken) return;
  // Setting the text fires the volume box's handler, which stores the same value back into the
  // same row.
  txtMidiLautstärke->setText(Zahl(Opt.midi_dynamiklautstärke[d]));
}

// ---- tabs and keys ----

void frmOptions::tbsOptions_Click(int tab) {
  base::LogAufruf("tbsOptions_Click");
  if (tbsOptions->currentIndex() != tab) {
    tbsOptions->setCurrentIndex(tab);  // comes back here through currentChanged
    return;
  }
  // Only the page of the current tab is enabled. Tab 0 also puts the focus into the size box.
  for (int i = 0; i < 7; ++i) picOptions[i]->setEnabled(i == tab);
  if (tab == 0) txtZeichnenNotengrösse->setFocus();
}

void frmOptions::NächsterTab(bool rückwärts) {
  const int anzahl = tbsOptions->count();
  // Going back adds count − 1 instead of subtracting 1, so the remainder stays non-negative: from
  // tab 0 of 7, (0 + 6) % 7 = 6.
  tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + (rückwärts ? anzahl - 1 : 1)) % anzahl);
}

bool frmOptions::eventFilter(QObject* objekt, QEvent* ereignis) {
  switch (ereignis->type()) {
    case QEvent::KeyPress: {
      auto* taste = static_cast<QKeyEvent*>(ereignis);
      const bool tab = taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab;
      // Ctrl+Tab goes forward. Ctrl+Shift+Tab, which may arrive as Backtab, goes back. Both are
      // consumed, so the control never sees them.
      if (tab && (taste->modifiers() & Qt::ControlModifier)) {
        base::LogAufruf("Form_KeyDown", taste->key(), static_cast<int>(taste->modifiers()));
        NächsterTab(taste->key() == Qt::Key_Backtab || (taste->modifiers() & Qt::ShiftModifier));
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      // Every focus entry is reported, so FokusErhalten can mark open boxes and remember the pitch
      // slot.
      if (objekt->isWidgetType()) FokusErhalten(static_cast<QWidget*>(objekt));
      break;
    case QEvent::FocusOut: {
      const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
      // Not when the window loses the focus (a message box, hiding) or a list drops down,
      // and not on the way to "Abbrechen", which drops the edits anyway.
      if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason || !isVisible()) break;
      QWidget* ziel = QApplication::focusWidget();
      // Moving the focus to Abbrechen skips the check, so a refused value cannot hold back
      // closing.
      if (ziel == cmdCancel || !objekt->isWidgetType()) break;
      // When a value is refused, the button the focus was moving to is also released, so its press
      // does not go through.
      if (!FokusVerlassen(static_cast<QWidget*>(objekt))) KnopfLoslassen(ziel);
      break;
    }
    default:
      break;
  }
  // Other events, and key presses not consumed above, go on to their control.
  return QDialog::eventFilter(objekt, ereignis);
}

void frmOptions::showEvent(QShowEvent* ereignis) {
  QDialog::showEvent(ereignis);
  // The focus starts on the tab strip: entering "Notengrösse" would count as a change.
  if (QWidget* leiste = tbsOptions->findChild<QTabBar*>()) leiste->setFocus();
}

// ---- buttons ----

void frmOptions::cmdApply_Click() {
  // ZeichnenAnwenden works with Opt and the two change flags, and calls back into three steps:
  // frage shows the drawing-options dialog, einfach reads the three boxes, and grid reads the grid
  // rows. Any result other than Übernommen leaves abgebrochen set, which keeps OK from closing.
  base::LogAufruf("cmdApply_Click");
  abgebrochen = false;
  auto frage = [this] {
    // Created on first use, as a child of this dialog, and reused after that.
    if (!zeichnenOptionen_) zeichnenOptionen_ = new frmZeichnenOptionen(this);
    // Closed without a button it counts as "Abbrechen".
    zeichnenOptionen_->action = 2;
    // When set, modalZeigen shows the dialog instead of exec().
    if (modalZeigen)
      modalZeigen(*zeichnenOptionen_);
    else
      zeichnenOptionen_->exec();
    const int a = zeichnenOptionen_->action;
    // action 0 means Zeichnen, 1 means Erweitert, and any other value, the preset 2 included,
    // means Abbrechen.
    return a == 0 ? options::ZeichnenWahl::Zeichnen
                  : (a == 1 ? options::ZeichnenWahl::Erweitert : options::ZeichnenWahl::Abbrechen);
  };
  auto einfach = [this]() -> std::optional<options::ZeichnenEinfach> {
    options::ZeichnenEinfach e;
    const std::pair<QLineEdit*, float*> felder[] = {{txtZeichnenNotengrösse, &e.notengrösse},
                                                    {txtZeichnenKopfdurchmesser, &e.kopfdurchmesser},
                                                    {txtZeichnenVKleinGross, &e.verhältnis}};
    for (auto [feld, ziel] : felder) {
      const auto z = options::ZahlOderMeldung(S(feld->text()));
      // The first box that does not parse stops reading: its tab is shown and the box gets the
      // focus.
      if (!z) {
        tbsOptions->setCurrentIndex(0);
        feld->setFocus();
        return std::nullopt;
      }
      *ziel = *z;
    }
    return e;
  };
  // Yields every row's value, or nullopt after showing tab 2 with the refused editor focused.
  auto grid = [this]() -> std::optional<options::GridWerte> {
    // A cell still being edited is taken first, without the range check.
    {
      const QModelIndex i = dbGridOptionen->currentIndex();
      if (auto* editor = i.isValid() ? qobject_cast<QLineEdit*>(dbGridOptionen->indexWidget(i)) : nullptr) {
        if (!GridZelleÜbernehmen(i.row(), editor->text(), true)) {
          tbsOptions->setCurrentIndex(1);
          editor->setFocus();
          return std::nullopt;
        }
        Q_EMIT dbGridOptionen->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
      }
    }
    options::GridWerte werte{};
    for (int r = 0; r < options::kAnzahlGridZeilen; ++r) werte[r] = gridZeilen[r].wert;
    return werte;
  };
  const auto ergebnis = options::ZeichnenAnwenden(Opt, zeichnenGeändert, zeichnenErwGeändert, frage, einfach, grid);
  // Any outcome other than Übernommen counts as cancelled.
  abgebrochen = ergebnis != options::AnwendenErgebnis::Übernommen;
}

void frmOptions::cmdOK_Click() {
  base::LogAufruf("cmdOK_Click");
  // Enter presses OK without moving the focus, and a failed check may not hold the mouse
  // click back: a box that takes its value when the focus leaves it is taken now.
  if (offenesFeld_ && !FokusVerlassen(offenesFeld_)) return;
  okWasPressed = true;
  cmdApply_Click();
  // The dialog closes only when Apply went through. Otherwise it stays open on the box or the
  // choice that stopped it.
  if (!abgebrochen) QDialog::accept();
}

void frmOptions::cmdCancel_Click() {
  base::LogAufruf("cmdCancel_Click");
  // Only records the choice and rejects; Opt is not restored here.
  okWasPressed = false;
  QDialog::reject();
}

// Escape and the close box count as "Abbrechen".
void frmOptions::reject() { cmdCancel_Click(); }

void frmOptions::cmdStandard_Click() {
  base::LogAufruf("cmdStandard_Click");
  // Opt is first set to its defaults, and then every box, the grid and the other controls are
  // filled from those defaults.
  options::FigurStandard(Opt);
  options::InitOptionen(Opt);
  ZeichnenZurücksetzen();
  ZeichnenErwZurücksetzen();
  SteuerelementeFüllen();
  // The boxes now show the defaults themselves: deriving the measures from them at OK would
  // replace the defaults by derived values.
  zeichnenGeändert = zeichnenErwGeändert = false;
  // Kept true so that closing with OK counts the defaults as a change.
  hasChanged = true;
}

void frmOptions::cmdZurücksetzen_Click() {
  base::LogAufruf("cmdZurücksetzen_Click");
  // Restores the options of the first showing, not of the current one.
  Opt = optionenBeimLaden;
  ZeichnenZurücksetzen();
  ZeichnenErwZurücksetzen();
  SteuerelementeFüllen();
  // As with Standard: the restored measures must not be derived again at OK.
  zeichnenGeändert = zeichnenErwGeändert = false;
  // The restored state counts as unchanged.
  hasChanged = false;
}

}  // namespace forms
