#pragma once

#include <QString>
#include <QVariantMap>

#include <string>

namespace Pellucor {

/// One inbox message in the list: its title, its date and the unread mark.
class UIMessageButton
{
public:
    std::string id;
    QString titleMsg;
    QString dateMsg;
    /// The unread mark.
    bool readObj = false;

    /// Keeps the id, shows the title and the date ("MMMM d, yyyy"), and the unread mark exactly when
    /// the message is not read. The message's text is not shown in the list.
    void SetData(const std::string& messageId, const std::string& title, const std::string& text,
                 const std::string& date, bool read, int localOffsetSeconds = 0);
    /// The row was opened: the unread mark goes at once, before the reply.
    void ButtonDetail() { readObj = false; }

    /// The first `n` characters and "..." when longer.
    static QString TruncateWithEllipsis(const QString& text, int n);

    /// {id, title, date, unread}
    QVariantMap Row() const;
};

} // namespace Pellucor
