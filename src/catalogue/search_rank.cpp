/*
 * Collects matches through add(), which puts each in a class by its title, and sorts only when
 * page() asks for a stretch of the order. page() reorders the stored entries in place but drops
 * none, so it can be asked again for another page.
 */
#include "catalogue/search_rank.h"

#include <algorithm>

SearchRanking::SearchRanking(QString foldedTerm) : m_term(std::move(foldedTerm)) { }

void SearchRanking::add(qint64 id, const QString &foldedTitle, const QString &date)
{
    const int group = foldedTitle == m_term ? 0 : foldedTitle.contains(m_term) ? 1 : 2;
    m_entries.append({group, date, id});
}

SearchPage SearchRanking::page(int offset, int limit)
{
    const auto before = [](const Entry &a, const Entry &b) {
        if (a.group != b.group)
            return a.group < b.group;
        return newer(a.date, a.id, b.date, b.id);
    };
    const qsizetype total = m_entries.size();
    // An offset past the last entry gives an empty page that still carries the total.
    const qsizetype from = std::clamp<qsizetype>(offset, 0, total);
    const qsizetype end = limit < 0 ? total : std::min<qsizetype>(total, from + limit);
    // Only the entries up to the page's end need their places.
    std::partial_sort(m_entries.begin(), m_entries.begin() + end, m_entries.end(), before);
    SearchPage page;
    page.total = total;
    for (qsizetype i = from; i < end; ++i)
        page.ids.append(m_entries[i].id);
    return page;
}
