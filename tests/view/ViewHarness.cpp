#include "ViewHarness.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "view/ClientWindow.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// One connection buffer the system's message bus library keeps until exit; not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace Pellucor::Testing {

namespace {

/// How long the display server may take to answer a window's request, in real time: a budget on a
/// loaded machine, never an expectation.
constexpr int kDisplayAnswerMs = 60'000;

QMutex warningsLock;
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&warningsLock);
        warnings << QStringLiteral("%1 [%2]").arg(
            message, QString::fromUtf8(context.category ? context.category : ""));
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

/// A private X server for the test process, so the window is real but needs no display.
class PrivateDisplay
{
public:
    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // The server ends with the test, and keeps out of its output.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x1440x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return false;
        }
        // Xvfb writes the display number it chose once it is ready for clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        close(fds[0]);
        if (number.empty())
            return false;
        qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
        return true;
    }
    ~PrivateDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        runtimeDir_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", runtimeDir_->path().toUtf8());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // Software GL under the private display; the client proper uses whatever the device has.
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        ASSERT_TRUE(display_.Start()) << "could not start Xvfb; the view tests need the xvfb package";
        // Kept loaded to the end, so the leak checker of the sanitizer build can still read the
        // stacks of what the driver keeps for the life of the process.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        previousHandler = qInstallMessageHandler(CollectWarnings);
        static int argc = 1;
        static char name[] = "view_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        ClientWindow::RegisterTypes();
    }
    void TearDown() override
    {
        app_.reset();
        qInstallMessageHandler(previousHandler);
    }

private:
    std::unique_ptr<QTemporaryDir> runtimeDir_;
    PrivateDisplay display_;
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

void CollectTexts(QQuickItem* item, const QRectF& bounds, QStringList& out)
{
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (!text.isEmpty()) {
            if (item->property("truncated").toBool())
                out << QStringLiteral("cut: \"%1\"").arg(text);
            else if (!bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
                out << QStringLiteral("outside the window: \"%1\" at %2,%3 %4x%5")
                           .arg(text)
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height());
        }
    }
    for (QQuickItem* child : item->childItems())
        CollectTexts(child, bounds, out);
}

} // namespace

QStringList TakeWarnings()
{
    QMutexLocker lock(&warningsLock);
    return std::exchange(warnings, {});
}

void ExpectNoWarnings()
{
    const QStringList warnings = TakeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

bool PumpUntil(const std::function<bool()>& done, int maxPasses)
{
    // Wakes the loop at least every 10 ms, so each pass waits for events but never for long. A pass
    // can also be much shorter, when the render thread's frames keep the loop busy: the budget is
    // spent only once both the passes and about 10 ms of real time for each have gone.
    QTimer wake;
    wake.start(10);
    const QDeadlineTimer floor(static_cast<qint64>(maxPasses) * 10);
    for (int i = 0; i < maxPasses || !floor.hasExpired(); ++i) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

bool PumpFor(const std::function<bool()>& done, int budgetMs)
{
    const QDeadlineTimer deadline(budgetMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        PumpUntil(done, 10);
    }
    return true;
}

double Opacity(QQuickItem* item)
{
    double opacity = 1;
    for (QQuickItem* at = item; at; at = at->parentItem())
        opacity *= at->opacity();
    return opacity;
}

bool Seen(QQuickItem* item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0 && Opacity(item) > 0.5;
}

QImage Render(QQuickWindow& window, QSize size)
{
    window.resize(size);
    if (!window.isVisible())
        window.show();
    // The window reports the size it asked for at once; what it shows follows only once the display
    // server has answered with the resize, which a loaded machine delays by any number of passes.
    const auto resized = [&] {
        return window.isExposed() && window.size() == size && window.contentItem() &&
               window.contentItem()->size() == QSizeF(size);
    };
    if (!PumpFor(resized, kDisplayAnswerMs)) {
        ADD_FAILURE() << "the window never showed " << size.width() << "x" << size.height();
        return {};
    }
    // A grab reads what the window last drew, and a render thread resizes what it draws into only
    // for a frame of its own: wait for two frames, the second begun after the new size.
    auto swapped = std::make_shared<std::atomic<int>>(0);
    const QMetaObject::Connection counting = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [swapped] { ++*swapped; }, Qt::DirectConnection);
    PumpFor(
        [&] {
            window.update();
            return *swapped >= 2;
        },
        kDisplayAnswerMs);
    QObject::disconnect(counting);
    // A few passes let bindings that follow the size settle before the frame is taken.
    PumpUntil([] { return false; }, 5);
    return window.grabWindow();
}

QStringList ClippedTexts(QQuickWindow& window)
{
    QStringList out;
    CollectTexts(window.contentItem(), QRectF(0, 0, window.width(), window.height()), out);
    return out;
}

QQuickItem* FindItemIn(QQuickItem* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FindItemIn(child, objectName))
            return found;
    return nullptr;
}

