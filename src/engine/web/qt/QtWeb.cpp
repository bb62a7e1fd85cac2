/*
 * Registers the Qt implementations of the three web services with the App, each under the
 * interface type it implements.
 */
#include "engine/web/qt/QtWeb.h"

#include "engine/web/qt/QtDatagrams.h"
#include "engine/web/qt/QtHttp.h"
#include "engine/web/qt/QtWebSockets.h"

namespace Pellucor {

void InstallQtWeb(App& app)
{
    app.AddService<Http>(std::make_unique<QtHttp>());
    app.AddService<WebSockets>(std::make_unique<QtWebSockets>());
    app.AddService<Datagrams>(std::make_unique<QtDatagrams>());
}

} // namespace Pellucor
