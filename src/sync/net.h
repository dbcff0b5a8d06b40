#pragma once

#include "sync/http.h"

#include <QCoroTask>
#include <QString>

struct Post;

// Keeps the content database current with the site's web API and asks it for newer builds.
// Only the API base URL is ever contacted.
class Net {
public:
    // The whole check: network test, app update question, content update. With
    // showUpdatedMsg the user asked for it, so "no internet" and "nothing new" are told.
    static QCoro::Task<void> checkUpdates(bool showUpdatedMsg = false);
    // Whether the API host name resolves.
    [[nodiscard]] static QCoro::Task<bool> hasInternet(bool showMsg);
    static QCoro::Task<void> _postUpdates(bool showUpdatedMsg);
    // Stores the update answer when it asks for an update, removes it when it does not.
    static QCoro::Task<void> _appUpdate();

    // Told when the user asked for the fetch and an answer is not JSON of the expected shape.
    [[nodiscard]] static QString unreadableAnswerMsg();
    // The other outcomes told when the user asked for the fetch.
    [[nodiscard]] static QString serverErrorMsg(int status);
    // An update-dates answer too short to be the whole site's: taken as the server's fault.
    [[nodiscard]] static QString incompleteListMsg();
    [[nodiscard]] static QString failureMsg(HttpFailure::Kind kind);
    [[nodiscard]] static QString itemsWrittenMsg(qsizetype stored, qsizetype skipped);
    // The deletions were made but `missing` items did not come; `why` is one of the above.
    [[nodiscard]] static QString downloadFailedMsg(qsizetype removed, qsizetype missing, const QString &why);

    // Where the API serves an item as PDF: the API base URL, "v1/pdf/" and the id.
    [[nodiscard]] static QString pdfUrl(qint64 id);
    // Hands the item's PDF address to the system, whose browser or viewer fetches it.
    static void downloadPDF(const Post &post);

    // Fewer update dates than this are taken as a fault of the API: nothing changes.
    static constexpr int minimumListSize = 900;
    // The "Updating N contents!" notice names at most this many.
    static constexpr int shownUpdateCap = 30;
    // Outdated items are asked for this many at a time, each page stored before the next.
    static constexpr int itemsPageSize = 50;
    // The longest answers taken, far above real ones: the update dates of every item run to
    // about 50 bytes an item, a page of items to a few megabytes at the most.
    static constexpr qint64 updateMaxBytes = 1 << 20;
    static constexpr qint64 datesMaxBytes = 8 << 20;
    static constexpr qint64 itemsMaxBytes = 48 << 20;
};
