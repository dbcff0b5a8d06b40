#pragma once

#include "catalogue/search_rank.h"

#include <QCoroTask>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// Matching a search term against the items, and the full-text index of the content: each item's title, visible text and
// slug in the form that matching compares (SearchText::folded), in an FTS5 table of words, in a file of its own beside
// the content database. It is derived data: a damaged, missing or older file is made again.
//
// The content database records every change to an item in a table of its own (triggers, in
// the same transaction as the change), and a generation that the index names when it is
// whole. A search uses the index only when both name the same generation and the file is of
// this build's form; it first takes in the recorded changes. So an interrupted build, a write
// the index missed or an index that does not fit on the disk make search slower, never wrong.
class SearchIndex {
public:
    using Page = SearchPage;

    // Makes sure the content database records its changes, and builds the index when it does
    // not match the content (first start, a new content database, an interrupted build, a file
    // of another form) and the disk has room for it. The build runs on the index's own thread;
    // searches scan the content meanwhile.
    static QCoro::Task<void> prepare();
    // Takes the content's recorded changes into the index, on the index's thread, a few items
    // at a time so that searches in between wait little. Started after every write of the
    // content (the synchronisation's, for one) and by a search that finds changes waiting;
    // searches meanwhile read the changed items themselves.
    static QCoro::Task<void> takeInChanges();
    // Whether a preparation has started and not yet ended.
    [[nodiscard]] static bool isPreparing();

    // The page of items of `types` matching `foldedTerm` (fold()), from the index; absent when
    // the index cannot answer now (being built, missing, not matching the content), so that
    // the caller scans.
    [[nodiscard]] static QCoro::Task<std::optional<Page>> find(
        QString foldedTerm, QStringList types, int offset, int limit);

    // The same page without its total (-1), reading of the items whose titles do not hold the
    // term only as many as the page can need; and the total alone.
    [[nodiscard]] static QCoro::Task<std::optional<Page>> findPage(
        QString foldedTerm, QStringList types, int offset, int limit);
    [[nodiscard]] static QCoro::Task<std::optional<qint64>> findCount(QString foldedTerm, QStringList types);

    // The page of items of `types` matching `term` (any text): through the index when it can
    // answer, else by reading every item of those types; both give the same page. A `limit`
    // of -1 gives every match; a term of only white space matches every item.
    [[nodiscard]] static QCoro::Task<Page> matches(QString term, QStringList types, int offset, int limit);
    // The page alone (its total -1 when the index gave it, known when the scan did), and the
    // total alone, through the index when it can answer, else by reading every item.
    [[nodiscard]] static QCoro::Task<Page> pageOf(QString term, QStringList types, int offset, int limit);
    [[nodiscard]] static QCoro::Task<qint64> countOf(QString term, QStringList types);
    // The same by reading every item, on the content database's thread.
    [[nodiscard]] static Page scan(
        QSqlDatabase &sql, const QString &foldedTerm, const QStringList &types, int offset, int limit);

    // The page of items of `types` whose title or slug holds `foldedTerm`, in the rank order,
    // its total theirs: what a quick look finds before the index can answer, not every match.
    [[nodiscard]] static Page titlesOnly(
        QSqlDatabase &sql, const QString &foldedTerm, const QStringList &types, int offset, int limit);

    // The term as matching compares it (SearchText::folded): white space at either end dropped
    // and every run of it inside as one space, as the text has it.
    [[nodiscard]] static QString fold(const QString &term);
    // The folded term as a slug writes it: words joined by hyphens ("fera masjid" finds the
    // slug "fera-masjid").
    [[nodiscard]] static QString slugForm(const QString &foldedTerm);

    // The index file beside the content database at `contentPath`.
    [[nodiscard]] static QString pathFor(const QString &contentPath);
    // Terms of fewer characters than this are matched without the index's tokens.
    static constexpr int tokenWidth = 3;
};
