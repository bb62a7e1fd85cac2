/*
 * Checks the gate that banner pictures and links pass before use: InspectPicture on raw file
 * bytes, DecodeDataAddress and PictureAddress on embedded pictures, and IsWebAddress on links. The
 * inputs are built in memory by PngOf and JpegOf, then cut, damaged or oversized one way at a
 * time, so each refusal has a single cause.
 */
#include "Pictures.h"

#include "screens/shop/PictureCheck.h"
#include "screens/shop/WebAddress.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

// Takes the bytes by value, so the caller's picture stays whole for the other cases. The XOR with
// 0x40 changes exactly one bit, which guarantees the byte differs; the index must lie inside the
// string.
std::string Flipped(std::string bytes, std::size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
}

TEST(PictureCheck, OnlyWholePicturesWithinTheCapsPass)
{
    const std::string png = PngOf(320, 120);
    struct Case
    {
        const char* behaviour;
        std::string bytes;
        bool usable;
        // Compared only for usable pictures; the refused cases carry zeros as fillers.
        int width;
        int height;
    };
    // The cuts are placed on purpose. A PNG ends in a 12-byte IEND chunk, so dropping 5 bytes
    // breaks that chunk alone, while size - 20 lies before it and before the 4-byte checksum of
    // the image data. The JPEG cut at 30 bytes still holds its height and width, at offsets 25 to
    // 28, but not the whole frame header.
    const Case cases[] = {
        {"a whole PNG", png, true, 320, 120},
        {"a PNG cut short", png.substr(0, png.size() - 5), false, 0, 0},
        {"a PNG with a damaged byte in its data", Flipped(png, png.size() - 20), false, 0, 0},
        {"a PNG with bytes after its end", png + "tail", false, 0, 0},
        {"a PNG wider than the cap", PngOf(5000, 2), false, 0, 0},
        {"a PNG of more pixels than the cap", PngOf(3000, 3000), false, 0, 0},
        {"the signature alone", png.substr(0, 8), false, 0, 0},
        {"a whole JPEG", JpegOf(640, 480), true, 640, 480},
        {"a JPEG without its end marker", JpegOf(640, 480, false), false, 0, 0},
        {"a JPEG of no height", JpegOf(640, 0), false, 0, 0},
        {"a JPEG taller than the cap", JpegOf(10, 8000), false, 0, 0},
        {"a JPEG cut inside its header", JpegOf(640, 480).substr(0, 30), false, 0, 0},
        {"nothing", "", false, 0, 0},
        {"text", "<html>not found</html>", false, 0, 0},
        {"a GIF", "GIF89a\x01\x00\x01\x00", false, 0, 0},
        {"more bytes than the cap", std::string(kMaxPictureBytes + 1, '\0'), false, 0, 0},
    };
    for (const Case& c : cases) {
        const PictureFacts facts = InspectPicture(c.bytes);
        EXPECT_EQ(facts.Usable(), c.usable) << c.behaviour << ": " << facts.refusal;
        if (c.usable) {
            EXPECT_EQ(facts.width, c.width) << c.behaviour;
            EXPECT_EQ(facts.height, c.height) << c.behaviour;
        } else {
            // A refusal must come with a reason, which is also what the message above prints when
            // a case fails.
            EXPECT_FALSE(facts.refusal.empty()) << c.behaviour;
        }
    }
}

TEST(PictureCheck, DataAddressesGiveTheirBytes)
{
    const std::string png = PngOf(4, 4);
    const std::string base64 = QByteArray::fromStdString(png).toBase64().toStdString();
    EXPECT_EQ(DecodeDataAddress("data:image/png;base64," + base64), png);
    EXPECT_EQ(DecodeDataAddress("DATA:image/png;BASE64," + base64), png);
    EXPECT_FALSE(DecodeDataAddress("data:image/png;base64,@@not base64@@"));
    EXPECT_FALSE(DecodeDataAddress("data:image/png," + base64));
    EXPECT_FALSE(DecodeDataAddress("https://cdn.test/banner.png"));
    EXPECT_FALSE(DecodeDataAddress("data:image/png;base64" + base64));
    // Four base64 characters carry three bytes, so twice the cap in characters would decode to one
    // and a half times the cap in bytes.
    EXPECT_FALSE(DecodeDataAddress("data:image/png;base64," + std::string(kMaxPictureBytes * 2, 'A')));
    EXPECT_EQ(PictureAddress(png, InspectPicture(png)), "data:image/png;base64," + base64);
}

TEST(WebAddress, OnlyHttpAndHttpsPagesWithAHost)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://pellucor.test/event?id=3", true},
        {"http://pellucor.test", true},
        {"HTTPS://PELLUCOR.TEST/x", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"data:text/html,<b>hi</b>", false},
        {"pellucor://referral=abc", false},
        {"https://", false},
        {"//pellucor.test/page", false},
        {"/shop", false},
        {"https://pellu cor.test", false},
        {"https://pellucor.test/\n", false},
        {"ftp://pellucor.test/file", false},
    };
    for (const auto& [text, web] : cases)
        EXPECT_EQ(IsWebAddress(text), web) << text;
    // A well-formed address is still refused when it is this long.
    EXPECT_FALSE(IsWebAddress("https://pellucor.test/" + std::string(5000, 'a')));
}

} // namespace
