/*
 * Turns a connection status into the text of a disconnect reason and back. Both directions use the
 * same names, so an encoded status decodes to itself, and text that names no status falls back to
 * Undefined.
 */
#include "connection/ConnectStatus.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Pellucor {

const char* ConnectStatusName(ConnectStatus status)
{
    switch (status) {
    case ConnectStatus::Undefined:
        return "Undefined";
    case ConnectStatus::Connecting:
        return "Connecting";
    case ConnectStatus::Success:
        return "Success";
    case ConnectStatus::ServerFull:
        return "ServerFull";
    case ConnectStatus::IncompatibleVersions:
        return "IncompatibleVersions";
    case ConnectStatus::UserRequestedDisconnect:
        return "UserRequestedDisconnect";
    case ConnectStatus::GenericDisconnect:
        return "GenericDisconnect";
    case ConnectStatus::Reconnecting:
        return "Reconnecting";
    case ConnectStatus::ServerEndedSession:
        return "ServerEndedSession";
    case ConnectStatus::StartClientFailed:
        return "StartClientFailed";
    case ConnectStatus::StartServerFailed:
        return "StartServerFailed";
    }
    // Reached only by a number outside the enum that was cast to it.
    return "Undefined";
}

std::string EncodeConnectStatus(ConnectStatus status)
{
    return std::string("\"") + ConnectStatusName(status) + "\"";
}

ConnectStatus DecodeConnectStatus(const std::string& reason)
{
    // A bare JSON string is read inside an array, which every JSON reader accepts.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + reason + "]"));
    // An empty reason gives an array of size 0, and `"a","b"` gives one of size 2; both read as
    // Undefined, as do a bare number and malformed text.
    if (!doc.isArray() || doc.array().size() != 1 || !doc.array().at(0).isString())
        return ConnectStatus::Undefined;
    const std::string name = doc.array().at(0).toString().toStdString();
    // The scan relies on the values running from 0 to StartServerFailed without gaps. A status
    // added after that one is not found unless this bound moves too.
    for (int i = 0; i <= static_cast<int>(ConnectStatus::StartServerFailed); ++i)
        if (name == ConnectStatusName(static_cast<ConnectStatus>(i)))
            return static_cast<ConnectStatus>(i);
    return ConnectStatus::Undefined;
}

} // namespace Pellucor
