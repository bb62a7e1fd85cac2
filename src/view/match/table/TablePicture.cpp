/*
 * Paints the table's textures with QPainter: a ball's skin, or a flat mark chosen by kind. Setters
 * store a value and call Repaint, which does nothing until componentComplete has run; from then on
 * a change paints a new image and uploads it whole.
 */
#include "view/match/table/TablePicture.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <utility>

namespace Pellucor {

namespace {

void PaintBall(QPainter& p, int number, const QColor& colour, const QColor& white, const QString& family)
{
    // Number 0 is the cue ball, 1 to 8 are solid, and higher numbers are white with a coloured
    // band.
    const bool stripe = number > 8;
    const bool cue = number == 0;
    p.fillRect(0, 0, 512, 256, stripe || cue ? white : colour);
    // The band spans rows 70 to 186, centred on the equator at row 128.
    if (stripe)
        p.fillRect(0, 70, 512, 116, colour);
    p.setPen(Qt::NoPen);
    if (cue) {
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        // Four marks a quarter turn apart, at x = 64, 192, 320 and 448, alternately 28 rows above
        // and below the equator.
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(64 + i * 128 - 13, (i % 2 == 0 ? 100 : 156) - 11, 26, 22), 11, 11);
        return;
    }
    QFont font(family);
    font.setPixelSize(68);
    font.setWeight(QFont::Black);
    // The numbers that read the same upside down are underlined, as on real balls.
    font.setUnderline(number == 6 || number == 9);
    p.setFont(font);
    // The spots are centred at x = 128 and 384, half the skin's width apart, so they land on
    // opposite sides of the ball.
    for (int i = 0; i < 2; ++i) {
        const QRectF spot(128 + i * 256 - 56, 128 - 50, 112, 100);
        // The text pen of the first pass would otherwise outline the second spot.
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawRoundedRect(spot, 50, 50);
        p.setPen(QColor(0x14, 0x14, 0x14));
        p.drawText(spot.translated(0, 1), Qt::AlignCenter, QString::number(number));
    }
}

void PaintMark(QPainter& p, const QString& kind)
{
    p.setPen(Qt::NoPen);
    if (kind == QLatin1String("blob")) {
        // Black fading to clear at radius 128; the corners beyond it keep the last, transparent
        // stop.
        QRadialGradient soft(128, 128, 128);
        soft.setColorAt(0.0, QColor(0, 0, 0, 0xff));
        soft.setColorAt(0.45, QColor(0, 0, 0, 0xc0));
        soft.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.fillRect(0, 0, 256, 256, soft);
        return;
    }
    if (kind == QLatin1String("streak")) {
        QLinearGradient fade(0, 0, 256, 0);
        fade.setColorAt(0.0, QColor(255, 255, 255, 0));
        fade.setColorAt(1.0, QColor(255, 255, 255, 255));
        p.fillRect(0, 0, 256, 256, fade);
        return;
    }
    // A ring 18 wide just inside the picture's edge; the restricted mark adds a bar across it.
    QPainterPath ring;
    // Two ellipses in one path: the default odd-even fill leaves the inner one open.
    ring.addEllipse(QRectF(10, 10, 236, 236));
    ring.addEllipse(QRectF(28, 28, 200, 200));
    p.setBrush(Qt::white);
    p.drawPath(ring);
    if (kind == QLatin1String("restricted")) {
        // Moves the origin to the centre so the bar turns about it. Its half length of 100 equals
        // the ring's inner radius, so its ends meet the ring.
        p.translate(128, 128);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-100, -10, 200, 20), 10, 10);
    }
}

} // namespace

TablePicture::TablePicture(QQuick3DObject* parent) : QQuick3DTextureData(parent)
{
    setFormat(QQuick3DTextureData::RGBA8);
}

void TablePicture::componentComplete()
{
    QQuick3DTextureData::componentComplete();
    complete_ = true;
    Repaint();
}

void TablePicture::SetKind(const QString& kind)
{
    // exchange stores the new value and returns the old, so setting an equal value neither
    // repaints nor signals. The other setters work the same way.
    if (std::exchange(kind_, kind) != kind) {
        Repaint();
        Q_EMIT changed();
    }
}

void TablePicture::SetNumber(int number)
{
    if (std::exchange(number_, number) != number) {
        Repaint();
        Q_EMIT changed();
    }
}

void TablePicture::SetColour(const QColor& colour)
{
    if (std::exchange(colour_, colour) != colour) {
        Repaint();
        Q_EMIT changed();
    }
}

void TablePicture::SetWhite(const QColor& white)
{
    if (std::exchange(white_, white) != white) {
        Repaint();
        Q_EMIT changed();
    }
}

void TablePicture::SetFontFamily(const QString& family)
{
    if (std::exchange(fontFamily_, family) != family) {
        Repaint();
        Q_EMIT changed();
    }
}

void TablePicture::Repaint()
{
    // Until the component is complete its properties may still be arriving one by one.
    if (!complete_)
        return;
    const bool ball = kind_ == QLatin1String("ball");
    QImage image(ball ? 512 : 256, 256, QImage::Format_RGBA8888_Premultiplied);
    // A new QImage has undefined contents, and the marks do not cover every pixel.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's bits are read.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (ball)
            PaintBall(p, number_, colour_, white_, fontFamily_);
        else
            PaintMark(p, kind_);
    }
    // A ball's skin is opaque, so the ball stays among the opaque things that need no sorting.
    setHasTransparency(!ball);
    setSize(image.size());
    // QByteArray copies the pixels, as the image dies with this call. Rows of 2048 or 1024 bytes
    // need no padding, so the block can be passed whole.
    setTextureData(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                              static_cast<qsizetype>(image.sizeInBytes())));
}

} // namespace Pellucor
