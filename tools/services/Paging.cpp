/*
 * Reads the page and limit from a request's query and counts the pages for the reply; a value out
 * of range is refused, not clamped.
 */
#include "Paging.h"

#include "Refusal.h"

#include <QUrlQuery>

namespace Pellucor::Services {
namespace {

int Number(const QUrlQuery& query, const char* name, int fallback, int maximum)
{
    if (!query.hasQueryItem(name)) {
        return fallback;
    }
    bool ok = false;
    const int value = query.queryItemValue(name).toInt(&ok);
    if (!ok || value < 1 || value > maximum) {
        throw Refusal(400,
                      QStringLiteral("\"%1\" must be a whole number from 1 to %2.").arg(name).arg(maximum));
    }
    return value;
}

} // namespace

Paging Paging::From(const QHttpServerRequest& request)
{
    const QUrlQuery query = request.query();
    // The caps keep Offset() well inside an int: 99999 * 50 = 4999950.
    return {Number(query, "page", 1, 100000), Number(query, "limit", 10, 50)};
}

QJsonObject Paging::Meta(int rows) const
{
    // Rounds up: 21 rows at 10 a page give (21 + 9) / 10 = 3 pages.
    const int total = rows == 0 ? 0 : (rows + limit - 1) / limit;
    return {{"page", page}, {"totalPage", total}};
}

} // namespace Pellucor::Services
