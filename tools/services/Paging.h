#pragma once

#include <QHttpServerRequest>
#include <QJsonObject>

namespace Pellucor::Services {

/// "?page=" and "&limit=" of a paged list, checked: page from 1, at most 50 rows a page.
struct Paging
{
    int page = 1;
    int limit = 10;

    static Paging From(const QHttpServerRequest& request);
    int Offset() const { return (page - 1) * limit; }
    /// The reply's "meta" for `rows` rows in all.
    QJsonObject Meta(int rows) const;
};

} // namespace Pellucor::Services