QQuickItem* FindItem(QQuickWindow& window, const QString& objectName)
{
    return FindItemIn(window.contentItem(), objectName);
}

void ClickItem(QQuickWindow& window, const QQuickItem& item)
{
    const QPointF at = item.mapToScene({item.width() / 2, item.height() / 2});
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, window.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &event);
    }
}

void DragItem(QQuickWindow& window, const QQuickItem& item, QPointF by, int steps)
{
    const QPointF from = item.mapToScene({item.width() / 2, item.height() / 2});
    static quint64 clock = 1'000'000;
    const auto send = [&window](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, window.mapToGlobal(at), button, held, Qt::NoModifier);
        event.setTimestamp(clock += 16);
        QGuiApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        send(QEvent::MouseMove, from + by * (double(i) / steps), Qt::LeftButton);
        PumpUntil([] { return false; }, 1);
    }
    send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

void SendKey(QQuickWindow& window, int key, const QString& text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QGuiApplication::sendEvent(&window, &event);
    }
}

bool SaveShot(QQuickWindow& window, const QString& name, QSize size)
{
    return Render(window, size).save(ScreenshotDir() + "/" + name + ".png");
}

QString SizedShotName(const QString& prefix, const QString& name, QSize size)
{
    return QStringLiteral("%1-%2-%3x%4").arg(prefix, name).arg(size.width()).arg(size.height());
}

QString ScreenshotDir()
{
    const QString dir = QStringLiteral(PELLUCOR_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

WindowStage::WindowStage() : windowApp(std::make_unique<App>())
{
    windowApp->AddService(std::make_unique<UiRoot>(*windowApp));
    windowApp->Scenes().Register("AuthMenu", [](Scene&) {});
}

WindowStage::~WindowStage()
{
    // The stage's bindings read the tested App's state: it goes before the window and that App.
    stage.reset();
}

void WindowStage::Mount(const QString& qmlFile, App& app)
{
    window = std::make_unique<ClientWindow>(*windowApp);
    ASSERT_NE(window->Window(), nullptr);
    window->Show();
    QQmlComponent component(&window->Engine(), QUrl::fromLocalFile(PELLUCOR_TEST_QML_DIR "/" + qmlFile));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    stage.reset(component.createWithInitialProperties(
        {{"ui", QVariant::fromValue<QObject*>(app.Service<UiRoot>())}}));
    ASSERT_TRUE(stage) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(stage.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow* shown = window->Window();
    item->setParentItem(shown->contentItem());
    QObject::connect(shown, &QQuickWindow::widthChanged, item,
                     [item, shown] { item->setWidth(shown->width()); });
    QObject::connect(shown, &QQuickWindow::heightChanged, item,
                     [item, shown] { item->setHeight(shown->height()); });
    item->setSize(shown->size());
}

QQuickWindow& WindowStage::Window() const
{
    return *window->Window();
}

} // namespace Pellucor::Testing
