#pragma once

#include "screens/lists/ScreenCapture.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace Pellucor {

/// Screen pictures as PNG files: encoding, cropping and naming. Qt Core only, so the server links it
/// too and no window is needed to test it.
namespace PngFile {

/// A PNG of 24-bit RGB without alpha (colour type 2, 8 bits a channel); empty for an empty picture.
QByteArray Encode(const ScreenPixels& pixels);
/// The part of `pixels` inside `rect`, clipped to the picture: corners rounded (halves to even),
/// the origin held inside the picture and the size within 1 .. what remains, so a rectangle of no
/// area gives one pixel. Empty only when `pixels` is.
ScreenPixels Crop(const ScreenPixels& pixels, const ScreenRect& rect);
/// `prefix` + the local time as "yyyyMMdd_HHmmss" + ".png" in `folder`; when that file already exists
/// (a second picture in the same second), "_2", "_3", ... before ".png", so no picture is overwritten.
QString FreshName(const QString& folder, const QString& prefix, long long utcMilliseconds,
                  int localOffsetSeconds);
/// Writes `png` to `path` whole or not at all, making the folder when it is missing. Sets `error`.
bool Write(const QString& path, const QByteArray& png, std::string& error);

} // namespace PngFile
} // namespace Pellucor
