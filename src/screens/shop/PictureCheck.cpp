/*
 * Checks the structure of PNG and JPEG files from their raw bytes, without decoding any pixels,
 * and converts between such bytes and base64 data addresses. InspectPicture applies the size cap,
 * picks a format by the leading bytes and hands over to InspectPng or InspectJpeg. Both walk the
 * file piece by piece, test each length against the bytes that remain before reading, and send the
 * dimensions through SizeChecked. The first failed test ends the walk with a reason in refusal.
 */
#include "screens/shop/PictureCheck.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace Pellucor {
namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    // The caller must make sure four bytes remain at this position. Each char goes through uint8_t
    // first, since a signed char of 0xFF would otherwise widen to 0xFFFFFFFF. The bytes 00 00 02
    // 80 give 640.
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

unsigned BigEndian16(std::string_view bytes, std::size_t at)
{
    return (unsigned(std::uint8_t(bytes[at])) << 8) | unsigned(std::uint8_t(bytes[at + 1]));
}

/// The CRC-32 of PNG chunks (polynomial 0xEDB88320, reflected).
std::uint32_t Crc32(std::string_view bytes)
{
    // The table is built once, on the first call; entry n is the effect of eight single-bit steps
    // on the byte n, so the loop below can take a whole byte at a time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes)
        crc = table[(crc ^ std::uint8_t(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

PictureFacts Refused(PictureFacts facts, std::string why)
{
    // The format found so far is kept; the reason alone makes Usable false.
    facts.refusal = std::move(why);
    return facts;
}

PictureFacts SizeChecked(PictureFacts facts, long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return Refused(facts, "no size");
    // The sides are tested first, so the product stays small. 4096 by 2048 is exactly 8388608
    // pixels and passes; 3000 by 3000 has short enough sides but 9000000 pixels and is refused.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return Refused(facts, "too large");
    facts.width = static_cast<int>(width);
    facts.height = static_cast<int>(height);
    return facts;
}

bool ValidPngKind(unsigned depth, unsigned colour)
{
    // Colour type 3 uses palette indexes, which stop at 8 bits; types 2, 4 and 6 have several
    // channels and allow only 8 or 16 bits each.
    switch (colour) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

PictureFacts InspectPng(std::string_view bytes)
{
    PictureFacts facts;
    facts.format = PictureFacts::Format::Png;
    // The walk starts after the eight signature bytes, which InspectPicture has already matched.
    std::size_t at = 8;
    bool header = false;
    bool palette = false;
    bool data = false;
    unsigned colour = 0;
    while (true) {
        // A chunk has at least 12 bytes: length, type and CRC, four each. The position never
        // passes the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < 12)
            return Refused(facts, "cut short");
        const std::uint32_t length = BigEndian32(bytes, at);
        // Comparing with what remains, instead of adding to the position, keeps a huge length from
        // overflowing the sum.
        if (length > bytes.size() - at - 12)
            return Refused(facts, "cut short");
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, length);
        // The CRC covers the type and the body but not the length field, hence 4 + length bytes.
        if (Crc32(bytes.substr(at + 4, 4 + length)) != BigEndian32(bytes, at + 8 + length))
            return Refused(facts, "damaged");
        // The position moves on before the chunk is examined, so at IEND it must equal the file
        // size. The header chunk takes 12 + 13 bytes, from 8 to 33.
        at += 12 + length;
        if (!header) {
            if (type != "IHDR" || length != 13)
                return Refused(facts, "no header");
            header = true;
            const unsigned depth = std::uint8_t(body[8]);
            colour = std::uint8_t(body[9]);
            // The last three header bytes are compression and filter, which must be 0, and
            // interlacing, which may be 0 or 1.
            if (!ValidPngKind(depth, colour) || body[10] != 0 || body[11] != 0 || std::uint8_t(body[12]) > 1)
                return Refused(facts, "unknown kind");
            facts = SizeChecked(facts, BigEndian32(body, 0), BigEndian32(body, 4));
            if (!facts.refusal.empty())
                return facts;
        } else if (type == "PLTE") {
            palette = true;
        } else if (type == "IDAT") {
            data = true;
        } else if (type == "IEND") {
            if (!data || (colour == 3 && !palette))
                return Refused(facts, "no image data");
            if (at != bytes.size())
                return Refused(facts, "bytes after the end");
            return facts;
        }
    }
}

bool IsFrameMarker(unsigned marker)
{
    // Baseline, extended, progressive and lossless frames, Huffman or arithmetic; not DHT, JPG or DAC.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureFacts InspectJpeg(std::string_view bytes)
{
    PictureFacts facts;
    facts.format = PictureFacts::Format::Jpeg;
    std::size_t at = 2;
    bool frame = false;
    while (true) {
        if (at >= bytes.size() || std::uint8_t(bytes[at]) != 0xFF)
            return Refused(facts, "damaged");
        // A marker may be preceded by any number of 0xFF fill bytes, so all of them are skipped.
        while (at < bytes.size() && std::uint8_t(bytes[at]) == 0xFF)
            ++at;
        if (at >= bytes.size())
            return Refused(facts, "cut short");
        const unsigned marker = std::uint8_t(bytes[at++]);
        if (marker == 0xD9 || marker == 0xD8)
            return Refused(facts, "no image data");
        // Restart markers and 0x01 stand alone with no length field, so the next marker follows at
        // once.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        if (bytes.size() - at < 2)
            return Refused(facts, "cut short");
        const unsigned length = BigEndian16(bytes, at);
        // The length counts its own two bytes, so less than 2 is impossible and would stop the
        // walk from advancing properly.
        if (length < 2 || length > bytes.size() - at)
            return Refused(facts, "cut short");
        if (IsFrameMarker(marker)) {
            if (length < 8)
                return Refused(facts, "damaged");
            // After the two length bytes and one precision byte comes the height, then the width,
            // so the offsets are 3 and 5.
            facts = SizeChecked(facts, BigEndian16(bytes, at + 5), BigEndian16(bytes, at + 3));
            if (!facts.refusal.empty())
                return facts;
            frame = true;
        }
        at += length;
        if (marker == 0xDA) {
            // The scan's coded data runs to the end marker, which a whole file ends with.
            if (!frame)
                return Refused(facts, "no frame");
            // The coded data is not walked; only the last two bytes are compared, and they must
            // lie after the scan's header.
            if (bytes.size() - at < 2 || std::uint8_t(bytes[bytes.size() - 2]) != 0xFF ||
                std::uint8_t(bytes.back()) != 0xD9)
                return Refused(facts, "cut short");
            return facts;
        }
    }
}

} // namespace

PictureFacts InspectPicture(std::string_view bytes)
{
    PictureFacts facts;
    if (bytes.size() > kMaxPictureBytes)
        return Refused(facts, "file too large");
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return InspectPng(bytes);
    if (bytes.size() >= 4 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8)
        return InspectJpeg(bytes);
    return Refused(facts, "not a PNG or JPEG picture");
}

std::optional<std::string> DecodeDataAddress(std::string_view address)
{
    const QByteArray text = QByteArray(address.data(), static_cast<qsizetype>(address.size()));
    if (!text.left(5).toLower().startsWith("data:"))
        return std::nullopt;
    const qsizetype comma = text.indexOf(',');
    if (comma < 0 || !text.left(comma).toLower().endsWith(";base64"))
        return std::nullopt;
    const QByteArray payload = text.mid(comma + 1);
    // Base64 turns 3 bytes into 4 characters. A file at the cap needs 5592408 characters and the
    // limit is 5592412, so it still fits, while longer text is dropped before any decoding.
    if (payload.size() > static_cast<qsizetype>(kMaxPictureBytes / 3 * 4 + 8))
        return std::nullopt;
    // Without the abort option Qt skips characters outside the alphabet and returns whatever is
    // left.
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded.toStdString();
}

std::string PictureAddress(const std::string& bytes, const PictureFacts& facts)
{
    // Any format other than Png is labelled as JPEG, so the facts should come from a picture that
    // passed.
    const char* type = facts.format == PictureFacts::Format::Png ? "image/png" : "image/jpeg";
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return std::string("data:") + type + ";base64," + raw.toBase64().toStdString();
}

} // namespace Pellucor
