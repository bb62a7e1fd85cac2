#include "GoogleSignIn.h"

#include "JsonWebToken.h"
#include "UrlForm.h"

#include "cloud/Crypto.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace Pellucor::Services {
namespace {

constexpr char kIssuer[] = "https://accounts.google.com";
constexpr int kMaxStateLength = 1024;
const QRegularExpression kChallengeForm("^[A-Za-z0-9_-]{43}$");
const QRegularExpression kVerifierForm("^[A-Za-z0-9._~-]{43,128}$");
const QRegularExpression kEmailForm("^[^@\\s]{1,64}@[^@\\s]{1,189}$");

QString Html(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray PageOf(const QString& title, const QString& content)
{
    const QString page =
        QStringLiteral(
            "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>%1</title>"
            "<style>body{font-family:sans-serif;background:#14202b;color:#eef;display:flex;justify-content:"
            "center;"
            "padding-top:8vh}main{background:#1f3140;padding:2em;border-radius:12px;max-width:26em}"
            "input{display:block;width:100%;margin:.3em 0 "
            "1em;padding:.5em;font-size:1em;box-sizing:border-box}"
            "button{padding:.6em 1.4em;font-size:1em;margin-right:.6em}.problem{color:#ffb4a8}</style></head>"
            "<body><main><h1>%1</h1>%2</main></body></html>")
            .arg(Html(title), content);
    return page.toUtf8();
}

/// Pages of the stand-in are never framed, cached or allowed to run scripts.
WebReply HtmlReply(int status, QByteArray body)
{
    WebReply reply{status, "text/html; charset=utf-8", std::move(body), {}};
    reply.headers = {{"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'"},
                     {"X-Frame-Options", "DENY"},
                     {"Cache-Control", "no-store"},
                     {"Referrer-Policy", "no-referrer"}};
    return reply;
}

WebReply ErrorPage(int status, const QString& message)
{
    return HtmlReply(status, PageOf("Sign-in stopped", "<p class=\"problem\">" + Html(message) + "</p>"));
}

/// Only the loopback address, with a port, no user, query or fragment: the desktop client's
/// listener and nothing else.
bool IsLoopbackRedirect(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    return url.isValid() && url.scheme() == "http" && url.host() == "127.0.0.1" && url.port() > 0 &&
           url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
           uri.startsWith("http://127.0.0.1:");
}

WebReply Redirect(const QString& redirectUri, const QList<QPair<QString, QString>>& parameters)
{
    QByteArray location = QUrl(redirectUri, QUrl::StrictMode).toEncoded();
    char separator = '?';
    for (const auto& [name, value] : parameters) {
        location += separator + UrlForm::Encode(name) + '=' + UrlForm::Encode(value);
        separator = '&';
    }
    WebReply reply{302, "text/plain; charset=utf-8", "Returning to the game.", {}};
    reply.headers = {
        {"Location", location}, {"Cache-Control", "no-store"}, {"Referrer-Policy", "no-referrer"}};
    return reply;
}

WebReply RedirectError(const QString& redirectUri, const QString& state, const QString& error,
                       const QString& description)
{
    QList<QPair<QString, QString>> parameters{{"error", error}, {"error_description", description}};
    if (!state.isEmpty())
        parameters.append({"state", state});
    return Redirect(redirectUri, parameters);
}

WebReply TokenError(int status, const char* error, const QString& description)
{
    const QJsonObject body{{"error", QLatin1String(error)}, {"error_description", description}};
    WebReply reply{
        status, "application/json; charset=utf-8", QJsonDocument(body).toJson(QJsonDocument::Compact), {}};
    reply.headers = {{"Cache-Control", "no-store"}, {"Pragma", "no-cache"}};
    return reply;
}

bool IsPlainText(const QString& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

GoogleSignIn::GoogleSignIn(QString clientId, QString clientSecret, QByteArray idTokenKey, QString pagePath,
                           Clock now)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)),
      idTokenKey_(std::move(idTokenKey)), pagePath_(std::move(pagePath)), now_(std::move(now))
{}

std::variant<GoogleSignIn::Request, WebReply> GoogleSignIn::Check(const QMap<QString, QString>& fields) const
{
    if (fields.value("client_id") != clientId_)
        return ErrorPage(400, "This sign-in page does not know that client.");
    Request r;
    r.redirectUri = fields.value("redirect_uri");
    if (!IsLoopbackRedirect(r.redirectUri))
        return ErrorPage(400, "This sign-in page returns only to http://127.0.0.1:<port>.");
    r.state = fields.value("state");
    r.nonce = fields.value("nonce");
    if (r.state.size() > kMaxStateLength || r.nonce.size() > kMaxStateLength)
        return ErrorPage(400, "The state or the nonce is too long.");
    if (fields.value("response_type") != "code")
        return RedirectError(r.redirectUri, r.state, "unsupported_response_type",
                             "response_type must be code");
    r.scope = fields.value("scope");
    if (r.scope.size() > 256 || !r.scope.split(' ').contains("openid"))
        return RedirectError(r.redirectUri, r.state, "invalid_scope", "scope must include openid");
    r.codeChallenge = fields.value("code_challenge");
    if (fields.value("code_challenge_method") != "S256" || !kChallengeForm.match(r.codeChallenge).hasMatch())
        return RedirectError(r.redirectUri, r.state, "invalid_request",
                             "code_challenge must be an S256 challenge with code_challenge_method=S256");
    return r;
}

WebReply GoogleSignIn::Form(const QMap<QString, QString>& fields, const QString& problem) const
{
    QString content =
        "<p>The local stand-in for Google sign-in. There is no password: type the e-mail and the "
        "name to sign in as.</p>";
    if (!problem.isEmpty())
        content += "<p class=\"problem\">" + Html(problem) + "</p>";
    content += "<form method=\"post\" action=\"" + Html(pagePath_) + "\">";
    for (const char* name : {"client_id", "redirect_uri", "response_type", "scope", "code_challenge",
                             "code_challenge_method", "state", "nonce"}) {
        content += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
                       .arg(QLatin1String(name), Html(fields.value(QLatin1String(name))));
    }
    content +=
        "<label>E-mail<input type=\"email\" name=\"email\" required maxlength=\"254\" autofocus value=\"" +
        Html(fields.value("email")) + "\"></label>";
    content += "<label>Name<input type=\"text\" name=\"name\" required maxlength=\"100\" value=\"" +
               Html(fields.value("name")) + "\"></label>";
    content += "<button type=\"submit\" name=\"action\" value=\"allow\">Sign in</button>"
               "<button type=\"submit\" name=\"action\" value=\"deny\" formnovalidate>Cancel</button></form>";
    return HtmlReply(problem.isEmpty() ? 200 : 400, PageOf("Sign in to Pellucor", content));
}

WebReply GoogleSignIn::Page(const QByteArray& query) const
{
    const auto fields = UrlForm::Parse(query);
    if (!fields)
        return ErrorPage(400, "The sign-in request is malformed.");
    auto checked = Check(*fields);
    if (auto* refused = std::get_if<WebReply>(&checked))
        return *refused;
    QMap<QString, QString> shown = *fields;
    shown.remove("email");
    shown.remove("name");
    return Form(shown, {});
}

WebReply GoogleSignIn::Answer(const QByteArray& body)
{
    const auto fields = UrlForm::Parse(body);
    if (!fields)
        return ErrorPage(400, "The sign-in form is malformed.");
    auto checked = Check(*fields);
    if (auto* refused = std::get_if<WebReply>(&checked))
        return *refused;
    const Request& request = std::get<Request>(checked);
    if (fields->value("action") == "deny")
        return RedirectError(request.redirectUri, request.state, "access_denied", "The player cancelled.");

    const QString email = fields->value("email").trimmed();
    const QString name = fields->value("name").trimmed();
    if (!kEmailForm.match(email).hasMatch())
        return Form(*fields, "Type an e-mail address, such as player@example.com.");
    if (name.isEmpty() || name.size() > 100 || !IsPlainText(name))
        return Form(*fields, "Type a name of 1 to 100 characters.");

    const QDateTime now = now_();
    for (auto it = codes_.begin(); it != codes_.end();)
        it = it->second.issued.secsTo(now) > kCodeSeconds ? codes_.erase(it) : std::next(it);
    if (static_cast<int>(codes_.size()) >= kMaxPendingCodes)
        return ErrorPage(503, "Too many sign-ins are waiting; try again in a few minutes.");
    const QByteArray code = Crypto::RandomToken(32);
    codes_[code] = Pending{request, email, name, now};
    QList<QPair<QString, QString>> parameters{{"code", QString::fromLatin1(code)}};
    if (!request.state.isEmpty())
        parameters.append({"state", request.state});
    return Redirect(request.redirectUri, parameters);
}

QString GoogleSignIn::Subject(const QString& email) const
{
    // Stable for an e-mail, as a Google account's number is: 21 digits.
    const QByteArray mac = Crypto::HmacSha256(idTokenKey_, "sub|" + email.toLower().toUtf8());
    quint64 number = 0;
    for (int i = 0; i < 8; ++i)
        number = (number << 8) | static_cast<unsigned char>(mac[i]);
    return "1" + QString::number(number).rightJustified(20, '0');
}

WebReply GoogleSignIn::Token(const QByteArray& contentType, const QByteArray& body)
{
    if (!contentType.trimmed().toLower().startsWith("application/x-www-form-urlencoded"))
        return TokenError(400, "invalid_request", "The body must be application/x-www-form-urlencoded.");
    const auto fields = UrlForm::Parse(body);
    if (!fields)
        return TokenError(400, "invalid_request", "The form is malformed or names a field twice.");
    const QString grantType = fields->value("grant_type");
    if (grantType.isEmpty())
        return TokenError(400, "invalid_request", "grant_type is missing.");
    if (grantType != "authorization_code")
        return TokenError(400, "unsupported_grant_type", "Only authorization_code is served.");
    for (const char* name : {"client_id", "client_secret", "code", "redirect_uri", "code_verifier"}) {
        if (fields->value(QLatin1String(name)).isEmpty())
            return TokenError(400, "invalid_request", QLatin1String(name) + QStringLiteral(" is missing."));
    }
    if (fields->value("client_id") != clientId_ ||
        !Crypto::SameBytes(fields->value("client_secret").toUtf8(), clientSecret_.toUtf8()))
        return TokenError(401, "invalid_client", "The client id or secret is wrong.");

    // A code is spent by the first exchange that names it, whether that succeeds or not.
    const auto found = codes_.find(fields->value("code").toUtf8());
    if (found == codes_.end())
        return TokenError(400, "invalid_grant", "The code is unknown, used or expired.");
    const Pending pending = found->second;
    codes_.erase(found);
    const QDateTime now = now_();
    if (pending.issued.secsTo(now) > kCodeSeconds)
        return TokenError(400, "invalid_grant", "The code is unknown, used or expired.");
    if (fields->value("redirect_uri") != pending.request.redirectUri)
        return TokenError(400, "invalid_grant", "redirect_uri differs from the one the code was issued to.");
    const QString verifier = fields->value("code_verifier");
    if (!kVerifierForm.match(verifier).hasMatch() ||
        !Crypto::SameBytes(Crypto::Base64Url(Crypto::Sha256(verifier.toLatin1())),
                           pending.request.codeChallenge.toLatin1()))
        return TokenError(400, "invalid_grant", "The code_verifier does not match the challenge.");

    QJsonObject claims{{"iss", QLatin1String(kIssuer)},
                       {"azp", clientId_},
                       {"aud", clientId_},
                       {"sub", Subject(pending.email)},
                       {"email", pending.email},
                       {"email_verified", true},
                       {"name", pending.name},
                       {"iat", now.toSecsSinceEpoch()},
                       {"exp", now.toSecsSinceEpoch() + kIdTokenSeconds}};
    if (!pending.request.nonce.isEmpty())
        claims["nonce"] = pending.request.nonce;
    const QJsonObject reply{{"access_token", QString::fromLatin1(Crypto::RandomToken(32))},
                            {"expires_in", kIdTokenSeconds - 1},
                            {"scope", pending.request.scope},
                            {"token_type", "Bearer"},
                            {"id_token", QString::fromLatin1(JsonWebToken::Sign(claims, idTokenKey_))}};
    WebReply ok{
        200, "application/json; charset=utf-8", QJsonDocument(reply).toJson(QJsonDocument::Compact), {}};
    ok.headers = {{"Cache-Control", "no-store"}, {"Pragma", "no-cache"}};
    return ok;
}

std::optional<QJsonObject> GoogleSignIn::VerifyIdToken(const QByteArray& idToken) const
{
    const auto claims = JsonWebToken::Verify(idToken, idTokenKey_);
    if (!claims || claims->value("iss").toString() != kIssuer ||
        claims->value("aud").toString() != clientId_ || claims->value("sub").toString().isEmpty() ||
        !claims->value("email").isString())
        return std::nullopt;
    const qint64 now = now_().toSecsSinceEpoch();
    if (claims->value("exp").toInteger() <= now)
        return std::nullopt;
    return claims;
}

} // namespace Pellucor::Services
