#include "htmlcopy/kopieren.h"

#include <algorithm>

#include "base/log.h"
#include "base/oberflaeche.h"
#include "htmlcopy/copy_html.h"
#include "htmlcopy/trommelfont.h"
#include "render/aufzeichnung.h"
#include "render/primitive.h"
#include "render/seite_zeichnen.h"

namespace htmlcopy {

namespace {

// A fixed resolution: beam counts do not depend on it, and the zoom of a window never enters.
constexpr double kPixelProMm = 96 / 25.4;

bool HatLinie(const model::Komposition& k) { return k.anzLinien > 0 && !k.linien.empty() && !k.noten.empty(); }

}  // namespace

std::string LinieGezeichnetAlsTrommelFont(const dokument::Dokument& d, int linie) {
  // Drawing writes its results into the notes and the program's drawing state: a copy of the
  // document takes them, and the state is given back for the next screen drawing.
  dokument::Dokument kopie;
  kopie.komposition = d.komposition;
  kopie.optionen = d.optionen;
  kopie.status = d.status;
  kopie.slot = d.slot;
  kopie.titel = d.titel;
  kopie.bearbeitbar = d.bearbeitbar;
  kopie.ansicht = d.ansicht;
  const render::Zeichenzustand zustand = render::zustand();
  render::Aufzeichnung fläche(d.komposition.PapierBreite, d.komposition.PapierHöhe, kPixelProMm);
  render::ZeichneLinie(kopie, fläche, linie, false, true);
  render::zustand() = zustand;
  return LineAlsTrommelFont(kopie, linie);
}

std::string TrommelfontHtmlFormat(const dokument::Dokument& d) {
  const model::Komposition& k = d.komposition;
  if (!HatLinie(k)) return {};
  const int linie =
      std::clamp<int>(d.Cursor.linie, 0, std::min<int>(k.anzLinien, static_cast<int>(k.linien.size())) - 1);
  return HtmlFormatText(StileVerbinden(LinieGezeichnetAlsTrommelFont(d, linie)), kStartKontext, kEndKontext);
}

void ClipboardCopyTrommelFont(const dokument::Dokument& d) {
  base::LogAufruf("ClipboardCopyTrommelFont");
  if (!HatLinie(d.komposition)) {
    base::oberfläche().Piep();
    return;
  }
  // Linux programs read text/html as plain HTML: the header with the offsets stays behind.
  const std::optional<std::string> html = HtmlAusFormat(TrommelfontHtmlFormat(d));
  if (html) base::oberfläche().ZwischenablageSetzen({}, *html);
}

}  // namespace htmlcopy
