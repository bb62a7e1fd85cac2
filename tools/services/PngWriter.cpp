#include "PngWriter.h"

#include <QtEndian>

#include <array>

namespace Pellucor::Services {
namespace {

quint32 Crc32(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc = table[(crc ^ quint8(byte)) & 0xff] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffu;
}

QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    const QByteArray body = QByteArray(type, 4) + data;
    return BigEndian(static_cast<quint32>(data.size())) + body + BigEndian(Crc32(body));
}

} // namespace

QByteArray PngWriter::Encode(int width, int height, int channels, const QByteArray& pixels)
{
    QByteArray header = BigEndian(static_cast<quint32>(width)) + BigEndian(static_cast<quint32>(height));
    header += char(8);                     // bits per sample
    header += char(channels == 3 ? 2 : 0); // colour type: truecolour or greyscale
    header += QByteArray(3, '\0');         // deflate, adaptive filtering, no interlace
    QByteArray rows;
    const qsizetype stride = qsizetype(width) * channels;
    for (int y = 0; y < height; ++y) {
        rows += '\0'; // filter type None
        rows += pixels.mid(y * stride, stride);
    }
    // qCompress gives a zlib stream behind a four-byte length of its own; PNG takes the stream.
    const QByteArray zlib = qCompress(rows, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", zlib) +
           Chunk("IEND", {});
}

} // namespace Pellucor::Services
