#pragma once
// The page view of a document: zoom, where the sheet stands in the window and the two scroll
// bars, in window millimetres. The window gives its inner size and converts to pixels.

namespace dokument {

// A scroll bar of the document window: place and size (window mm) and its values.
struct ScrollBalken {
  bool sichtbar = false;
  double x = 0, y = 0, breite = 0, höhe = 0;
  int max = 0;
  int largeChange = 1;
  int smallChange = 1;
  int value = 0;
};

struct SeitenAnsicht {
  // Given by the window.
  double innenBreite = 0;
  double innenHöhe = 0;
  double hScrollDicke = 4;  // height of HScroll1
  double vScrollDicke = 4;  // width of VScroll1
  bool minimiert = false;

  // The picture area picDocument: zoom (1 = 100 %) and its place in the window.
  double zoomFaktor = 1;
  double links = 2, oben = 2, breite = 0, höhe = 0;

  ScrollBalken hScroll, vScroll;
  bool eckeSichtbar = false;  // picScrollbarEcke
  double eckeX = 0, eckeY = 0;

  bool scrollSperre = false;
};

}  // namespace dokument
