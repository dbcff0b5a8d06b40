#pragma once

#include <QCoroTask>

class QWindow;

// Shared operations of the application shell.
class Util {
public:
    // The boot sequence: counts the launch, gives the window its start-up shape and makes
    // sure the databases directory exists. Nobody waits for it; the interface runs meanwhile.
    static QCoro::Task<void> appBoot(QWindow *window);
    // Hides the system bars on phones and tablets; nothing on desktop.
    static void makeAppFullScreen(QWindow *window);
};
