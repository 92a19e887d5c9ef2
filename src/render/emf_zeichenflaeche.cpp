// libEMF's Win32 headers define macros (ERROR, TRANSPARENT, RGB, near, far ...) that break
// other headers: they come last here, and no Qt header is included in this file.
#include "render/emf_zeichenflaeche.h"

#include <stdio.h>  // open_memstream

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/zahlen.h"

#define NOMINMAX
#include <libEMF/emf.h>

namespace render {

namespace {

// Metafile units per millimetre down the page (ausgabeModus 3).
constexpr double kEinheitenProMmY = 15357.0 / 297.0;
// Metafile units per millimetre across the page, the counterpart of kEinheitenProMmY.
constexpr double kEinheitenProMmX = 10678.0 / 210.0;

// Rounds a coordinate or size in metafile units to the integer type the GDI calls take.
INT G(double v) { return base::RundeZu<INT>(v); }

COLORREF Rgb(Farbe f) { return RGB(f.r, f.g, f.b); }

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string Utf16(std::string_view s) {
  std::u16string aus;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Stray continuation bytes, unknown lead bytes and sequences cut off by the end of the string
    // keep U+FFFD and consume one byte.
    char32_t z = 0xFFFD;
    size_t n = 1;
    if (c < 0x80) {
      z = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      // Two-byte example: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
      z = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      n = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
      z = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
          (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      n = 3;
    } else if ((c & 0xF8) == 0xF0 && i + 3 < s.size()) {
      z = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
          ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      n = 4;
    }
    i += n;
    // Code points above the BMP become a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D then
    // 0xDE00.
    if (z >= 0x10000) {
      z -= 0x10000;
      aus += static_cast<char16_t>(0xD800 + (z >> 10));
      aus += static_cast<char16_t>(0xDC00 + (z & 0x3FF));
    } else {
      aus += static_cast<char16_t>(z);
    }
  }
  return aus;
}

// A face name as the font record holds it: LF_FACESIZE (32) units with the closing NUL, not
// ending in half a surrogate pair. libEMF copies the name unchecked into that record.
std::u16string Gesichtsname(std::string_view utf8) {
  std::u16string name = Utf16(utf8);
  // 31 units leave room for the NUL within LF_FACESIZE.
  constexpr size_t kHöchstens = LF_FACESIZE - 1;
  if (name.size() > kHöchstens) {
    name.resize(kHöchstens);
    // A cut that ends on a high surrogate would leave half a character, so that unit is dropped
    // too.
    if (name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();
  }
  return name;
}

// The UTF-8 text of one character starting at s[i], and its length.
size_t ZeichenLänge(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // Uses the same lead-byte classes as Utf16, so one step here normally matches one code point
  // there; the length is clipped to the bytes left.
  const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
  return std::min(n, s.size() - i);
}

}  // namespace

struct EmfZeichenfläche::Intern {
  // Stays 0 when the stream or the metafile could not be created, which keeps every drawing call a
  // no-op.
  HDC dc = 0;
  // Set by the first Schliessen; after it Aktiv is false for good.
  bool geschlossen = false;
  // The records go into this memory stream.
  FILE* strom = nullptr;
  // open_memstream points these at its growing buffer; they are current only after fflush or
  // fclose.
  char* puffer = nullptr;
  size_t grösse = 0;

  // The stream is closed before its buffer is freed, since the buffer belongs to the caller of
  // open_memstream.
  ~Intern() {
    if (strom) std::fclose(strom);
    std::free(puffer);
  }
  // Filled lazily by Text, so each character of a font is measured once per surface.
  std::map<std::pair<std::string, std::string>, double> breiten;  // (font key, character) -> advance

