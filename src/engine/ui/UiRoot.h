#pragma once

#include "engine/runtime/App.h"
#include "engine/ui/UiPublication.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <string_view>

namespace Pellucor {

/// Where an App's logic meets its view. Components publish their widget state by name
/// (`app.Service<UiRoot>()->Publish("loadingBar", loadingBar)`) and QML finds it under that name
/// in `published`; the view of the active scene is chosen by `activeScene`.
///
/// A name holds one object: a later publication under the same name takes it over, and an
/// earlier one's withdrawal then leaves the newer in place. A state object that is destroyed
/// while published is withdrawn at once.
class UiRoot : public QObject, public AppService
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The App owns its UiRoot")
    Q_PROPERTY(QString activeScene READ ActiveScene NOTIFY activeSceneChanged)
    Q_PROPERTY(QVariantMap published READ Published NOTIFY publishedChanged)
    /// Counts publications and withdrawals. A view reads it beside `lookup`, so that its binding
    /// follows the names without turning the whole of `published` into a script object each time.
    Q_PROPERTY(int revision READ Revision NOTIFY publishedChanged)
    Q_PROPERTY(QString version READ Version CONSTANT)

public:
    explicit UiRoot(App& app);
    ~UiRoot() override;

    /// Publishes `state` under `name` until the returned token goes (or Withdraw).
    [[nodiscard]] UiPublication Publish(std::string_view name, QObject& state);
    /// Withdraws `name` if it still names `state`.
    void Withdraw(const QString& name, const QObject* state);
    QObject* Find(const QString& name) const;
    QObject* Find(std::string_view name) const;
    template <class T>
    T* FindAs(std::string_view name) const
    {
        return qobject_cast<T*>(Find(name));
    }
    QStringList Names() const { return entries_.keys(); }

    QString ActiveScene() const { return activeScene_; }
    QVariantMap Published() const;
    int Revision() const { return revision_; }
    /// One published object, or nothing (undefined in QML).
    Q_INVOKABLE QVariant lookup(const QString& name) const;
    /// Called on every object `lookup` hands out. The script engine takes over an object without a
    /// parent that a method returns, and would delete it when it collects garbage; the view layer,
    /// which links the engine, sets this once to keep such objects with the logic that owns them.
    static void SetLookupGuard(void (*guard)(QObject*));
    static QString Version();

    /// Picks up a scene change at once, so the view follows in the frame it happens.
    void EarlyUpdate() override;
    void PostLateUpdate() override;

Q_SIGNALS:
    void activeSceneChanged();
    void publishedChanged();

private:
    struct Entry
    {
        const QObject* raw = nullptr;
        QPointer<QObject> state;
        QMetaObject::Connection onDestroyed;
    };
    void SyncActiveScene();

    App& app_;
    QString activeScene_;
    QHash<QString, Entry> entries_;
    int revision_ = 0;
};

} // namespace Pellucor
