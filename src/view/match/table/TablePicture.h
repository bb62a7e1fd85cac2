#pragma once

#include <QColor>
#include <QString>
#include <QtQuick3D/qquick3dtexturedata.h>

namespace Pellucor {

/// A picture for the 3D table, painted once on the CPU into a texture that stays as it is until one
/// of its properties changes: a ball's skin ("ball") or one of the flat marks ("blob", "ring",
/// "restricted", "streak"). A live 2D item as a texture's source is drawn again every frame, which
/// under a software rasteriser cost half of each frame for the sixteen balls.
///
/// A ball's skin is laid out for a sphere's wrap, 512 x 256: across is once round the equator,
/// down is pole to pole. A solid is coloured all over, a stripe has a coloured band, each has its
/// number twice; the cue ball carries four small dots so that its roll and spin show. The marks are
/// 256 x 256, white (the blob black) on clear, premultiplied, to be tinted by their material.
/// Registered for QML by ClientWindow::RegisterTypes.
class TablePicture : public QQuick3DTextureData
{
    Q_OBJECT
    Q_PROPERTY(QString kind READ Kind WRITE SetKind NOTIFY changed)
    Q_PROPERTY(int number READ Number WRITE SetNumber NOTIFY changed)
    Q_PROPERTY(QColor colour READ Colour WRITE SetColour NOTIFY changed)
    Q_PROPERTY(QColor white READ White WRITE SetWhite NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ FontFamily WRITE SetFontFamily NOTIFY changed)

public:
    explicit TablePicture(QQuick3DObject* parent = nullptr);

    QString Kind() const { return kind_; }
    int Number() const { return number_; }
    QColor Colour() const { return colour_; }
    QColor White() const { return white_; }
    QString FontFamily() const { return fontFamily_; }
    void SetKind(const QString& kind);
    void SetNumber(int number);
    void SetColour(const QColor& colour);
    void SetWhite(const QColor& white);
    void SetFontFamily(const QString& family);

Q_SIGNALS:
    void changed();

protected:
    void componentComplete() override;

private:
    void Repaint();

    QString kind_ = QStringLiteral("ball");
    int number_ = 0;
    QColor colour_ = QColor(0xff, 0xff, 0xff);
    QColor white_ = QColor(0xf6, 0xf1, 0xe3);
    QString fontFamily_;
    bool complete_ = false;
};

} // namespace Pellucor
