// The message boxes of the desktop: each button a person presses comes back as its own answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/forms/qt_oberflaeche.h"
#include "fenster_umgebung.h"

namespace {

using Meldung = testsupport::FensterUmgebung;

TEST_F(Meldung, JederKnopfGibtSeineAntwort) {
  using B = QMessageBox::StandardButton;
  struct Fall {
    base::Knöpfe knöpfe;
    B knopf;
    base::Antwort antwort;
  };
  const Fall fälle[] = {
      {base::Knöpfe::OK, B::Ok, base::Antwort::OK},
      {base::Knöpfe::OKAbbrechen, B::Ok, base::Antwort::OK},
      {base::Knöpfe::OKAbbrechen, B::Cancel, base::Antwort::Abbrechen},
      {base::Knöpfe::JaNein, B::Yes, base::Antwort::Ja},
      {base::Knöpfe::JaNein, B::No, base::Antwort::Nein},
      {base::Knöpfe::JaNeinAbbrechen, B::Cancel, base::Antwort::Abbrechen},
      {base::Knöpfe::WiederholenAbbrechen, B::Retry, base::Antwort::Wiederholen},
  };
  // The parent callback returns null, so each box opens without a parent window.
  forms::QtOberfläche qt([] { return static_cast<QWidget*>(nullptr); }, "Korvalin");
  for (const Fall& f : fälle) {
    bool gedrückt = false;
    // Runs once Meldung's box has started its modal loop. If the box lacks the expected button it
    // is rejected, so the loop ends, gedrückt stays false and the case fails.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->button(f.knopf)) {
        if (box) box->reject();
        return;
      }
      gedrückt = true;
      box->button(f.knopf)->click();
    });
    // The answer must match the button pressed, not merely the kind of box.
    EXPECT_EQ(qt.Meldung("Frage", f.knöpfe, base::Symbol::Frage, ""), f.antwort) << static_cast<int>(f.knopf);
    EXPECT_TRUE(gedrückt) << static_cast<int>(f.knopf);
  }
}

}  // namespace
