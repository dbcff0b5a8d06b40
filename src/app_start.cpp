#include "app_start.h"

#include "base/detach.h"
#include "base/log.h"
#include "catalogue/methods.h"
#include "components/qt_speech_engine.h"
#include "components/tinted_image_provider.h"
#include "constants/os.h"
#include "provider/fonts.h"
#include "provider/theme_provider.h"
#include "shell/image_cache.h"
#include "shell/qml_warnings.h"
#include "shell/util.h"
#include "storage/file_util.h"
#include "storage/reading_log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int s_signalSockets[2] = {-1, -1}; // written by the handler, read by the event loop

extern "C" void noteTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_signalSockets[1], &byte, 1);
    errno = savedErrno;
}
} // namespace

void AppStart::identify()
{
    Log::installPlainOutput();
    QGuiApplication::setApplicationName(QStringLiteral("velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("velmora"));
    // The installed desktop entry's name: Wayland shells match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.ruvo.velmora"));
}

void AppStart::prepare()
{
    identify();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // one locale: en_US
    QQuickStyle::setStyle(QStringLiteral("Material"));
    FileUtil::setRowCarrier(&Methods::carryOverRows);
    // The default reader font and the icons; the theme adds the fonts the user chose.
    Fonts::ensure(QStringLiteral("NotoSans"));
    Fonts::ensure(QStringLiteral("Material Icons"));
    static_cast<void>(ThemeProvider::instance()); // created here so that it starts loading at once
    ReadingLog::instance()->start(); // the read marks and places, ready by the first card
}

bool AppStart::load(QQmlApplicationEngine &engine)
{
    ImageCacheFactory::install(&engine);
    QmlWarnings::install(&engine);
    TintedImageProvider::install(&engine);
    // The module "Velmora" lives at qrc:/Velmora/, which Qt 6.4 does not search by default.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // A desktop window opens in full screen. The boot sequence asks for it again, with the
    // minimum size, only once the preferences have been read; asking now spares the first
    // frames a layout at the default size.
    if (OS::isDesktop())
        window->setWindowStates(Qt::WindowFullScreen);
    // The boot sequence runs beside the interface; nothing waits for it.
    detach(Util::appBoot(window), QStringLiteral("booting"));
    warmSpeechAfterFirstFrame(window);
    return true;
}

void AppStart::warmSpeechAfterFirstFrame(QQuickWindow *window)
{
    // Made on first use, the engine would keep the first "read aloud" of a run waiting while
    // it lists its voices (about a second, on its own thread). Made a moment after the first
    // frame, it lists them while the start settles, before anyone can ask.
    constexpr int settleMs = 500;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] { QTimer::singleShot(settleMs, window, [] { static_cast<void>(QtSpeechEngine::shared()); }); },
        Qt::SingleShotConnection);
}

void AppStart::quitOnTerminationSignals()
{
    if (s_signalSockets[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_signalSockets) != 0) {
        qCWarning(lcShell).noquote() << QStringLiteral(
            "SIGTERM and SIGHUP end the reader at once: no socket for them (%1)")
                                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    auto *notifier = new QSocketNotifier(s_signalSockets[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        while (::read(s_signalSockets[0], &byte, 1) > 0) { }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = noteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}
