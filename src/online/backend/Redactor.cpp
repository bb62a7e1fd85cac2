#include "online/backend/Redactor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace Pellucor {
namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Separators differ between services (accessToken, access_token, x-access-token).
    out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '_' || c == '-'; }), out.end());
    return out;
}

QJsonValue MaskFields(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (Redactor::IsCredentialName(it.key().toStdString()) && !it.value().isObject() &&
                !it.value().isArray())
                it.value() = QString::fromUtf8(Redactor::kMask.data(), Redactor::kMask.size());
            else
                it.value() = MaskFields(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = MaskFields(*it);
        return array;
    }
    return value;
}

} // namespace

bool Redactor::IsCredentialName(std::string_view name)
{
    static const char* const kNames[] = {
        "accesstoken",     "refreshtoken", "idtoken",   "token",  "oauthtoken",    "password",
        "secret",          "clientsecret", "key",       "totp",   "code",          "codeverifier",
        "playersessionid", "sessiontoken", "secretkey", "bearer", "authorization", "salt",
        "image",           "postbody"};
    const std::string lower = Lower(name);
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return lower == n; });
}

void Redactor::Add(std::string_view secret)
{
    if (secret.size() < kShortest)
        return;
    if (std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end())
        secrets_.emplace_back(secret);
}

std::string Redactor::Clean(std::string_view text) const
{
    std::string out;
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    if (error.error == QJsonParseError::NoError && (document.isObject() || document.isArray())) {
        const QJsonValue masked =
            MaskFields(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
        out = (masked.isObject() ? QJsonDocument(masked.toObject()) : QJsonDocument(masked.toArray()))
                  .toJson(QJsonDocument::Compact)
                  .toStdString();
    } else {
        // Query values of credential names, wherever a URL or a form stands in the text.
        static const QRegularExpression kPair(QStringLiteral("([A-Za-z_\\-]+)=([^&\\s\"']+)"));
        QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        QString rebuilt;
        qsizetype last = 0;
        for (auto it = kPair.globalMatch(qtext); it.hasNext();) {
            const auto match = it.next();
            rebuilt += qtext.mid(last, match.capturedStart() - last);
            if (IsCredentialName(match.captured(1).toStdString()))
                rebuilt += match.captured(1) + QStringLiteral("=***");
            else
                rebuilt += match.captured(0);
            last = match.capturedEnd();
        }
        rebuilt += qtext.mid(last);
        // A JSON text cut short still names its fields: "name":"value".
        static const QRegularExpression kField(QStringLiteral("\"([A-Za-z_\\-]+)\"\\s*:\\s*\"([^\"]*)\""));
        QString masked;
        last = 0;
        for (auto it = kField.globalMatch(rebuilt); it.hasNext();) {
            const auto match = it.next();
            masked += rebuilt.mid(last, match.capturedStart() - last);
            if (IsCredentialName(match.captured(1).toStdString()))
                masked += QStringLiteral("\"") + match.captured(1) + QStringLiteral("\":\"***\"");
            else
                masked += match.captured(0);
            last = match.capturedEnd();
        }
        masked += rebuilt.mid(last);
        out = masked.toStdString();
    }
    for (const auto& secret : secrets_)
        for (auto at = out.find(secret); at != std::string::npos; at = out.find(secret, at + kMask.size()))
            out.replace(at, secret.size(), kMask);
    if (out.size() > kLongest)
        out = out.substr(0, kLongest) + "...";
    return out;
}

Redactor& RedactorOf(App& app)
{
    return app.EnsureService<Redactor>();
}

} // namespace Pellucor
