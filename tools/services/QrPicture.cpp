/*
 * Encodes a text with libqrencode and draws it as a square grey picture, white at first with only
 * the dark modules painted, which PngWriter then turns into a PNG.
 */
#include "QrPicture.h"

#include "PngWriter.h"

#include <qrencode.h>

#include <memory>

namespace Pellucor::Services {

QByteArray QrPicture::Png(const QString& text, int pixelsPerModule)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library choose the size; the deleter frees the code on each way out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code) {
        return {};
    }
    constexpr int kQuietModules = 4;
    const int modules = code->width + 2 * kQuietModules;
    // A code 21 modules wide at 6 pixels a module gives (21 + 8) * 6 = 174 pixels a side.
    const int size = modules * pixelsPerModule;
    QByteArray pixels(qsizetype(size) * size, char(0xff));
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each module byte is its colour: 1 is dark.
            if (!(code->data[y * code->width + x] & 1)) {
                continue;
            }
            for (int dy = 0; dy < pixelsPerModule; ++dy) {
                const int row = (y + kQuietModules) * pixelsPerModule + dy;
                const int column = (x + kQuietModules) * pixelsPerModule;
                std::fill_n(pixels.data() + qsizetype(row) * size + column, pixelsPerModule, char(0));
            }
        }
    }
    return PngWriter::Encode(size, size, 1, pixels);
}

} // namespace Pellucor::Services
