/*
 * Serves the HTML page behind an invitation link. Register's handler turns away callers that are
 * not on loopback, rebuilds the link the player opened and passes it with the raw query to Answer.
 * Answer looks up the account that owns the referral code and returns a status with finished HTML,
 * using PageOf for the frame around it. The handler then adds the response headers.
 */
#include "InvitationPage.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace Pellucor::Services {
namespace {

QString Escaped(const QString& text)
{
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced here, which lets the result
    // stand inside single quotes as well.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// The title is escaped here, but the content goes in as markup, so callers must escape the values
// they put into it.
QByteArray PageOf(const QString& title, const QString& content)
{
    return QStringLiteral(
               "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>%1</title>"
               "<style>body{font-family:sans-serif;background:#0d1218;color:#eef;display:flex;"
               "justify-content:center;padding-top:8vh}main{background:#1c2733;padding:2em;border-radius:"
               "14px;max-width:34em;border-top:3px solid #e0b040}h1{margin-top:0}.code{font:bold 2em "
               "monospace;letter-spacing:.12em;color:#f2c14e}code{display:block;background:#07090c;padding:"
               ".7em;border-radius:8px;word-break:break-all}.problem{color:#ffb4a8}</style></head>"
               "<body><main><h1>%1</h1>%2</main></body></html>")
        .arg(Escaped(title), content)
        .toUtf8();
}

} // namespace

InvitationPage::Page InvitationPage::Answer(const QString& query, const QString& link)
{
    // The client reads the code as the text after the query's first "=": so does this page.
    const QString code = QUrlQuery(query).queryItemValue(QStringLiteral("ref"), QUrl::FullyDecoded);
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{1,32}$"));
    // A code that is empty, too long or holds other characters such as "-" is not looked up. It
    // leaves an invalid QVariant, as an unknown code does, so both get the same 404 page.
    const QVariant inviter =
        form.match(code).hasMatch()
            ? store_.Scalar(
                  QStringLiteral("SELECT username FROM accounts WHERE ref_code = ? AND deleted = 0"), {code})
            : QVariant();
    if (!inviter.isValid()) {
        return {404, PageOf(QStringLiteral("Invitation not found"),
                            QStringLiteral("<p class=\"problem\">This invitation has no code we know. Ask "
                                           "your friend to share it again.</p>"))};
    }
    const QString name = inviter.toString().isEmpty() ? QStringLiteral("A friend") : inviter.toString();
    // The three values go into one arg call, which fills the places in a single pass. With chained
    // calls, a "%20" in the link or a "%2" in a username could be taken for a place to fill.
    const QString content =
        QStringLiteral("<p>%1 invites you to play 8-ball pool for real stakes.</p>"
                       "<p>Register with this referral code:</p><p class=\"code\">%2</p>"
                       "<p>Or let the game fill it in: start it with this invitation's address.</p>"
                       "<code>pellucor &quot;%3&quot;</code>")
            .arg(Escaped(name), Escaped(code), Escaped(link));
    return {200, PageOf(QStringLiteral("You are invited to Pellucor"), content)};
}

void InvitationPage::Register(QHttpServer& http)
{
    http.route(QString::fromLatin1(kPath), QHttpServerRequest::Method::Get,
               [this](const QHttpServerRequest& request) {
                   if (!request.remoteAddress().isLoopback()) {
                       return QHttpServerResponse("text/plain; charset=utf-8", "Served on loopback only.",
                                                  QHttpServerResponse::StatusCode::Forbidden);
                   }
                   // The link is shown to the player for starting the game, so it keeps its query
                   // with the code and loses any fragment. The query stays encoded here because
                   // Answer does the decoding.
                   QUrl link = request.url();
                   link.setFragment(QString());
                   const Page page =
                       Answer(request.url().query(QUrl::FullyEncoded), link.toString(QUrl::FullyEncoded));
                   QHttpServerResponse response("text/html; charset=utf-8", page.html,
                                                static_cast<QHttpServerResponse::StatusCode>(page.status));
                   // The page's look comes from a style block within the HTML, so inline styles
                   // must stay allowed while everything else falls under 'none'.
                   response.setHeader("Content-Security-Policy",
                                      "default-src 'none'; style-src 'unsafe-inline'");
                   response.setHeader("X-Frame-Options", "DENY");
                   response.setHeader("Cache-Control", "no-store");
                   response.setHeader("Referrer-Policy", "no-referrer");
                   return response;
               });
}

} // namespace Pellucor::Services
