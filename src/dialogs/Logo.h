#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>

class QPainter;
class QRectF;

// The maker's logo, drawn rather than shipped as a picture: a navy badge with
// the maker's name over an orange line. The main window, the wizard and the
// printed quote all show this one drawing.
namespace Logo {

inline const QColor Navy(0x1f, 0x4e, 0x79);
inline const QColor Orange(0xf0, 0xa0, 0x30);

// Draws the badge as the largest square that fits in `area`, centred, with
// the name in `font` (its pixel size is set to suit the badge).
void paint(QPainter &p, const QRectF &area, QFont font = QFont());

// The badge on a transparent background, `size` device-independent pixels,
// drawn at the screen's pixel ratio `dpr`.
QPixmap pixmap(QSize size, qreal dpr, const QFont &font = QFont());

// The badge as a square image of `size` pixels, for documents.
QImage image(int size, const QFont &font = QFont());

} // namespace Logo
