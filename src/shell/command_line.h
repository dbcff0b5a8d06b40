#pragma once

#include "catalogue/post.h"
#include "shell/item_link.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

// The reader's command line: --help, --version and at most one item to open at start, given
// by its number ("4126") or by a link to it on the site ("https://<site>/id/4126/" or
// "https://<site>/<post type>/<slug>/").
class CommandLine {
public:
    struct Result {
        // The item to open in the reader once the home screen is up; absent: the home screen.
        std::optional<ItemLink> item;
        // The argument that named `item`, as given: what a reader already running is handed.
        QString itemArgument;
        // Text for standard output (the help, the version).
        QString output;
        // Text for standard error: why an argument is not used. The reader still starts.
        QString error;
        // Set when the program prints its text and ends without a window, with this status.
        std::optional<int> exitCode;

        // Writes `output` and `error` to their streams. `handedOver`: this start handed over
        // to the reader already running, which keeps its screen, and `error` says so.
        void print(bool handedOver = false) const;
    };

    // Reads the arguments, the program's path first. --help and --version win over everything
    // else, so that they can be answered before Qt has taken its own options (-platform, …) out.
    [[nodiscard]] static Result parse(const QStringList &arguments);

    // What an item argument names: an item number or a link to an item of the site; absent for
    // anything else.
    [[nodiscard]] static std::optional<ItemLink> itemOf(const QString &argument);

    // Looks the item up and opens it in the reader. An item that is not stored opens the
    // reader's "not found" page, and standard error says which number or link it was.
    static QCoro::Task<void> openAtStart(ItemLink item);
    // The same without the message: the item shown, absent when the "not found" page is.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> openItem(ItemLink item);
    // The line standard error gets for an item that is not stored.
    [[nodiscard]] static QString notFoundText(const ItemLink &item);
};
