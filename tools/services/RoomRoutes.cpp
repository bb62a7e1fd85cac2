/*
 * Keeps two-player rooms in the `rooms` table and answers the requests that open, join, change,
 * leave and start them. A handler resolves the caller's session, reads the row into a `Room` copy
 * where a code is given, checks the caller's role against it and then writes by SQL. The copy does
 * not follow the write, so code that needs the new state reads the row again or patches the copy.
 * `Record` turns a copy into the JSON used both for replies and for pushes to the other player.
 * Creating or joining a room runs `LeaveAll` first, so that an account sits in one room at a time.
 */
#include "RoomRoutes.h"

#include "Refusal.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <sodium.h>

namespace Pellucor::Services {
namespace {

QString NewCode()
{
    const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code;
    for (int i = 0; i < 6; ++i) {
        // `sizeof` counts the closing NUL, 33 in all, so the bound is 32 and the index runs from 0
        // to 31.
        code += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    }
    return code;
}

// Brings a typed code to the form that `NewCode` produces, so " ab2cd3 " finds the room AB2CD3.
// Text that is blank after trimming is refused before any query runs.
QString CodeOf(const Call& call, bool fromPath)
{
    const QString code = (fromPath ? call.arg : call.form.Text("code", 16)).trimmed().toUpper();
    if (code.isEmpty()) {
        throw Refusal(400, QStringLiteral("Room code cannot be empty."));
    }
    return code;
}

} // namespace

void RoomRoutes::Register(RouteTable& routes)
{
    routes.Post("pvp/create-room/", [this](const Call& c) { return Create(c); });
    routes.Post("pvp/change-room-type/<arg>", [this](const Call& c) { return ChangeType(c); });
    routes.Post("pvp/out-room/", [this](const Call& c) { return Out(c); });
    routes.Post("pvp/join-room/", [this](const Call& c) { return Join(c); });
    routes.Post("pvp/ready/", [this](const Call& c) { return Ready(c); });
    routes.Post("pvp/kick/<arg>", [this](const Call& c) { return Kick(c); });
    routes.Post("pvp/start-room/<arg>", [this](const Call& c) { return Start(c); });
}

std::optional<RoomRoutes::Room> RoomRoutes::Find(const QString& code)
{
    QSqlQuery q = b_.store.Run(
        "SELECT code, host_id, guest_id, fee, guest_ready, started FROM rooms WHERE code = ?", {code});
    if (!q.next()) {
        return std::nullopt;
    }
    // A NULL `guest_id` converts to 0, the value by which the other methods recognise a room
    // without a guest.
    return Room{q.value(0).toString(),   q.value(1).toLongLong(), q.value(2).toLongLong(),
                q.value(3).toLongLong(), q.value(4).toBool(),     q.value(5).toBool()};
}

RoomRoutes::Room RoomRoutes::Require(const QString& code)
{
    const auto room = Find(code);
    if (!room) {
        throw Refusal(404, QStringLiteral("There is no room with this code."));
    }
    return *room;
}

// The host has no stored ready flag and is reported as ready. The fee goes out as `type`, the same
// name under which the requests send it.
QJsonObject RoomRoutes::Record(const Room& room)
{
    QJsonObject host = b_.accounts.Card(room.host);
    host.insert("ready", true);
    QJsonValue guest = QJsonValue::Null;
    if (room.guest) {
        QJsonObject card = b_.accounts.Card(room.guest);
        card.insert("ready", room.ready);
        guest = card;
    }
    return {{"code", room.code}, {"type", ToNumber(room.fee)}, {"player1", host}, {"player2", guest}};
}

void RoomRoutes::Tell(const Room& room, qint64 except)
{
    for (const qint64 player : {room.host, room.guest}) {
        // Guest 0 is no account, and `push` is an optional callback: without it the change still
        // stands and is merely not announced.
        if (player && player != except && b_.push) {
            b_.push(player, QJsonObject{{"type", "room"}, {"data", Record(room)}});
        }
    }
}

// Callers open a transaction first, so that leaving the old rooms and whatever follows are
// committed or rolled back together. A host's departure deletes the room, while a guest's
// departure only empties the seat.
void RoomRoutes::LeaveAll(qint64 accountId)
{
    QSqlQuery hosted =
        b_.store.Run("SELECT code FROM rooms WHERE host_id = ? OR guest_id = ?", {accountId, accountId});
    // The codes are collected before any row changes, so the loop below does not delete from the
    // table while still stepping through this query.
    QStringList codes;
    while (hosted.next()) {
        codes << hosted.value(0).toString();
    }
    for (const QString& code : codes) {
        Room room = Require(code);
        if (room.host == accountId) {
            b_.store.Run("DELETE FROM rooms WHERE code = ?", {code});
            // The guest's panel closes on a record without a guest.
            const qint64 guest = room.guest;
            // The row is already deleted and `Require` would throw, so the farewell record is
            // built from the patched copy.
            room.guest = 0;
            if (guest && b_.push) {
                b_.push(guest, QJsonObject{{"type", "room"}, {"data", Record(room)}});
            }
        } else {
            b_.store.Run("UPDATE rooms SET guest_id = NULL, guest_ready = 0 WHERE code = ?", {code});
            room.guest = 0;
            room.ready = false;
            // The copy no longer names a guest, so this reaches the host alone.
            Tell(room, accountId);
        }
    }
}

void RoomRoutes::RequireAffords(qint64 accountId, Units fee)
{
    b_.ledger.CheckCanStart(accountId, fee);
}

Answer RoomRoutes::Create(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const Units fee = MatchLedger::ParseFee(call.form.Text("type", 16));
    // Checked before `LeaveAll`, so a player who cannot pay the fee keeps the room they are in.
    RequireAffords(session.accountId, fee);
    Transaction transaction(b_.store);
    LeaveAll(session.accountId);
    QString code = NewCode();
    // Draws again while the code belongs to an existing room; codes of deleted rooms may come
    // back.
    while (Find(code)) {
        code = NewCode();
    }
    b_.store.Run("INSERT INTO rooms (code, host_id, fee, created_at) VALUES (?, ?, ?, ?)",
                 {code, session.accountId, fee, b_.clock.NowSeconds()});
    transaction.Commit();
    // Reading the row back fills in the columns that the insert left to the table, such as the
    // empty guest seat.
    return {Record(Require(code)), QStringLiteral("Room created.")};
}

Answer RoomRoutes::ChangeType(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    Room room = Require(CodeOf(call, true));
    if (room.host != session.accountId) {
        throw Refusal(403, QStringLiteral("Only the room's host may change its fee."));
    }
    if (room.started) {
        throw Refusal(409, QStringLiteral("This room's match has started."));
    }
    const Units fee = MatchLedger::ParseFee(call.form.Text("type", 16));
    RequireAffords(room.host, fee);
    // The guest's balance is compared here so that the host gets a message about the guest:
    // earnings of 50 against a fee of 100 are refused, exactly 100 passes. An empty seat skips the
    // test.
    if (room.guest && b_.accounts.Earning(room.guest) < fee) {
        throw Refusal(400, QStringLiteral("Your guest cannot afford this fee."));
    }
    // A new fee asks the guest to agree again.
    b_.store.Run("UPDATE rooms SET fee = ?, guest_ready = 0 WHERE code = ?", {fee, room.code});
    room = Require(room.code);
    Tell(room, session.accountId);
    return {Record(room), QStringLiteral("Room fee changed.")};
}

Answer RoomRoutes::Out(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const Room room = Require(CodeOf(call, false));
    if (room.host != session.accountId && room.guest != session.accountId) {
        throw Refusal(403, QStringLiteral("You are not in this room."));
    }
    Transaction transaction(b_.store);
    // The code only had to prove membership; this clears every room that the account is in.
    LeaveAll(session.accountId);
    transaction.Commit();
    return {QJsonValue::Null, QStringLiteral("You left the room.")};
}

Answer RoomRoutes::Join(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    Room room = Require(CodeOf(call, false));
    if (room.host == session.accountId) {
        throw Refusal(409, QStringLiteral("This is your own room."));
    }
    // Joining twice is harmless: the repeat returns the record without an update, so a ready flag
    // already given is kept.
    if (room.guest == session.accountId) {
        return {Record(room), QStringLiteral("You are in the room.")};
    }
    if (room.guest || room.started) {
        throw Refusal(409, QStringLiteral("This room is full."));
    }
    RequireAffords(session.accountId, room.fee);
    Transaction transaction(b_.store);
    // Has to come before the update below: run afterwards, it would find the new seat and empty it
    // again.
    LeaveAll(session.accountId);
    b_.store.Run("UPDATE rooms SET guest_id = ?, guest_ready = 0 WHERE code = ?",
                 {session.accountId, room.code});
    transaction.Commit();
    room = Require(room.code);
    Tell(room, session.accountId);
    return {Record(room), QStringLiteral("You joined the room.")};
}

Answer RoomRoutes::Ready(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    Room room = Require(CodeOf(call, false));
    if (room.guest != session.accountId) {
        throw Refusal(403, QStringLiteral("Only the room's guest declares itself ready."));
    }
    const QString ready = call.form.Text("ready", 8);
    // Only these two exact lowercase words pass; a missing or misspelt value must not count as
    // "not ready".
    if (ready != QLatin1String("true") && ready != QLatin1String("false")) {
        throw Refusal(400, QStringLiteral("The field \"ready\" is true or false."));
    }
    b_.store.Run("UPDATE rooms SET guest_ready = ? WHERE code = ?",
                 {ready == QLatin1String("true"), room.code});
    room = Require(room.code);
    Tell(room, session.accountId);
    return {Record(room)};
}

Answer RoomRoutes::Kick(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    Room room = Require(CodeOf(call, true));
    if (room.host != session.accountId) {
        throw Refusal(403, QStringLiteral("Only the room's host may remove its guest."));
    }
    // Remembered before the update, because the record read back no longer names the guest and
    // `Tell` would pass them over. With no guest the request still succeeds, and no push is sent.
    const qint64 guest = room.guest;
    b_.store.Run("UPDATE rooms SET guest_id = NULL, guest_ready = 0 WHERE code = ?", {room.code});
    room = Require(room.code);
    if (guest && b_.push) {
        b_.push(guest, QJsonObject{{"type", "room"}, {"data", Record(room)}});
    }
    return {Record(room), QStringLiteral("The guest was removed.")};
}

Answer RoomRoutes::Start(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const Room room = Require(CodeOf(call, true));
    if (room.host != session.accountId) {
        throw Refusal(403, QStringLiteral("Only the room's host may start it."));
    }
    if (!room.guest || !room.ready) {
        throw Refusal(409, QStringLiteral("The guest is not ready."));
    }
    // Both balances are tested again, since either may have changed after the fee was set or the
    // seat taken.
    RequireAffords(room.host, room.fee);
    RequireAffords(room.guest, room.fee);
    b_.store.Run("UPDATE rooms SET started = 1 WHERE code = ?", {room.code});
    // The copy predates the update, but the record carries no started flag and is still accurate.
    return {Record(room), QStringLiteral("The room is starting.")};
}

// There is no reply on this path, so whatever fails a check is dropped silently.
void RoomRoutes::OnPushRequest(qint64 accountId, const QJsonObject& request)
{
    if (request.value("request").toString() != QLatin1String("sent-ip")) {
        return;
    }
    const auto room = Find(request.value("code").toString().trimmed().toUpper().left(16));
    if (!room || room->host != accountId || !room->guest || !b_.push) {
        return;
    }
    const QString ip = request.value("ip").toString();
    bool portOk = false;
    // The port is expected as a JSON string; a JSON number yields empty text and fails the
    // conversion. "65535" passes the test below, while "0" and "65536" do not.
    const uint port = request.value("port").toString().toUInt(&portOk);
    const QString playerSession = request.value("playerSessionId").toString();
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9.-]{1,253}$"));
    if ((QHostAddress(ip).isNull() && !hostName.match(ip).hasMatch()) || !portOk || port == 0 ||
        port > 65535 || playerSession.isEmpty() || playerSession.size() > 128) {
        return;
    }
    b_.push(room->guest, QJsonObject{{"type", "pvp-server-ip"},
                                     {"data", QJsonObject{{"ip", ip},
                                                          {"port", static_cast<int>(port)},
                                                          {"playerSessionId", playerSession}}}});
}

} // namespace Pellucor::Services