  // Selects a new object and deletes the one it replaces when done.
  struct Auswahl {
    HDC dc;
    HGDIOBJ neu, alt;
    // The replaced object is remembered so the destructor can select it back before deleting the
    // new one, since GDI objects are not deleted while selected. Copying is forbidden so the
    // delete runs once.
    Auswahl(HDC d, HGDIOBJ o) : dc(d), neu(o), alt(SelectObject(d, o)) {}
    ~Auswahl() {
      SelectObject(dc, alt);
      DeleteObject(neu);
    }
    Auswahl(const Auswahl&) = delete;
    Auswahl& operator=(const Auswahl&) = delete;
  };
};

// The base gets mode 3, the page in mm, its size in metafile units and units per inch (units per
// mm × 25.4).
EmfZeichenfläche::EmfZeichenfläche(const std::string& beschreibung, double seitenBreiteMm, double seitenHöheMm,
                                   Messer messer)
    : Zeichenfläche(3, seitenBreiteMm, seitenHöheMm, seitenBreiteMm * kEinheitenProMmX, seitenHöheMm * kEinheitenProMmY,
                    base::RundeZu<int>(kEinheitenProMmY * 25.4)),
      intern_(std::make_unique<Intern>()),
      messer_(std::move(messer)) {
  // Pen widths are scaled by units per inch over 600.
  StiftFaktor = kEinheitenProMmY * 25.4 / 600.0;
  // Description: program and picture name, each ended by a NUL, then one more NUL.
  std::string text = "Korvalin";
  // The embedded NULs stay in the std::string, and c_str() hands the whole sequence, double NUL
  // included, to the metafile.
  text += '\0';
  text += beschreibung;
  text += '\0';
  text += '\0';
  // The frame is in 0.01 mm: a 210 mm wide page gives 21000.
  const RECT rahmen{0, 0, G(seitenBreiteMm * 100), G(seitenHöheMm * 100)};  // 0.01 mm
  intern_->strom = open_memstream(&intern_->puffer, &intern_->grösse);
  // With no stream, dc stays 0 and the surface is inactive.
  if (!intern_->strom) return;
  // A throw from libEMF is treated like a failed creation.
  try {
    intern_->dc = CreateEnhMetaFileWithFILEA(0, intern_->strom, &rahmen, text.c_str());
  } catch (const std::exception&) {
    intern_->dc = 0;
  }
  if (!intern_->dc) return;
  // Our units onto the reference device, so that the page keeps its size in millimetres.
  const double proMmX =
      static_cast<double>(GetDeviceCaps(intern_->dc, HORZRES)) / std::max(1, GetDeviceCaps(intern_->dc, HORZSIZE));
  const double proMmY =
      static_cast<double>(GetDeviceCaps(intern_->dc, VERTRES)) / std::max(1, GetDeviceCaps(intern_->dc, VERTSIZE));
  // Window extents in metafile units map onto the viewport extents in device pixels, so one page
  // width in our units is one page width in mm on the device.
  SetMapMode(intern_->dc, MM_ANISOTROPIC);
  SetWindowExtEx(intern_->dc, G(seitenBreiteMm * kEinheitenProMmX), G(seitenHöheMm * kEinheitenProMmY), nullptr);
  SetViewportExtEx(intern_->dc, G(seitenBreiteMm * proMmX), G(seitenHöheMm * proMmY), nullptr);
  // Transparent is the default background; Kasten and Text switch to opaque and back.
  SetBkMode(intern_->dc, TRANSPARENT);
  SetPolyFillMode(intern_->dc, WINDING);
}

// Ends the metafile and discards its bytes; does nothing after an earlier Schliessen.
EmfZeichenfläche::~EmfZeichenfläche() { Schliessen(); }

bool EmfZeichenfläche::Aktiv() const { return intern_->dc && !intern_->geschlossen; }

std::optional<std::string> EmfZeichenfläche::Schliessen() {
  if (!Aktiv()) return std::nullopt;
  // Marked closed before closing, so a failed close is not tried again and later drawing is
  // ignored.
  intern_->geschlossen = true;
  // libEMF reports a failed write with an exception: it must not leave the surface.
  HENHMETAFILE m = 0;
  try {
    m = CloseEnhMetaFileWithFILE(intern_->dc);
    // Only the bytes in the stream are wanted, so the metafile handle is released at once.
    if (m) DeleteEnhMetaFile(m);
  } catch (const std::exception&) {
    m = 0;
  }
  // fflush makes puffer and grösse cover every byte written; a failed close or stream error yields
  // nullopt.
  if (!m || std::fflush(intern_->strom) != 0 || std::ferror(intern_->strom)) return std::nullopt;
  std::string bytes(intern_->puffer, intern_->grösse);
  // Complete: the header's size (nBytes at offset 48) is the length of the whole metafile.
  uint32_t nBytes = 0;
  // Needs at least 52 bytes to read the 4-byte field at 48; with fewer, nBytes stays 0.
  if (bytes.size() >= 52) std::memcpy(&nBytes, bytes.data() + 48, 4);
  if (nBytes != bytes.size()) return std::nullopt;
  return bytes;
}

void EmfZeichenfläche::Linie(Punkt a, Punkt b) {
  if (!Aktiv()) return;
  HDC dc = intern_->dc;
  // In the white raster mode lines are drawn in white instead of ForeColor.
  const Farbe farbe = DrawMode == kRopWeiss ? kWeiss : ForeColor;
  // The pen is at least one DrawWidth step wide and is deleted when stift leaves scope.
  Intern::Auswahl stift(dc, CreatePen(PS_SOLID, G(std::max(1, DrawWidth) * StiftFaktor), Rgb(farbe)));
  MoveToEx(dc, G(a.x), G(a.y), nullptr);
  LineTo(dc, G(b.x), G(b.y));
}

void EmfZeichenfläche::Kasten(Punkt a, Punkt b, Farbe farbe) {
  if (!Aktiv()) return;
  HDC dc = intern_->dc;
  if (DrawMode == kRopWeiss) farbe = kWeiss;
  // Outline and fill both use farbe, the outline one StiftFaktor wide.
  Intern::Auswahl stift(dc, CreatePen(PS_SOLID, G(StiftFaktor), Rgb(farbe)));
  Intern::Auswahl pinsel(dc, CreateSolidBrush(Rgb(farbe)));
  SetBkMode(dc, OPAQUE);
  // The rectangle is built as a closed path, so it is stroked and filled in one call.
  BeginPath(dc);
  MoveToEx(dc, G(a.x), G(a.y), nullptr);
  LineTo(dc, G(a.x), G(b.y));
  LineTo(dc, G(b.x), G(b.y));
  LineTo(dc, G(b.x), G(a.y));
  CloseFigure(dc);
  EndPath(dc);
  StrokeAndFillPath(dc);
  SetBkMode(dc, TRANSPARENT);
}

void EmfZeichenfläche::Rechteck(Punkt a, Punkt b) {
  if (!Aktiv()) return;
  HDC dc = intern_->dc;
  const bool weiss = DrawMode == kRopWeiss;
  Intern::Auswahl stift(dc,
                        CreatePen(PS_SOLID, G(std::max(1, DrawWidth) * StiftFaktor), Rgb(weiss ? kWeiss : ForeColor)));
  // The stock null brush is selected and restored by hand rather than through Auswahl, which would
  // delete it.
  if (FillStyle == kFüllungTransparent) {
    HGDIOBJ alt = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, G(a.x), G(a.y), G(b.x), G(b.y));
    SelectObject(dc, alt);
  } else {
    Intern::Auswahl pinsel(dc, CreateSolidBrush(Rgb(weiss ? kWeiss : FillColor)));
    Rectangle(dc, G(a.x), G(a.y), G(b.x), G(b.y));
  }
}

void EmfZeichenfläche::Kreis(Punkt m, double r, bool gefüllt) {
  if (!Aktiv()) return;
  HDC dc = intern_->dc;
  // Circles are always outlined in black and filled black or white, ignoring ForeColor and
  // DrawMode.
  Intern::Auswahl stift(dc, CreatePen(PS_SOLID, G(StiftFaktor), RGB(0, 0, 0)));
  Intern::Auswahl pinsel(dc, CreateSolidBrush(gefüllt ? RGB(0, 0, 0) : RGB(255, 255, 255)));
  Ellipse(dc, G(m.x - r), G(m.y - r), G(m.x + r), G(m.y + r));
}

void EmfZeichenfläche::Bezier(const std::array<Punkt, 4>& p) {
  if (!Aktiv()) return;
  HDC dc = intern_->dc;
  const Farbe farbe = DrawMode == kRopWeiss ? kWeiss : ForeColor;
  Intern::Auswahl stift(dc, CreatePen(PS_SOLID, G(std::max(1, DrawWidth) * StiftFaktor), Rgb(farbe)));
  POINT punkte[4];
  for (int i = 0; i < 4; ++i) punkte[i] = POINT{G(p[i].x), G(p[i].y)};
  // One cubic segment from p[0] to p[3] with p[1], p[2] as control points.
  PolyBezier(dc, punkte, 4);
}

TextMass EmfZeichenfläche::TextGrösse(std::string_view utf8, const Schrift& schrift) {
  // Without a measuring function every text measures as a default TextMass.
  return messer_ ? messer_(utf8, schrift) : TextMass{};
}

void EmfZeichenfläche::Text(Punkt p, std::string_view utf8, const Schrift& schrift, int ausrichtung, bool transparent) {
  if (!Aktiv() || utf8.empty()) return;
  HDC dc = intern_->dc;
  const std::u16string name = Gesichtsname(schrift.name);
  Intern::Auswahl font(
      dc, CreateFontW(-schrift.pixelHöhe, 0, 0, 0, schrift.fett ? FW_BOLD : FW_NORMAL, schrift.kursiv ? TRUE : FALSE,
                      FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, reinterpret_cast<LPCWSTR>(name.c_str())));
  // ausrichtung is passed through as GDI text-alignment flags.
  SetTextAlign(dc, static_cast<UINT>(ausrichtung));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, transparent ? TRANSPARENT : OPAQUE);

