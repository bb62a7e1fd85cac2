#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace Pellucor::Services {

/// The services' state: one SQLite file, reached only through prepared statements on the thread
/// that opened it. A failing statement throws, so that the handler's transaction rolls back and the
/// request gets a 500 instead of a half-made change.
class Store
{
public:
    /// Opens (and on first use creates) the database at `path`; ":memory:" serves tests.
    explicit Store(const QString& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Runs one statement with positional values bound in order; the query is positioned before its
    /// first row.
    QSqlQuery Run(const QString& sql, const QVariantList& values = {});
    /// The first column of the first row, or an invalid value when there is no row.
    QVariant Scalar(const QString& sql, const QVariantList& values = {});

    QSqlDatabase& Database() { return db_; }

private:
    void CreateSchema();

    QString connection_;
    QSqlDatabase db_;
};

/// Every change of money happens inside one: it commits only when asked, and rolls back when the
/// handler leaves early (a refusal or a failed statement).
class Transaction
{
public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Store& store_;
    bool done_ = false;
};

} // namespace Pellucor::Services
