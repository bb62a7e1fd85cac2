/*
 * Holds what the inbox list shows of one message and passes it to the view as a map.
 */
#include "screens/lists/UIMessageButton.h"

#include "screens/lists/ListFormats.h"

namespace Pellucor {

// The message text is accepted but left unnamed, as nothing here keeps it.
void UIMessageButton::SetData(const std::string& messageId, const std::string& title, const std::string&,
                              const std::string& date, bool read, int localOffsetSeconds)
{
    id = messageId;
    titleMsg = QString::fromStdString(title);
    dateMsg = ListFormats::DateText(date, QStringLiteral("MMMM d, yyyy"), localOffsetSeconds);
    // Stored the other way round: a message with `read` true gets false here, and Row passes it on
    // as "unread".
    readObj = !read;
}

QString UIMessageButton::TruncateWithEllipsis(const QString& text, int n)
{
    return ListFormats::TruncateWithEllipsis(text, n);
}

QVariantMap UIMessageButton::Row() const
{
    return {{QStringLiteral("id"), QString::fromStdString(id)},
            {QStringLiteral("title"), titleMsg},
            {QStringLiteral("date"), dateMsg},
            {QStringLiteral("unread"), readObj}};
}

} // namespace Pellucor
