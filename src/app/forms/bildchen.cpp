/*
 * Makes the tool-bar icon for a key. Four keys map to the style's standard icons, and every other
 * key is drawn with 1.5-wide black lines on a transparent 24×24 pixmap. Each known key has its own
 * drawing branch, and an unknown key yields a blank transparent icon.
 */
#include "app/forms/bildchen.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace forms {

// Simple pictures for the buttons that have no standard icon.
QIcon Bildchen(const std::string& key, QStyle* stil) {
  // Standard icons are returned before any painting starts. This catches MidiAusgabeStop before
  // the MidiAusgabe prefix branch below would draw a play triangle for it.
  if (key == "New") return stil->standardIcon(QStyle::SP_FileIcon);
  if (key == "Open") return stil->standardIcon(QStyle::SP_DialogOpenButton);
  if (key == "Save") return stil->standardIcon(QStyle::SP_DialogSaveButton);
  if (key == "MidiAusgabeStop") return stil->standardIcon(QStyle::SP_MediaStop);
  QPixmap bild(24, 24);
  // Filling with transparent first keeps unpainted areas clear, since a new pixmap's contents are
  // undefined.
  bild.fill(Qt::transparent);
  QPainter m(&bild);
  m.setRenderHint(QPainter::Antialiasing);
  m.setPen(QPen(Qt::black, 1.5));
  if (key == "Print") {
    // Both sheets are filled white before being outlined, so each hides the body lines it
    // overlaps.
    m.drawRect(4, 10, 16, 8);
    m.fillRect(QRectF(7, 3, 10, 7), Qt::white);
    m.drawRect(QRectF(7, 3, 10, 7));
    m.fillRect(QRectF(7, 15, 10, 6), Qt::white);
    m.drawRect(QRectF(7, 15, 10, 6));
  } else if (key == "Cut") {
    // Two finger rings at the bottom, with two crossing blades running up to the top.
    m.drawEllipse(QPointF(7, 18), 3, 3);
    m.drawEllipse(QPointF(17, 18), 3, 3);
    m.drawLine(QPointF(9, 16), QPointF(16, 3));
    m.drawLine(QPointF(15, 16), QPointF(8, 3));
  } else if (key == "Copy") {
    m.drawRect(QRectF(4, 3, 11, 13));
    // The front sheet is filled white so it covers part of the back sheet's outline.
    m.fillRect(QRectF(9, 8, 11, 13), Qt::white);
    m.drawRect(QRectF(9, 8, 11, 13));
  } else if (key == "Paste") {
    m.fillRect(QRectF(5, 4, 14, 17), QColor(0xC8, 0xA0, 0x60));
    m.drawRect(QRectF(5, 4, 14, 17));
    m.fillRect(QRectF(9, 2, 6, 4), Qt::gray);
    m.fillRect(QRectF(9, 10, 11, 12), Qt::white);
    m.drawRect(QRectF(9, 10, 11, 12));
  } else if (key == "Undo" || key == "Redo") {
    // Redo mirrors the Undo drawing: translating by 24 and then scaling x by -1 maps x to 24 - x,
    // so the hook at x 7 lands at x 17.
    if (key == "Redo") m.translate(24, 0), m.scale(-1, 1);
    QPainterPath bogen;
    bogen.moveTo(7, 10);
    bogen.cubicTo(12, 4, 22, 8, 18, 18);
    m.drawPath(bogen);
    m.drawLine(QPointF(7, 10), QPointF(7, 4));
    m.drawLine(QPointF(7, 10), QPointF(13, 11));
  } else if (key.rfind("MidiAusgabe", 0) == 0) {
    QPolygonF dreieck{{5, 4}, {17, 11}, {5, 18}};
    m.setBrush(QColor(0x20, 0x80, 0x20));
    m.drawPolygon(dreieck);
    QFont schrift = m.font();
    schrift.setPixelSize(9);
    schrift.setBold(true);
    m.setFont(schrift);
    const char* zeichen = key == "MidiAusgabeAlles"      ? "A"
                          : key == "MidiAusgabeLinie"    ? "L"
                          : key == "MidiAusgabeAbCursor" ? "C"
                                                         : "S";
    m.drawText(QRectF(13, 13, 11, 11), Qt::AlignCenter, QString::fromLatin1(zeichen));
  } else if (key == "Cresc" || key == "Decresc") {
    const bool cresc = key == "Cresc";
    // Both lines meet at the closed end, x 3 for Cresc and x 21 for Decresc, and spread to y 6 and
    // y 18 at the other side.
    m.drawLine(QPointF(cresc ? 3 : 21, 12), QPointF(cresc ? 21 : 3, 6));
    m.drawLine(QPointF(cresc ? 3 : 21, 12), QPointF(cresc ? 21 : 3, 18));
  } else if (key == "Teilung") {
    m.drawLine(QPointF(3, 12), QPointF(3, 6));
    m.drawLine(QPointF(3, 6), QPointF(8, 6));
    m.drawLine(QPointF(16, 6), QPointF(21, 6));
    m.drawLine(QPointF(21, 6), QPointF(21, 12));
    // A bracket with a gap holding the "3", drawn above a plain line.
    m.drawText(QRectF(8, 0, 8, 12), Qt::AlignCenter, QStringLiteral("3"));
    m.drawLine(QPointF(6, 20), QPointF(18, 20));
  } else if (key == "CursorNote") {
    m.drawLine(QPointF(12, 3), QPointF(12, 21));
    m.drawLine(QPointF(8, 3), QPointF(16, 3));
    m.drawLine(QPointF(8, 21), QPointF(16, 21));
  } else if (key == "CursorObjekt") {
    QPolygonF pfeil{{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
    m.setBrush(Qt::white);
    m.drawPolygon(pfeil);
  }
  return QIcon(bild);
}

}  // namespace forms
