#pragma once

#include "catalogue/archive.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where a term matched one result: its title with the match marked, when the title holds it,
// a part of its visible text around the first match, and its slug with the match marked.
struct SearchHit {
    Q_GADGET
    QML_VALUE_TYPE(searchHit)
    QML_UNCREATABLE("Search hits come with search results")
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int titleMatchStart MEMBER titleMatchStart CONSTANT)
    Q_PROPERTY(QString snippet MEMBER snippet CONSTANT)
    Q_PROPERTY(int snippetMatchStart MEMBER snippetMatchStart CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(int slugMatchStart MEMBER slugMatchStart CONSTANT)
    Q_PROPERTY(int matchLength MEMBER matchLength CONSTANT)
public:
    // The title, the snippet or the slug as styled text, the match in bold and in `accent`; the
    // rest escaped, so that nothing in the item's text is read as markup. The title is cut as
    // every card's title is (Util::maxString: 50 characters and "..."), the mark with it.
    Q_INVOKABLE [[nodiscard]] QString markedTitle(const QColor &accent) const;
    Q_INVOKABLE [[nodiscard]] QString markedSnippet(const QColor &accent) const;
    Q_INVOKABLE [[nodiscard]] QString markedSlug(const QColor &accent) const;
    // The card's match line: the snippet when the text holds the term, else the slug (with its
    // label) when only the slug does; empty otherwise.
    Q_INVOKABLE [[nodiscard]] QString markedLine(const QColor &accent) const;

    QString title; // the title as a reader sees it (references decoded), in Unicode NFC
    int titleMatchStart = -1; // -1 when the title does not hold the term
    QString snippet;
    int snippetMatchStart = -1; // -1 when the text does not hold the term
    QString slug;
    int slugMatchStart = -1; // -1 when the slug does not hold the term (nor its slug form)
    int matchLength = 0;

    friend bool operator==(const SearchHit &, const SearchHit &) = default;
};

// One page of search results and the term that found them.
struct SearchData {
    Q_GADGET
    QML_VALUE_TYPE(searchData)
    QML_UNCREATABLE("Search results come from the content database")
    Q_PROPERTY(Archive archive MEMBER archive CONSTANT)
    Q_PROPERTY(QString searchTxt MEMBER searchTxt CONSTANT)
    Q_PROPERTY(QList<SearchHit> hits MEMBER hits CONSTANT)
    Q_PROPERTY(bool counting MEMBER counting CONSTANT)
    Q_PROPERTY(bool titlesOnly MEMBER titlesOnly CONSTANT)
public:
    Archive archive;
    QString searchTxt;
    // One per result, in the order of archive.posts.
    QList<SearchHit> hits;
    // True while the count is still to come: archive's total and pages are not known yet.
    bool counting = false;
    // True for the quick answer of titles and slugs alone; the full one follows.
    bool titlesOnly = false;

    // This page with `total` results in all: the archive's total, last page and pages.
    [[nodiscard]] SearchData counted(qint64 total) const
    {
        SearchData done = *this;
        done.archive = Archive(ArchivePage::search, archive.posts, archive.currentPage, archive.currentPagePostsCount,
            Archive::maxPageFor(total), total);
        done.counting = false;
        return done;
    }

    // The shared empty result, shown before the first search and after the term is cleared.
    [[nodiscard]] static const SearchData &dummy()
    {
        static const SearchData empty = [] {
            SearchData d;
            d.archive = Archive::dummy();
            return d;
        }();
        return empty;
    }

    friend bool operator==(const SearchData &, const SearchData &) = default;
};
