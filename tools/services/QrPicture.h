#pragma once

#include <QByteArray>
#include <QString>

namespace Pellucor::Services {

/// A QR code of a text as a PNG picture, with the quiet zone that scanners need.
class QrPicture
{
public:
    /// Empty when the text does not fit in a QR code.
    static QByteArray Png(const QString& text, int pixelsPerModule = 6);
};

} // namespace Pellucor::Services
