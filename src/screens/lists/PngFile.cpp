/*
 * Encodes RGB pixels as a PNG in memory, cuts a rectangle out of a picture, finds an unused file
 * name and writes the bytes to disk. The functions keep no picture between calls: Crop's result
 * can go into Encode, and Encode's bytes into Write under a path from FreshName. Encode answers
 * pixels it cannot use with an empty array, which Write turns down with an error text.
 */
#include "screens/lists/PngFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>

namespace Pellucor::PngFile {

namespace {

/*
 * A PNG as written here:
 *
 *   89 50 4E 47 0D 0A 1A 0A                       signature
 *   chunk IHDR: width, height (big-endian 32-bit), depth 8, colour type 2 (RGB), compression 0,
 *               filter 0, interlace 0
 *   chunk IDAT: a zlib stream of the rows, each led by its filter byte 0
 *   chunk IEND
 *
 * and each chunk is: length (big-endian 32-bit), type, data, CRC-32 of type and data.
 */

std::uint32_t Crc(const QByteArray& bytes)
{
    // Built once, on the first call: entry n is the result of eight bit steps on the byte n, so
    // the loop below needs one lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void Put32(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>((value >> 24) & 0xFF));
    out.append(static_cast<char>((value >> 16) & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

void Chunk(QByteArray& out, const char* type, const QByteArray& data)
{
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so these two are joined apart from
    // `out` first.
    QByteArray body(type, 4);
    body.append(data);
    out.append(body);
    Put32(out, Crc(body));
}

int RoundEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Limited before the cast, since converting a double outside int's range is undefined. Halves
    // go to the even neighbour in the default rounding mode: 2.5 gives 2.
    return static_cast<int>(std::clamp(std::nearbyint(value), -1e9, 1e9));
}

} // namespace

QByteArray Encode(const ScreenPixels& pixels)
{
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 3;
    // The loop below reads `rowBytes` for every row, so a shorter buffer is refused; surplus bytes
    // at the end are ignored.
    if (pixels.Empty() || pixels.rgb.size() < rowBytes * static_cast<std::size_t>(pixels.height))
        return {};
    QByteArray header;
    Put32(header, static_cast<std::uint32_t>(pixels.width));
    Put32(header, static_cast<std::uint32_t>(pixels.height));
    // The length is given because the literal contains zero bytes, at which a plain string append
    // would stop.
    header.append("\x08\x02\x00\x00\x00", 5);

    QByteArray raw;
    raw.reserve(static_cast<qsizetype>((rowBytes + 1) * static_cast<std::size_t>(pixels.height)));
    for (int y = 0; y < pixels.height; ++y) {
        // Filter 0 means the row follows unchanged. A row 2 pixels wide takes 7 bytes: this one
        // and 6 of colour.
        raw.append('\0');
        raw.append(reinterpret_cast<const char*>(pixels.rgb.data() + rowBytes * static_cast<std::size_t>(y)),
                   static_cast<qsizetype>(rowBytes));
    }
    // qCompress writes the zlib stream behind a 4-byte length of its own.
    const QByteArray zlib = qCompress(raw, 6).mid(4);

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", zlib);
    Chunk(out, "IEND", {});
    return out;
}

ScreenPixels Crop(const ScreenPixels& pixels, const ScreenRect& rect)
{
    if (pixels.Empty())
        return {};
    // The corners may come in either order.
    const double left = std::min(rect.x0, rect.x1), right = std::max(rect.x0, rect.x1);
    const double top = std::min(rect.y0, rect.y1), bottom = std::max(rect.y0, rect.y1);
    // The start is held inside the picture first and the size then cut to what remains, so the
    // copy stays within the source and has at least one pixel. In a picture 100 wide, 90 to 130
    // gives x = 90 and w = 10; 150 to 170 gives the last column, x = 99 and w = 1.
    const int x = std::clamp(RoundEven(left), 0, pixels.width - 1);
    const int y = std::clamp(RoundEven(top), 0, pixels.height - 1);
    const int w = std::clamp(RoundEven(right - left), 1, pixels.width - x);
    const int h = std::clamp(RoundEven(bottom - top), 1, pixels.height - y);

    ScreenPixels out{w, h, {}};
    out.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int row = 0; row < h; ++row) {
        const auto from =
            pixels.rgb.begin() +
            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y + row) * pixels.width + x) * 3);
        std::copy(from, from + static_cast<std::ptrdiff_t>(w) * 3,
                  out.rgb.begin() + static_cast<std::ptrdiff_t>(row) * w * 3);
    }
    return out;
}

QString FreshName(const QString& folder, const QString& prefix, long long utcMilliseconds,
                  int localOffsetSeconds)
{
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(utcMilliseconds, Qt::UTC).toOffsetFromUtc(localOffsetSeconds);
    const QString stem = QDir(folder).filePath(prefix + local.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString path = stem + QStringLiteral(".png");
    // Pictures saved within the same second are told apart by a number: stem.png, then stem_2.png,
    // stem_3.png. Nothing is created here.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("_%1.png").arg(n);
    return path;
}

bool Write(const QString& path, const QByteArray& png, std::string& error)
{
    if (png.isEmpty()) {
        error = "no picture to write";
        return false;
    }
    // A folder that already exists counts as success.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = "the folder could not be made";
        return false;
    }
    QSaveFile file(path);
    // Tested from left to right, so `commit` runs only after a complete write. QSaveFile puts the
    // data in place at `commit`; if an earlier step fails, a file already at `path` keeps its
    // contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace Pellucor::PngFile
