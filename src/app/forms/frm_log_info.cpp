/*
 * Lists the drawing capabilities of the default printer as text lines "NAME=value text".
 * kFähigkeiten gives the names and query indices in output order. LogAllDeviceCaps asks a value
 * function for each index, and LogDeviceCaps formats the value: a device kind, the names of the
 * set bits taken from one of the Bits tables, or the plain number. The dialog's constructor builds
 * that function from a QPrinter, or has it return 0 when there is no default printer. It then
 * shows the result with "\r\n" turned into "\n".
 */
#include "app/forms/frm_log_info.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "app/forms/dialog_geruest.h"
#include "base/log.h"

namespace forms {

namespace {

using Bits = std::vector<std::pair<int, std::string>>;

// Each Bits table pairs a bit mask with its name, in the order BitCaps lists the set bits; a mask
// missing from a table is never named.
const Bits kCurveCaps{{1, "circles"},       {2, "pie wedges"},      {4, "chord arcs"},           {8, "ellipses"},
                      {16, "wide borders"}, {32, "styled borders"}, {64, "wide styled borders"}, {128, "interiors"},
                      {256, "rounded rect"}};
const Bits kLineCaps{{2, "polylines"},   {4, "markers"},       {8, "polymarkers"},
                     {16, "wide lines"}, {32, "styled lines"}, {64, "wide styled lines"},
                     {128, "interiors"}};
const Bits kPolygonalCaps{
    {1, "polygons"},      {2, "rectangles"},      {4, "winding polygons"},     {8, "scanlines"},
    {16, "wide borders"}, {32, "styled borders"}, {64, "wide styled borders"}, {128, "interiors"}};
const Bits kTextCaps{
    {1, "OutputPrecision   CHARACTER"}, {2, "OutputPrecision STROKE"}, {4, "ClipPrecision"},
    {8, "CharRotAbility 90°"},          {16, "CharRotAbility ANY"},    {32, "ScaleFreedom X_YINDEPENDENT"},
    {64, "ScaleAbility DOUBLE"},        {128, "ScaleAbility INTEGER"}, {256, "ScaleAbility CONTINUOUS"},
    {512, "EmboldenAbility"},           {1024, "ItalisizeAbility"},    {2048, "UnderlineAbility"},
    {4096, "StrikeOutAbility"},         {8192, "RasterFontAble"},      {16384, "VectorFontAble"},
    {65536, "text scroll with blt"}};
const Bits kClipCaps{{1, "rectangle"}, {2, "region"}};
const Bits kRasterCaps{{1, "standard BLT"},
                       {2, "Device requires banding support"},
                       {4, "Device requires scaling support"},
                       {8, "Device can support >64K bitmap"},
                       {16, "has 2.0 output calls"},
                       {32, "GDI20_STATE"},
                       {64, "SAVEBITMAP"},
                       {128, "DIB to memory"},
                       {256, "a palette"},
                       {512, " DIBitsToDevice"},
                       {1024, " >64K fonts"},
                       {2048, " StretchBlt"},
                       {4096, " FloodFill"},
                       {8192, " StretchDIBits"},
                       {16384, "OP_DX_OUTPUT"},
                       {32768, "DEVBITS"}};

// A query index and the name printed before "=" for it.
struct Fähigkeit {
  int index;
  const char* name;
};
// The output order; the index is what DruckerWert and LogDeviceCaps switch on, so a new entry
// needs a case there to show anything but 0 and a plain number.
constexpr Fähigkeit kFähigkeiten[] = {
    {0, "DRIVERVERSION"},    {2, "TECHNOLOGY"},       {4, "HORZSIZE"},          {6, "VERTSIZE"},
    {8, "HORZRES"},          {10, "VERTRES"},         {12, "BITSPIXEL"},        {14, "PLANES"},
    {16, "NUMBRUSHES"},      {18, "NUMPENS"},         {20, "NUMMARKERS"},       {22, "NUMFONTS"},
    {24, "NUMCOLORS"},       {26, "PDEVICESIZE"},     {28, "CURVECAPS"},        {30, "LINECAPS"},
    {32, "POLYGONALCAPS"},   {34, "TEXTCAPS"},        {36, "CLIPCAPS"},         {38, "RASTERCAPS"},
    {40, "ASPECTX"},         {42, "ASPECTY"},         {44, "ASPECTXY"},         {88, "LOGPIXELSX"},
    {90, "LOGPIXELSY"},      {104, "SIZEPALETTE"},    {106, "NUMRESERVED"},     {108, "COLORRES"},
    {110, "PHYSICALWIDTH"},  {111, "PHYSICALHEIGHT"}, {112, "PHYSICALOFFSETX"}, {113, "PHYSICALOFFSETY"},
    {114, "SCALINGFACTORX"}, {115, "SCALINGFACTORY"}};

// What a Qt print device offers, in the terms of the capability query.
int DruckerWert(QPrinter& p, int index) {
  // Both rectangles are taken in device pixels before the switch, so the physical size and offset
  // cases below use one unit.
  const QRect papier = p.paperRect(QPrinter::DevicePixel).toRect();
  const QRect seite = p.pageRect(QPrinter::DevicePixel).toRect();
  // Indices without a case, such as 0 or 16, give 0; the fixed returns do not depend on the
  // printer.
  switch (index) {
    case 2:
      return 2;  // raster printer
    case 4:
      return p.widthMM();
    case 6:
      return p.heightMM();
    case 8:
      return p.width();
    case 10:
      return p.height();
    case 12:
      return p.depth();
    case 14:
      return 1;
    case 24:
      return -1;
    case 28:
      return 511;
    case 30:
      return 254;
    case 32:
      return 255;
    case 36:
      return 1;
    case 40:
    case 42:
      return 100;
    case 44:
      return 141;
    case 88:
      return p.logicalDpiX();
    case 90:
      return p.logicalDpiY();
    case 110:
      return papier.width();
    case 111:
      return papier.height();
    case 112:
      // The offset of the printable page from the paper's corner, e.g. a page at x 50 on paper at
      // x 0 gives 50.
      return seite.x() - papier.x();
    case 113:
      return seite.y() - papier.y();
    default:
      return 0;
  }
}

}  // namespace

// Puts "," between entries, so the first entry gets none: "" then "a" then "b" gives "a,b".
void AddCaps(std::string& liste, const std::string& text) {
  if (!liste.empty()) liste += ",";
  liste += text;
}

// Example: BitCaps(3, -1, "", kClipCaps) gives "rectangle,region (3)". With wert 0 and keinWert 0
// it gives "0 (Curves not supported)" for the curve text, and no bit names are looked at.
std::string BitCaps(int wert, int keinWert, const std::string& keinText, const Bits& bits) {
  if (wert == keinWert) return std::to_string(wert) + " (" + keinText + ")";
  std::string liste;
  // Structured bindings walk the table in its own order, so the output order follows the table,
  // not the bit values.
  for (const auto& [maske, name] : bits)
    if (wert & maske) AddCaps(liste, name);
  // When no mask matches and wert is not keinWert, the result is only " (wert)" with an empty list
  // before it.
  return liste + " (" + std::to_string(wert) + ")";
}

std::string LogDeviceCaps(int wert, const std::string& name, int index) {
  std::string text;
  switch (index) {
    case 2: {
      static const char* const arten[] = {" (PLOTTER)",       " (Raster display)",        " (Raster printer)",
                                          " (Raster camera)", " (Character-stream, PLP)", " (Metafile, VDM)",
                                          " (Display-file)"};
      // Values 0..6 index arten; any other value, negative included, gets " (Unknown)", e.g. 2
      // gives "2 (Raster printer)".
      text = std::to_string(wert) + (wert >= 0 && wert <= 6 ? arten[wert] : " (Unknown)");
      break;
    }
    case 28:
      text = BitCaps(wert, 0, "Curves not supported", kCurveCaps);
      break;
    case 30:
      text = BitCaps(wert, 0, "Lines not supported", kLineCaps);
      break;
    case 32:
      text = BitCaps(wert, 0, "Polygonals not supported", kPolygonalCaps);
      break;
    case 34:
      text = BitCaps(wert, -1, "", kTextCaps);
      break;
    case 36:
      text = BitCaps(wert, -1, "", kClipCaps);
      break;
    case 38:
      text = BitCaps(wert, 0, "None", kRasterCaps);
      break;
    default:
      text = std::to_string(wert);
  }
  // Each line ends in "\r\n"; the dialog converts that to "\n" before showing it.
  return name + "=" + text + "\r\n";
}

std::string LogAllDeviceCaps(const std::function<int(int)>& gerät) {
  base::LogAufruf("LogAllDeviceCaps");
  std::string ausgabe;
  // An empty function gives 0 for every index, so the list still has one line per kFähigkeiten
  // entry.
  for (const auto& f : kFähigkeiten) ausgabe += LogDeviceCaps(gerät ? gerät(f.index) : 0, f.name, f.index);
  return ausgabe;
}

frmLogInfo::frmLogInfo(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("frmLogInfo"));
  setWindowTitle(QStringLiteral("Systeminformationen"));
  txtAusgabe = Neu<QPlainTextEdit>(this, "txtAusgabe");
  txtAusgabe->setReadOnly(true);
  txtAusgabe->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The OK and Cancel labels come from the text table by number.
  auto* knöpfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  knöpfe->button(QDialogButtonBox::Ok)->setText(T(847));
  knöpfe->button(QDialogButtonBox::Cancel)->setText(T(723));
  connect(knöpfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knöpfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* haupt = new QVBoxLayout(this);
  haupt->addWidget(txtAusgabe);
  haupt->addWidget(knöpfe);
  resize(520, 480);

  // Owned here only while the text is built; the lambda holds it by reference and is not kept
  // after LogAllDeviceCaps returns.
  std::unique_ptr<QPrinter> drucker;
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  // HighResolution makes the pixel values below those of the printer's resolution rather than the
  // screen's.
  if (!standard.isNull()) drucker = std::make_unique<QPrinter>(standard, QPrinter::HighResolution);
  std::string text = LogAllDeviceCaps([&drucker](int index) { return drucker ? DruckerWert(*drucker, index) : 0; });
  txtAusgabe->setPlainText(Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace forms
