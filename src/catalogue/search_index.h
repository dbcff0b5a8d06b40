#pragma once

#include <QCoroTask>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// Matching a search term against the items, and the full-text index of the content: each item's title, visible text and
// slug in the form that matching compares (SearchText::folded), in an FTS5 table with trigram tokens, in a file of its
// own beside the content database. It is derived data: a damaged or missing file is made again.
//
// The content database records every change to an item in a table of its own (triggers, in
// the same transaction as the change), and a generation that the index names when it is
// whole. A search uses the index only when both name the same generation; it first takes in
// the recorded changes. So an interrupted build or a write the index missed can make search
// slower for a while, never wrong.
class SearchIndex {
public:
    // One page of results: the item ids in their order, and how many there are in all.
    struct Page {
        QList<qint64> ids;
        qint64 total = 0;
    };

    // Makes sure the content database records its changes, and builds the index when it does
    // not match the content (first start, a new content database, an interrupted build). The
    // build runs on the index's own thread; searches scan the content meanwhile.
    static QCoro::Task<void> prepare();
    // Whether a preparation has started and not yet ended.
    [[nodiscard]] static bool isPreparing();

    // The page of items of `types` matching `foldedTerm`, from the index; absent when the index
    // cannot answer now (being built, not matching the content), so that the caller scans.
    [[nodiscard]] static QCoro::Task<std::optional<Page>> find(
        QString foldedTerm, QStringList types, int offset, int limit);

    // The page of items of `types` matching `term` (any text): through the index when it can
    // answer, else by reading every item of those types; both give the same page. A `limit`
    // of -1 gives every match.
    [[nodiscard]] static QCoro::Task<Page> matches(QString term, QStringList types, int offset, int limit);
    // The same by reading every item, on the content database's thread.
    [[nodiscard]] static Page scan(
        QSqlDatabase &sql, const QString &foldedTerm, const QStringList &types, int offset, int limit);
    // The term as matching compares it (SearchText::folded), white space as the text has it.
    [[nodiscard]] static QString fold(const QString &term);

    // The index file beside the content database at `contentPath`.
    [[nodiscard]] static QString pathFor(const QString &contentPath);
    // Terms of fewer characters than this are matched without the index's tokens.
    static constexpr int tokenWidth = 3;
};
