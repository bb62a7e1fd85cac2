/*
 * Keeps a table from name to live object that C++ and QML read. Publishing hands back a token
 * whose end calls Withdraw, and the object's own destruction reaches the same Withdraw through a
 * connection, so whichever comes first removes the entry and the other finds nothing to do. A
 * change of the table raises revision_ before the signal, so bindings read the new count.
 * Separately, both update hooks copy the active scene's name from the App and announce it only
 * when it differs.
 */
#include "engine/ui/UiRoot.h"

namespace Pellucor {

namespace {
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

UiRoot::UiRoot(App& app) : app_(app)
{
    SyncActiveScene();
}

UiRoot::~UiRoot()
{
    // The members go before the QObject base drops its connections, so a state object dying in
    // between could otherwise call Withdraw on a table already gone.
    for (auto& entry : entries_)
        QObject::disconnect(entry.onDestroyed);
}

UiPublication UiRoot::Publish(std::string_view name, QObject& state)
{
    const QString key = FromUtf8(name);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Publishing the same object again signals nothing but yields a second token; the end of
        // either one withdraws the name for both.
        if (it->raw == &state)
            return UiPublication(this, key, &state);
        QObject::disconnect(it->onDestroyed);
    }
    Entry entry;
    entry.raw = &state;
    entry.state = &state;
    // Runs inside ~QObject: the object is half gone, so only its address is used.
    entry.onDestroyed =
        connect(&state, &QObject::destroyed, this, [this, key](QObject* gone) { Withdraw(key, gone); });
    entries_.insert(key, entry);
    ++revision_;
    Q_EMIT publishedChanged();
    return UiPublication(this, key, &state);
}

void UiRoot::Withdraw(const QString& name, const QObject* state)
{
    auto it = entries_.find(name);
    // Compared by address: inside the destroyed signal a QPointer to the object already reads null.
    if (it == entries_.end() || it->raw != state)
        return;
    QObject::disconnect(it->onDestroyed);
    entries_.erase(it);
    ++revision_;
    Q_EMIT publishedChanged();
}

QObject* UiRoot::Find(const QString& name) const
{
    auto it = entries_.constFind(name);
    return it == entries_.cend() ? nullptr : it->state.data();
}

QObject* UiRoot::Find(std::string_view name) const
{
    return Find(FromUtf8(name));
}

namespace {
void (*lookupGuard)(QObject*) = nullptr;
} // namespace

void UiRoot::SetLookupGuard(void (*guard)(QObject*))
{
    lookupGuard = guard;
}

QVariant UiRoot::lookup(const QString& name) const
{
    QObject* state = Find(name);
    if (!state)
        return {};
    if (lookupGuard)
        lookupGuard(state);
    return QVariant::fromValue<QObject*>(state);
}

QVariantMap UiRoot::Published() const
{
    QVariantMap map;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        if (it->state)
            map.insert(it.key(), QVariant::fromValue<QObject*>(it->state.data()));
    return map;
}

QString UiRoot::Version()
{
    return QStringLiteral(PELLUCOR_VERSION);
}

void UiRoot::EarlyUpdate()
{
    SyncActiveScene();
}

void UiRoot::PostLateUpdate()
{
    SyncActiveScene();
}

void UiRoot::SyncActiveScene()
{
    const QString name = QString::fromStdString(app_.Scenes().ActiveName());
    if (name == activeScene_)
        return;
    activeScene_ = name;
    Q_EMIT activeSceneChanged();
}

} // namespace Pellucor
