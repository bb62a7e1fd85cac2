#pragma once

#include <QBuffer>
#include <QImage>

#include <string>

namespace Pellucor::Testing {

/// A real PNG file of this size, as an encoder writes it.
inline std::string PngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 140, 90));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

/// The markers of a JPEG file around a frame of this size: SOI, APP0, SOF0, SOS, coded data, EOI.
inline std::string JpegOf(int width, int height, bool ended = true)
{
    std::string bytes = "\xFF\xD8";
    bytes += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    bytes += std::string("\xFF\xC0\x00\x0B\x08", 5);
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    bytes += std::string("\x01\x01\x11\x00", 4);
    bytes += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    bytes += std::string("\x12\x34\x56\x78\xFF\x00\x9A", 7);
    if (ended)
        bytes += "\xFF\xD9";
    return bytes;
}

} // namespace Pellucor::Testing
