#include "view/SceneViews.h"

#include <QFile>
#include <QRegularExpression>

namespace Pellucor {

QString SceneViews::ModuleUrl()
{
    return QStringLiteral("qrc:/qt/qml/Pellucor/View/");
}

QUrl SceneViews::ViewFor(const QString& scene) const
{
    // A scene name becomes part of a path: only plain names are looked up.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    if (!plainName.match(scene).hasMatch())
        return {};
    const QString relative = scene + QLatin1Char('/') + scene + QStringLiteral("View.qml");
    if (!QFile::exists(QStringLiteral(":/qt/qml/Pellucor/View/") + relative))
        return {};
    return QUrl(ModuleUrl() + relative);
}

} // namespace Pellucor
