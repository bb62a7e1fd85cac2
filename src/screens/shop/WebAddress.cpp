/*
 * Decides whether a text is a usable http or https address, with cheap length and character checks
 * before the URL is parsed.
 */
#include "screens/shop/WebAddress.h"

#include <QString>
#include <QUrl>

namespace Pellucor {

bool IsWebAddress(std::string_view text)
{
    constexpr std::size_t kMaxLength = 2048;
    if (text.empty() || text.size() > kMaxLength)
        return false;
    // The cast lets UTF-8 bytes from 0x80 up pass here; QUrl judges them.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace Pellucor
