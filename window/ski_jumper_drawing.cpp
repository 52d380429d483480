#include "window/ski_jumper_drawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The figure on the 48 x 48 grid of the largest pixel picture, in its colours.
const QColor black(0x00, 0x00, 0x00);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor blue(0x00, 0x00, 0xFF);
const QColor navy(0x00, 0x00, 0x80);
const QColor red(0xFF, 0x00, 0x00);
const QColor cyan(0x00, 0xFF, 0xFF);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor silver(0xC0, 0xC0, 0xC0);

void line(QPainter &painter, const QColor &colour, qreal width, QPointF from, QPointF to) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

// A ski from its tail to its tip: yellow, edged in black on its upper side.
void ski(QPainter &painter, QPointF tail, QPointF tip) {
    line(painter, black, 2.6, tail + QPointF(0, -0.5), tip + QPointF(0, -0.5));
    line(painter, yellow, 1.6, tail + QPointF(0, 0.3), tip + QPointF(0, 0.3));
}

} // namespace

QImage paintedSkiJumper(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);

    // The skis spread in a V, their tails together under the feet.
    ski(painter, {6, 40.5}, {46, 33.2});
    ski(painter, {6, 38}, {47, 20.5});

    // The body leaning forward from the feet to the shoulders, lit on its back.
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    painter.drawPolygon(QPolygonF({{28, 14.2}, {32.5, 14.2}, {17.5, 36}, {12, 36}}));
    line(painter, cyan, 1.6, {29.2, 19.5}, {20.8, 30.8});
    line(painter, navy, 1.3, {33.2, 15.4}, {30.4, 17.6});
    line(painter, silver, 1.1, {32.2, 14.6}, {35, 14.6});

    // The red helmet with white goggles, looking ahead.
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawEllipse(QPointF(33.5, 11.4), 3.6, 2.9);
    painter.setBrush(white);
    painter.drawPolygon(QPolygonF({{35.2, 12}, {37.2, 12}, {36.2, 14}, {34.2, 14}}));
    return image;
}
