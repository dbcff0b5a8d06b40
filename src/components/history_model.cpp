/*
 * Serves the reading history to a view from one list of rows, building the date and progress texts
 * at each read instead of storing them. setRows is where the list changes: it compares post ids by
 * position, then chooses between a full reset, row-by-row removal and in-place updates.
 * onlyRemoves decides whether removal alone can turn the old list into the new one.
 */
#include "components/history_model.h"

#include "catalogue/bengali_digits.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

int HistoryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case PostIdRole:
        return row.postId;
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case ArchiveNameRole:
        return row.archiveName;
    case OpenedTextRole:
        return openedText(row.lastOpened);
    case ProgressTextRole:
        return progressText(row.percent, row.finished);
    case FinishedRole:
        return row.finished;
    // A finished row reports 100 even when its stored percent is lower, such as 97.
    case PercentRole:
        return row.finished ? 100 : row.percent;
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryModel::roleNames() const
{
    return {{PostIdRole, "postId"}, {TitleRole, "title"}, {ArchiveNameRole, "archiveName"},
        {OpenedTextRole, "openedText"}, {ProgressTextRole, "progressText"}, {FinishedRole, "finished"},
        {PercentRole, "percent"}};
}

QString HistoryModel::openedText(qint64 msSinceEpoch)
{
    static const QLocale enUS(QLocale::English, QLocale::UnitedStates);
    return enUS.toString(QDateTime::fromMSecsSinceEpoch(msSinceEpoch), QStringLiteral("MMMM d, yyyy, HH:mm"));
}

QString HistoryModel::progressText(int percent, bool finished)
{
    return finished ? tr("পড়া হয়েছে") : tr("%1%").arg(t_num(percent));
}

bool HistoryModel::onlyRemoves(const QList<Row> &rows) const
{
    if (rows.size() >= m_rows.size())
        return false;
    qsizetype at = 0;
    for (const Row &row : rows) {
        // One pass over both lists: with old ids 1, 2, 3, 4, the new 2, 4 is found in order, while
        // 4, 2 reaches the end looking for 2 and gives false.
        while (at < m_rows.size() && m_rows.at(at).postId != row.postId)
            ++at;
        if (at == m_rows.size())
            return false;
        ++at;
    }
    return true;
}

void HistoryModel::setRows(const QList<Row> &rows)
{
    const bool sameIds = rows.size() == m_rows.size()
        && std::equal(
            rows.begin(), rows.end(), m_rows.begin(), [](const Row &a, const Row &b) { return a.postId == b.postId; });
    if (!sameIds && !onlyRemoves(rows)) {
        resetRows([&] { m_rows = rows; });
        return;
    }
    if (!sameIds) {
        // From the end, so that the rows still to check keep their places.
        qsizetype kept = rows.size() - 1;
        for (qsizetype at = m_rows.size() - 1; at >= 0; --at) {
            // With old ids 1, 2, 3 and new 1, 3, the 3 matches, 2 is removed and 1 matches. For an
            // empty new list kept starts at -1, so every row goes.
            if (kept >= 0 && rows.at(kept).postId == m_rows.at(at).postId) {
                --kept;
                continue;
            }
            beginRemoveRows({}, int(at), int(at));
            m_rows.removeAt(at);
            endRemoveRows();
        }
        Q_EMIT countChanged();
    }
    // Both lists now hold the same ids at the same positions, so any difference left is in a row's
    // other fields.
    for (qsizetype at = 0; at < rows.size(); ++at) {
        if (rows.at(at) == m_rows.at(at))
            continue;
        m_rows[at] = rows.at(at);
        Q_EMIT dataChanged(index(int(at)), index(int(at)));
    }
}
