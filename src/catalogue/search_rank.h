#pragma once

#include <QList>
#include <QString>

// One page of search results: the item ids in their order, and how many there are in all.
struct SearchPage {
    QList<qint64> ids;
    qint64 total = 0;
};

// The order of search results, the one rule that the index and the scan both follow: an item
// whose whole title is the term first, then items whose title holds the term, then the rest;
// newest first within each, and the higher id first among items of one date.
class SearchRanking {
public:
    // `foldedTerm` and every title given are in the form that matching compares.
    explicit SearchRanking(QString foldedTerm);

    // One matching item.
    void add(qint64 id, const QString &foldedTitle, const QString &date);
    // The page from `offset`, at most `limit` ids (-1: every one), best first.
    [[nodiscard]] SearchPage page(int offset, int limit);

    // The order within each class: newest first, and the higher id first among items of one date.
    [[nodiscard]] static bool newer(const QString &dateA, qint64 idA, const QString &dateB, qint64 idB)
    {
        return dateA != dateB ? dateA > dateB : idA > idB;
    }

private:
    struct Entry {
        int group = 2;
        QString date;
        qint64 id = 0;
    };

    QString m_term;
    QList<Entry> m_entries;
};
