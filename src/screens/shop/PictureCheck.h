#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Pellucor {

/// What a downloaded picture is, read from its bytes before anything decodes it. Only whole PNG and
/// JPEG files within the caps pass, so a broken, truncated or enormous picture never reaches the
/// decoder; the card then keeps its own picture.
struct PictureFacts
{
    enum class Format
    {
        None,
        Png,
        Jpeg
    };
    Format format = Format::None;
    int width = 0;
    int height = 0;
    /// Why the bytes were refused; empty when they pass.
    std::string refusal;

    bool Usable() const { return format != Format::None && refusal.empty(); }
};

/// The largest picture file that is looked at, in bytes.
inline constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;
/// The longest side, and the most pixels, a picture may have: a banner card is far smaller.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr long long kMaxPicturePixels = 4096LL * 2048LL;

/// Checks a PNG (signature, every chunk's length and CRC, the header's size and kind, image data,
/// the end chunk) or a JPEG (markers, segment lengths, the frame's size, the end marker).
PictureFacts InspectPicture(std::string_view bytes);

/// The bytes of a "data:<type>;base64,<text>" address; nothing for any other address, for text that
/// is not base64, or for more than the picture cap.
std::optional<std::string> DecodeDataAddress(std::string_view address);

/// A data address of checked picture bytes, as the view's pictures take it.
std::string PictureAddress(const std::string& bytes, const PictureFacts& facts);

} // namespace Pellucor
