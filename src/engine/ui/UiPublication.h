#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Pellucor {

class UiRoot;

/// Keeps one state object published under its name; withdraws it when it goes. Hold it beside
/// (after) the state objects it publishes, so that it goes first.
class UiPublication
{
public:
    UiPublication() = default;
    UiPublication(UiRoot* root, QString name, QObject* state);
    ~UiPublication();
    UiPublication(UiPublication&& other) noexcept;
    UiPublication& operator=(UiPublication&& other) noexcept;
    UiPublication(const UiPublication&) = delete;
    UiPublication& operator=(const UiPublication&) = delete;

    /// Withdraws now; does nothing if already withdrawn.
    void Withdraw();
    const QString& Name() const { return name_; }
    bool Active() const;

private:
    QPointer<UiRoot> root_;
    QString name_;
    QPointer<QObject> state_;
};

} // namespace Pellucor
