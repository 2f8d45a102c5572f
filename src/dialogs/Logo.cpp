/*
 * Draws the badge with QPainter in proportion to the shorter side of the target area. pixmap and
 * image only prepare a transparent surface and hand it to paint.
 */
#include "dialogs/Logo.h"

#include <QPainter>
#include <QPainterPath>

namespace Logo {

void paint(QPainter &p, const QRectF &area, QFont font)
{
    const qreal size = std::min(area.width(), area.height());
    const QRectF square(area.center().x() - size / 2, area.center().y() - size / 2, size, size);
    // save and restore leave the caller's pen, font and hints as they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The one-unit inset keeps the antialiased edge inside the square.
    path.addRoundedRect(square.adjusted(1, 1, -1, -1), size / 6.0, size / 6.0);
    p.fillPath(path, Navy);
    p.setPen(QPen(Orange, size / 16.0));
    // The line sits at 74% of the badge's height, and the text box ends at 68%, so the name stands
    // just above the line.
    const qreal lineY = square.top() + size * 0.74;
    p.drawLine(QPointF(square.left() + size * 0.18, lineY), QPointF(square.left() + size * 0.82, lineY));
    font.setBold(true);
    // The size is held at 1 pixel or more, since setPixelSize needs a positive size even for a
    // tiny badge.
    font.setPixelSize(std::max(1, qRound(size * 0.3)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(square.left(), square.top(), size, size * 0.68), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("QELT"));
    p.restore();
}

QPixmap pixmap(QSize size, qreal dpr, const QFont &font)
{
    // The pixmap holds size × dpr device pixels, while paint works in device-independent
    // coordinates.
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)), font);
    return pm;
}

QImage image(int size, const QFont &font)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paint(p, QRectF(0, 0, size, size), font);
    return img;
}

} // namespace Logo
