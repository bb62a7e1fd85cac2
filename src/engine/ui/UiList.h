#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Pellucor {

/// Rows of a list (inbox, histories, leaderboard) as a model QML draws with one delegate per row.
/// Each row is a map of named values; a delegate reads them as `row.name`. Inserting or removing
/// a row leaves the other rows' delegates alone, so their animations keep running.
/// `busy` shows the wait for rows, `emptyText` what an empty list says.
class UiList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(int count READ Count NOTIFY countChanged)
    Q_PROPERTY(bool shown READ Shown NOTIFY shownChanged)
    Q_PROPERTY(bool interactable READ Interactable NOTIFY interactableChanged)
    Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)
    Q_PROPERTY(QString emptyText READ EmptyText NOTIFY emptyTextChanged)

public:
    enum Role
    {
        RowRole = Qt::UserRole + 1
    };

    explicit UiList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int Count() const { return static_cast<int>(rows_.size()); }
    /// The row at `index`, or an empty map when there is none.
    QVariantMap Row(int index) const;
    void SetRows(const QList<QVariantMap>& rows);
    void Append(const QVariantMap& row);
    void Insert(int index, const QVariantMap& row);
    /// Replaces one row's values; an index out of range changes nothing.
    void Update(int index, const QVariantMap& row);
    void RemoveAt(int index);
    void Clear();

    bool Shown() const { return shown_; }
    void SetShown(bool shown);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool Busy() const { return busy_; }
    void SetBusy(bool busy);
    const QString& EmptyText() const { return emptyText_; }
    void SetEmptyText(const QString& text);

    /// From QML: the player chose `action` ("open", "claim", ...) on row `index`. Ignored while
    /// the list takes no input or for a row that does not exist (the list may have changed).
    Q_INVOKABLE void Activate(int index, const QString& action);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void shownChanged();
    void interactableChanged();
    void busyChanged();
    void emptyTextChanged();
    void activated(int index, const QString& action);

private:
    QList<QVariantMap> rows_;
    bool shown_ = true;
    bool interactable_ = true;
    bool busy_ = false;
    QString emptyText_;
};

} // namespace Pellucor
