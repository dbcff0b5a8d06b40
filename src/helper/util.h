#pragma once

#include <QCoroTask>

class QWindow;

// Shared operations of the application shell.
class Util {
public:
    // Page arithmetic of the archives: nine items a page, pages counted from 1, 0 the shuffled page.
    struct PageAndOffset {
        int page = 1;   // the effective page
        int offset = 0; // rows to skip before it
        friend bool operator==(const PageAndOffset &, const PageAndOffset &) = default;
    };
    // The effective page is 1 in random mode (`toFirstPage`) or for page 0, else `page`; the
    // offset is (page - 1) * 9 from page 2 on, outside random mode, else 0.
    [[nodiscard]] static PageAndOffset getPageAndOffset(int page, bool toFirstPage);

    // The boot sequence: counts the launch, gives the window its start-up shape and makes
    // sure the databases directory exists. Nobody waits for it; the interface runs meanwhile.
    static QCoro::Task<void> appBoot(QWindow *window);
    // Hides the system bars on phones and tablets; nothing on desktop.
    static void makeAppFullScreen(QWindow *window);
};
