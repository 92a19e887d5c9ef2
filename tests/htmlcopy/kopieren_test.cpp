// The copy command: the line is drawn before it is translated, so what the window has drawn,
// its zoom and its scrolling do not matter, and the document stays as it was.
#include <gtest/gtest.h>

#include "htmlcopy/copy_html.h"
#include "htmlcopy/kopieren.h"
#include "htmlcopy/trommelfont.h"
#include "render/seite_zeichnen.h"
#include "render/zeichnen_umgebung.h"

namespace {

using zeichnentest::N;

class TrommelfontKopieren : public zeichnentest::ZeichnenTest {
 protected:
  testsupport::TestOberfläche person;
};

// Two lines of four bars of 2/4: on the first two eighths and a quarter, then two accented
// quarters; on the second two quarters. The window has never drawn them: no beam counts yet.
dokument::Dokument Beispiel() {
  dokument::Dokument d = zeichnentest::Dok(2);
  model::Note betont = N(4);
  betont.betont = 1;
  zeichnentest::Setze(d, 0, {N(8), N(8), N(4), betont, betont});
  d.komposition.linien[0].takte[0].taAnzeigen = true;
  zeichnentest::Setze(d, 1, {N(4), N(4)});
  return d;
}

constexpr const char* kErsteLinie = "<i>m</i>'ullH0<b>ll</b>H";

TEST_F(TrommelfontKopieren, NieGezeichneteLinieBekommtIhreBalken) {
  dokument::Dokument d = Beispiel();
  const model::Komposition vorher = d.komposition;
  EXPECT_EQ(htmlcopy::StileVerbinden(htmlcopy::LinieGezeichnetAlsTrommelFont(d, 0)), kErsteLinie);
  EXPECT_EQ(d.komposition, vorher);
}

TEST_F(TrommelfontKopieren, GleichBeiJederAnsicht) {
  dokument::Dokument d = Beispiel();
  const std::string erwartet = htmlcopy::TrommelfontHtmlFormat(d);
  // The window drew the line at another zoom, scrolled so that the line was outside, and the
  // beam counts of that drawing are stale.
  d.ansicht.zoomFaktor = 3.5;
  render::Aufzeichnung fenster = zeichnentest::Aufnahme(d);
  fenster.sichtbar = render::BereichMm{150, 150, 200, 200};
  render::ZeichneLinie(d, fenster, 0, false, false);
  d.komposition.noten[0][0].balkenNachher = 0;
  d.komposition.noten[0][1].balkenVorher = 3;
  EXPECT_EQ(htmlcopy::TrommelfontHtmlFormat(d), erwartet);
}

TEST_F(TrommelfontKopieren, ZeichenzustandBleibt) {
  dokument::Dokument d = Beispiel();
  render::Aufzeichnung fenster = zeichnentest::Aufnahme(d);
  render::ZeichneLinie(d, fenster, 0, false, false);
  const double schrift = render::zustand().schrift.schriftGrösse;
  htmlcopy::TrommelfontHtmlFormat(d);
  EXPECT_EQ(render::zustand().schrift.schriftGrösse, schrift);
  EXPECT_FALSE(render::zustand().drucken);
}

TEST_F(TrommelfontKopieren, ZwischenablageBekommtDasHtmlDerCursorLinie) {
  dokument::Dokument d = Beispiel();
  d.Cursor.linie = 1;
  htmlcopy::ClipboardCopyTrommelFont(d);
  EXPECT_EQ(person.zwischenablageHtml,
            "<HTML><BODY><FONT FACE=2006Trommelfont SIZE=36 COLOR=BLACK><!--StartFragment -->'llH"
            "<!--EndFragment --></FONT></BODY></HTML>");
  EXPECT_EQ(person.zwischenablageText, "");
  EXPECT_EQ(person.pieps, 0);
  const std::string format = htmlcopy::TrommelfontHtmlFormat(d);
  EXPECT_EQ(htmlcopy::HtmlAusFormat(format), person.zwischenablageHtml);
  EXPECT_EQ(htmlcopy::FragmentAusFormat(format), "'llH");
}

TEST_F(TrommelfontKopieren, OhneLinieNurEinPiep) {
  dokument::Dokument d = zeichnentest::Dok(0);
  person.zwischenablageHtml = "vorher";
  htmlcopy::ClipboardCopyTrommelFont(d);
  EXPECT_EQ(person.pieps, 1);
  EXPECT_EQ(person.zwischenablageHtml, "vorher");
}

}  // namespace
