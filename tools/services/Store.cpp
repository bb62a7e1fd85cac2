#include "Store.h"

#include <QSqlError>
#include <QUuid>

#include <stdexcept>

namespace Pellucor::Services {
namespace {

// Amounts are integers of ten-thousandths (Money.h); times are epoch seconds.
const char* const kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY,
        uid TEXT NOT NULL UNIQUE,
        game_id TEXT NOT NULL UNIQUE,
        email TEXT UNIQUE COLLATE NOCASE,
        password_hash TEXT,
        google_id TEXT UNIQUE,
        username TEXT NOT NULL,
        is_bot INTEGER NOT NULL DEFAULT 0,
        difficulty TEXT,
        earning INTEGER NOT NULL DEFAULT 0 CHECK (earning >= 0),
        shop INTEGER NOT NULL DEFAULT 0 CHECK (shop >= 0),
        wallet_address TEXT NOT NULL,
        ref_code TEXT NOT NULL UNIQUE,
        referred_by INTEGER REFERENCES accounts(id),
        avatar_env INTEGER NOT NULL DEFAULT 1,
        cue_env INTEGER NOT NULL DEFAULT 1,
        table_env INTEGER NOT NULL DEFAULT 1,
        ball_env INTEGER NOT NULL DEFAULT 1,
        points INTEGER NOT NULL DEFAULT 0,
        pvp_win INTEGER NOT NULL DEFAULT 0,
        pvp_played INTEGER NOT NULL DEFAULT 0,
        totp_secret BLOB,
        totp_confirmed INTEGER NOT NULL DEFAULT 0,
        totp_last_step INTEGER NOT NULL DEFAULT 0,
        sample_deposit_done INTEGER NOT NULL DEFAULT 0,
        deleted INTEGER NOT NULL DEFAULT 0,
        delete_reason TEXT,
        created_at INTEGER NOT NULL))",
    // state: 0 live, 1 replaced by a sign-in elsewhere, 2 signed out.
    R"(CREATE TABLE IF NOT EXISTS sessions (
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        device_id TEXT NOT NULL,
        access_hash BLOB NOT NULL UNIQUE,
        access_expires INTEGER NOT NULL,
        refresh_hash BLOB NOT NULL UNIQUE,
        refresh_expires INTEGER NOT NULL,
        state INTEGER NOT NULL DEFAULT 0,
        created_at INTEGER NOT NULL))",
    // One row per human seat of a match. state: 0 open (fee taken), 1 won, 2 lost, 3 void (fee returned).
    R"(CREATE TABLE IF NOT EXISTS match_entries (
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        fee INTEGER NOT NULL CHECK (fee > 0),
        state INTEGER NOT NULL DEFAULT 0,
        prize INTEGER NOT NULL DEFAULT 0,
        points_delta INTEGER NOT NULL DEFAULT 0,
        started_at INTEGER NOT NULL,
        settled_at INTEGER))",
    R"(CREATE INDEX IF NOT EXISTS match_entries_open ON match_entries(account_id, state))",
    R"(CREATE TABLE IF NOT EXISTS owned_avatars (
        account_id INTEGER NOT NULL REFERENCES accounts(id), env INTEGER NOT NULL, PRIMARY KEY (account_id, env)))",
    R"(CREATE TABLE IF NOT EXISTS owned_sets (
        account_id INTEGER NOT NULL REFERENCES accounts(id), env INTEGER NOT NULL, PRIMARY KEY (account_id, env)))",
    R"(CREATE TABLE IF NOT EXISTS rooms (
        code TEXT PRIMARY KEY,
        host_id INTEGER NOT NULL UNIQUE REFERENCES accounts(id),
        guest_id INTEGER UNIQUE REFERENCES accounts(id),
        fee INTEGER NOT NULL,
        guest_ready INTEGER NOT NULL DEFAULT 0,
        started INTEGER NOT NULL DEFAULT 0,
        created_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS mails (
        id INTEGER PRIMARY KEY,
        uid TEXT NOT NULL UNIQUE,
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        title TEXT NOT NULL,
        message TEXT NOT NULL,
        reward INTEGER NOT NULL DEFAULT 0,
        is_read INTEGER NOT NULL DEFAULT 0,
        is_claimed INTEGER NOT NULL DEFAULT 0,
        created_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS withdrawals (
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        code TEXT NOT NULL UNIQUE,
        amount INTEGER NOT NULL,
        network_fee INTEGER NOT NULL,
        tax INTEGER NOT NULL,
        wallet_address TEXT NOT NULL,
        network TEXT NOT NULL,
        status TEXT NOT NULL,
        created_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS deposits (
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id),
        amount INTEGER NOT NULL,
        tx_hash TEXT NOT NULL UNIQUE,
        network TEXT NOT NULL,
        created_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS referral_rewards (
        referrer_id INTEGER NOT NULL REFERENCES accounts(id),
        referred_id INTEGER NOT NULL REFERENCES accounts(id),
        total INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (referrer_id, referred_id)))",
    R"(CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL))",
    R"(INSERT OR IGNORE INTO settings (name, value) VALUES ('bot_status', 'off'))",
};

} // namespace