  // Advances of our own measuring, so that the text is placed as measured wherever it is shown.
  const std::u16string text = Utf16(utf8);
  std::vector<INT> abstände;
  abstände.reserve(text.size());
  // The NUL separates the name from the height, so "Arial1" at 2 and "Arial" at 12 get different
  // keys.
  std::string schlüssel = schrift.name + '\0' + std::to_string(schrift.pixelHöhe) + (schrift.fett ? "b" : "-") +
                          (schrift.kursiv ? "i" : "-");
  double summe = 0;
  INT gesetzt = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = ZeichenLänge(utf8, i);
    const std::string zeichen(utf8.substr(i, n));
    i += n;
    // try_emplace inserts 0.0 for a new key, and only then is the character measured.
    auto [it, neu] = intern_->breiten.try_emplace({schlüssel, zeichen}, 0.0);
    if (neu) it->second = TextGrösse(zeichen, schrift).breite;
    summe += it->second;
    // Each advance is the difference of rounded running sums, so rounding never accumulates:
    // widths 10.4, 10.4, 10.4 give sums 10, 21, 31 and advances 10, 11, 10.
    const INT bis = G(summe);
    abstände.push_back(bis - gesetzt);
    gesetzt = bis;
    // ExtTextOutW takes one advance per UTF-16 unit, and a four-byte character is two units.
    if (n == 4) abstände.push_back(0);  // the second half of a surrogate pair
  }
  // Pads or trims the advances to exactly one per unit of text.
  abstände.resize(text.size(), 0);
  ExtTextOutW(dc, G(p.x), G(p.y), 0, nullptr, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<UINT>(text.size()),
              abstände.data());
  // Restores the transparent default after an opaque text.
  SetBkMode(dc, TRANSPARENT);
}

void EmfZeichenfläche::FehlerSymbol(Punkt a, Punkt b) {
  if (!Aktiv()) return;
  HDC dc = intern_->dc;
  // Normalising the corners lets a and b be any two opposite corners.
  const double links = std::min(a.x, b.x), rechts = std::max(a.x, b.x);
  const double oben = std::min(a.y, b.y), unten = std::max(a.y, b.y);
  // The wave swings 22% of the box height about its middle.
  const double mitte = (oben + unten) / 2, ausschlag = (unten - oben) * 0.22;
  // A red pen 10% of the box height wide, at least one unit.
  Intern::Auswahl stift(dc, CreatePen(PS_SOLID, std::max(1, G((unten - oben) * 0.1)), RGB(220, 0, 0)));
  const double breite = rechts - links;
  POINT punkte[4] = {{G(links), G(mitte)},
                     {G(links + breite * 0.25), G(mitte - ausschlag)},
                     {G(links + breite * 0.75), G(mitte + ausschlag)},
                     {G(rechts), G(mitte)}};
  // Three straight segments through the quarter and three-quarter points draw a zigzag across the
  // box.
  Polyline(dc, punkte, 4);
}

}  // namespace render
