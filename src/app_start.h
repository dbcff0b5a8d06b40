#pragma once

class QQmlApplicationEngine;
class QQuickWindow;

// The start of the reader, shared by the entry point and the start-up benchmark.
class AppStart {
public:
    // Plain log lines and the application's names: what a start needs before it knows
    // whether it is the first on its profile.
    static void identify();
    // The names (identify()), style and fonts of the application; creates the appearance
    // state, which starts loading the preferences at once.
    static void prepare();
    // Loads the interface root into `engine` and starts the boot sequence beside it.
    // False when the root could not be built.
    [[nodiscard]] static bool load(QQmlApplicationEngine &engine);
    // Makes the speech engine of reading aloud half a second after the window's first frame,
    // so that its voices are listed before the first "read aloud" (load() does this).
    static void warmSpeechAfterFirstFrame(QQuickWindow *window);
    // SIGTERM and SIGHUP (a logout, a closed terminal) end the event loop as closing the
    // window does, so the places noted in the last seconds are written before the end. The
    // handler only writes a byte to a socket the event loop watches (async-signal-safe).
    static void quitOnTerminationSignals();
};