// Qt keeps connections in a registry by name, so a random name lets several stores exist in one
// process without replacing each other's connection.
Store::Store(const QString& path) : connection_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(path);
    if (!db_.open()) {
        throw std::runtime_error("cannot open the database: " + db_.lastError().text().toStdString());
    }
    // SQLite leaves foreign keys unenforced by default and keeps the setting per connection, so it
    // is made at each opening. It has no effect inside a transaction, which is why it comes before
    // CreateSchema.
    Run(QStringLiteral("PRAGMA foreign_keys = ON"));
    // WAL keeps a crash from tearing a commit; FULL syncs each commit of money to the disk.
    Run(QStringLiteral("PRAGMA journal_mode = WAL"));
    Run(QStringLiteral("PRAGMA synchronous = FULL"));
    CreateSchema();
}

// The order matters: removeDatabase expects that no QSqlDatabase still refers to the connection,
// so db_ is first closed and then replaced by an empty one. Queries returned by Run should be gone
// by then too, as they also use the connection.
Store::~Store()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

// Runs at every opening. IF NOT EXISTS and OR IGNORE keep existing tables and a changed bot_status
// as they are; for the same reason, a column edited in kSchema does not reach a table that already
// exists.
void Store::CreateSchema()
{
    Transaction transaction(*this);
    for (const char* statement : kSchema) {
        Run(QString::fromUtf8(statement));
    }
    transaction.Commit();
}

// Preparing and executing are checked separately, so the exception tells a malformed statement
// from one that failed on its data, such as a broken CHECK or UNIQUE rule.
QSqlQuery Store::Run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db_);
    if (!query.prepare(sql)) {
        throw std::runtime_error("statement does not prepare: " + query.lastError().text().toStdString());
    }
    // Values fill the ? marks from left to right, so the list must follow the order of the marks
    // in the SQL text.
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw std::runtime_error("statement failed: " + query.lastError().text().toStdString());
    }
    return query;
}

// No row gives an invalid QVariant, while a row holding NULL gives a valid one that is null.
// Callers that ask whether a row exists test isValid; those that ask whether a column is set test
// isNull.
QVariant Store::Scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = Run(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

Transaction::Transaction(Store& store) : store_(store)
{
    // SQLite does not nest plain transactions, so a second Transaction on a store that already has
    // one open throws here. Code that may run inside a caller's transaction therefore uses Run
    // alone.
    if (!store_.Database().transaction()) {
        throw std::runtime_error("cannot begin a transaction");
    }
}

Transaction::~Transaction()
{
    // Reached without Commit when a handler throws or returns early, and also when the commit
    // itself failed, since done_ is set only after it succeeds.
    if (!done_) {
        store_.Database().rollback();
    }
}

void Transaction::Commit()
{
    if (!store_.Database().commit()) {
        throw std::runtime_error("commit failed");
    }
    done_ = true;
}

} // namespace Pellucor::Services
