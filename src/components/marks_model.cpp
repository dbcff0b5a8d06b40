/*
 * Keeps a sorted, filtered copy of the store's marks and offers it to a view as list rows. Store
 * signals, a new filter and the end of keepOrder lead to rebuild(), which filters, ranks and
 * counts the marks. It then tries updateInPlace(), which keeps the view's delegates, and falls
 * back to a full reset when the set of marks differs. Folded search text is cached by mark id, so
 * typing in the filter does not fold unchanged marks again.
 */
#include "components/marks_model.h"

#include "catalogue/search_text.h"
#include "storage/mark_store.h"

#include <algorithm>

MarksModel::MarksModel(QObject *parent) : LoadingListModel(parent)
{
    // The signals are connected before start(), so a change it causes reaches rebuild(); the
    // direct rebuild() below takes in marks the store already holds.
    MarkStore *store = MarkStore::instance();
    connect(store, &MarkStore::marksChanged, this, &MarksModel::rebuild);
    connect(store, &MarkStore::loadedChanged, this, &MarksModel::rebuild);
    setLoading(!store->loaded());
    store->start();
    rebuild();
}

void MarksModel::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    m_foldedFilter = SearchText::folded(filter.trimmed());
    Q_EMIT filterChanged();
    rebuild();
}

void MarksModel::setKeepOrder(bool keep)
{
    if (m_keepOrder == keep)
        return;
    m_keepOrder = keep;
    Q_EMIT keepOrderChanged();
    // Turning it on leaves the rows as they are; turning it off applies the sorting that was held
    // back.
    if (!keep)
        rebuild();
}

bool MarksModel::updateInPlace(QList<Mark> &marks, QHash<qint64, int> &counts)
{
    if (marks.isEmpty() || marks.size() != m_rows.size())
        return false;
    // Equal sizes and every new id found here mean the same set of marks, given that ids are
    // unique.
    QHash<qint64, qsizetype> at; // each mark's row now
    at.reserve(m_rows.size());
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        at.insert(m_rows.at(row).id, row);
    bool sameOrder = true;
    for (qsizetype row = 0; row < marks.size(); ++row) {
        const auto found = at.constFind(marks.at(row).id);
        if (found == at.constEnd())
            return false;
        sameOrder = sameOrder && *found == row;
    }
    if (!sameOrder && !m_keepOrder)
        return false;
    // Nothing is moved before the checks have passed, so after a false return the caller still has
    // its marks and counts for the reset. With rows 7, 3 and new marks 3, 7 under keepOrder, row 0
    // still gets mark 7.
    for (Mark &mark : marks)
        m_rows[at.value(mark.id)] = std::move(mark);
    m_itemCounts = std::move(counts);
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    return true;
}

// The reference points into m_folded, and a later call may insert and rehash: use it before
// calling again.
const QString &MarksModel::foldedOf(const Mark &mark)
{
    auto &entry = m_folded[mark.id];
    if (entry.second.isNull() || entry.first != mark.changed) {
        entry.first = mark.changed;
        entry.second = SearchText::folded(mark.quote + u'\n' + mark.note);
    }
    return entry.second;
}

void MarksModel::rebuild()
{
    MarkStore *store = MarkStore::instance();
    QList<Mark> marks = store->all();
    if (!m_foldedFilter.isEmpty())
        marks.removeIf([this](const Mark &mark) { return !foldedOf(mark).contains(m_foldedFilter); });
    // An item ranks by its newest mark.
    QHash<qint64, qint64> newest;
    QHash<qint64, int> counts;
    for (const Mark &mark : std::as_const(marks)) {
        qint64 &latest = newest[mark.postId];
        latest = std::max({latest, mark.created, mark.changed});
        ++counts[mark.postId];
    }
    // An item with a mark created at 100 and changed at 300 comes before one whose newest time is
    // 200. When two items tie, the post id decides, which keeps the marks of an item together for
    // the view's sections.
    std::sort(marks.begin(), marks.end(), [&newest](const Mark &a, const Mark &b) {
        if (a.postId != b.postId) {
            const qint64 na = newest.value(a.postId);
            const qint64 nb = newest.value(b.postId);
            return na != nb ? na > nb : a.postId > b.postId;
        }
        return a.created > b.created;
    });
    if (updateInPlace(marks, counts)) {
        setLoading(!store->loaded());
        return;
    }
    resetRows([&] {
        m_rows = std::move(marks);
        m_itemCounts = std::move(counts);
    });
    setLoading(!store->loaded());
}

int MarksModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant MarksModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Mark &mark = m_rows.at(index.row());
    switch (role) {
    case MarkIdRole:
        return mark.id;
    case PostIdRole:
        return mark.postId;
    case Qt::DisplayRole:
    case PostTitleRole:
        return mark.postTitle;
    case QuoteRole:
        // The replacement works on a copy; the row keeps its U+2028 separators.
        return QString(mark.quote).replace(QChar(0x2028), u'\n');
    case NoteRole:
        return mark.note;
    case ColourRole:
        return QVariant::fromValue(mark.colour);
    case CreatedRole:
        return mark.created;
    case ChangedRole:
        return mark.changed;
    case LostRole:
        return mark.lost;
    case ItemCountRole:
        return m_itemCounts.value(mark.postId);
    default:
        return {};
    }
}

QHash<int, QByteArray> MarksModel::roleNames() const
{
    return {{MarkIdRole, "markId"}, {PostIdRole, "postId"}, {PostTitleRole, "postTitle"}, {QuoteRole, "quote"},
        {NoteRole, "note"}, {ColourRole, "colour"}, {CreatedRole, "created"}, {ChangedRole, "changed"},
        {LostRole, "lost"}, {ItemCountRole, "itemCount"}};
}
