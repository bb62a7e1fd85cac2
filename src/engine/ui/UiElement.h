#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Pellucor {

/// What every piece of widget state has: whether it is shown and whether it takes input.
/// Logic writes these; QML only reads them. Hidden or non-interactable state ignores input
/// that QML forwards, so a stale or hostile view cannot act on a control the player cannot see.
class UiElement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(bool shown READ Shown NOTIFY shownChanged)
    Q_PROPERTY(bool interactable READ Interactable NOTIFY interactableChanged)

public:
    explicit UiElement(bool shown = true, QObject* parent = nullptr);

    bool Shown() const { return shown_; }
    void SetShown(bool shown);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    /// Shown and interactable: input from QML counts only then.
    bool AcceptsInput() const { return shown_ && interactable_; }

Q_SIGNALS:
    void shownChanged();
    void interactableChanged();

private:
    bool shown_;
    bool interactable_ = true;
};

} // namespace Pellucor
