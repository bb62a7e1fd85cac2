#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace Pellucor::Services {

/// An HTTP reply as plain values, so that the sign-in handlers need no server to be tested.
struct WebReply
{
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

} // namespace Pellucor::Services
