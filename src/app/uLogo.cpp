#include "uLogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap DysLogoPixmap(int ASize)
{
    QPixmap pixmap(ASize, ASize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn on a 64-unit square and scaled to the size asked for.
    p.scale(ASize / 64.0, ASize / 64.0);

    // The tile: navy fading to a lighter blue at the horizon.
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0.0, QColor(40, 80, 160));
    sky.setColorAt(1.0, QColor(0, 0, 96));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
    p.fillPath(tile, sky);
    p.setClipPath(tile);

    // The ballast bed: a trapezium from the horizon to the bottom edge.
    const QPointF horizonLeft(29, 24), horizonRight(35, 24);
    QPolygonF bed{horizonLeft, horizonRight, QPointF(62, 64), QPointF(2, 64)};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    p.drawPolygon(bed);

    // Sleepers, closer together towards the horizon.
    p.setPen(QPen(QColor(90, 60, 30), 1.0));
    for (double t : {0.12, 0.25, 0.40, 0.57, 0.77, 1.0}) {
        const double y = 24 + t * 40;
        const double half = 3 + t * 26;
        p.setPen(QPen(QColor(90, 60, 30), 0.6 + 2.4 * t));
        p.drawLine(QPointF(32 - half, y), QPointF(32 + half, y));
    }

    // The two rails.
    p.setPen(QPen(QColor(230, 230, 235), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30.5, 24), QPointF(12, 64));
    p.drawLine(QPointF(33.5, 24), QPointF(52, 64));

    // A kilometre post with a yellow plate at the right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(50, 16, 2.5, 20));
    p.setBrush(QColor(255, 205, 0));
    p.drawRoundedRect(QRectF(43, 8, 17, 10), 2, 2);
    p.setPen(QPen(QColor(0, 0, 96), 1.4));
    p.drawLine(QPointF(46, 13), QPointF(57, 13));
    p.drawLine(QPointF(54, 10.5), QPointF(57, 13));
    p.drawLine(QPointF(54, 15.5), QPointF(57, 13));
    p.drawLine(QPointF(46, 10.5), QPointF(46, 15.5));

    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 60), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
    return pixmap;
}

QIcon DysLogoIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(DysLogoPixmap(size));
    return icon;
}
