#pragma once

#include <QObject>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Pellucor {

/// Finds the view of a scene by its name: the scene "AuthMenu" is drawn by
/// AuthMenu/AuthMenuView.qml of this module. A scene without a view gets an empty URL, and the
/// window shows its fallback instead.
class SceneViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window")

public:
    explicit SceneViews(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QUrl ViewFor(const QString& scene) const;
    /// Where this module's files are, as a qrc URL with a trailing slash.
    static QString ModuleUrl();
};

} // namespace Pellucor
