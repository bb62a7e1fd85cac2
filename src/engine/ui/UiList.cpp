/*
 * Serves a flat list of value maps to QML through Qt's model interface. Each change to the rows is
 * announced with the matching model call, so that views stay in step, and countChanged follows
 * when the number of rows changes. Input comes back through Activate, which filters it and emits
 * activated.
 */
#include "engine/ui/UiList.h"

namespace Pellucor {

QVariantMap UiList::Row(int index) const
{
    return index >= 0 && index < Count() ? rows_[index] : QVariantMap();
}

void UiList::SetRows(const QList<QVariantMap>& rows)
{
    const int before = Count();
    // A reset makes views rebuild their delegates; Insert, Update and RemoveAt touch a single row
    // instead.
    beginResetModel();
    rows_ = rows;
    endResetModel();
    if (Count() != before)
        Q_EMIT countChanged();
}

void UiList::Append(const QVariantMap& row)
{
    Insert(Count(), row);
}

void UiList::Insert(int index, const QVariantMap& row)
{
    // Clamped rather than refused: with 3 rows, -1 inserts at 0 and 9 appends at 3.
    index = index < 0 ? 0 : (index > Count() ? Count() : index);
    // Qt requires this before the rows change and endInsertRows after it.
    beginInsertRows(QModelIndex(), index, index);
    rows_.insert(index, row);
    endInsertRows();
    Q_EMIT countChanged();
}

void UiList::Update(int index, const QVariantMap& row)
{
    if (index < 0 || index >= Count())
        return;
    rows_[index] = row;
    const QModelIndex at = createIndex(index, 0);
    Q_EMIT dataChanged(at, at, {RowRole});
}

void UiList::RemoveAt(int index)
{
    if (index < 0 || index >= Count())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    rows_.removeAt(index);
    endRemoveRows();
    Q_EMIT countChanged();
}

void UiList::Clear()
{
    if (rows_.isEmpty())
        return;
    SetRows({});
}

void UiList::SetShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    Q_EMIT shownChanged();
}

void UiList::SetInteractable(bool interactable)
{
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    Q_EMIT interactableChanged();
}

void UiList::SetBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged();
}

void UiList::SetEmptyText(const QString& text)
{
    if (emptyText_ == text)
        return;
    emptyText_ = text;
    Q_EMIT emptyTextChanged();
}

void UiList::Activate(int index, const QString& action)
{
    if (!shown_ || !interactable_ || index < 0 || index >= Count())
        return;
    Q_EMIT activated(index, action);
}

int UiList::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : Count();
}

QVariant UiList::data(const QModelIndex& index, int role) const
{
    // The whole map is served under one role, which roleNames exposes to delegates as "row".
    if (role != RowRole || !index.isValid() || index.row() >= Count())
        return {};
    return rows_[index.row()];
}

QHash<int, QByteArray> UiList::roleNames() const
{
    return {{RowRole, "row"}};
}

} // namespace Pellucor
