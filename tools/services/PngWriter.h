#pragma once

#include <QByteArray>

namespace Pellucor::Services {

/// Writes an 8-bit PNG: `pixels` holds `height` rows of `width` × `channels` bytes, top row first
/// (channels 1: grey, 3: red, green, blue).
class PngWriter
{
public:
    static QByteArray Encode(int width, int height, int channels, const QByteArray& pixels);
};

} // namespace Pellucor::Services
