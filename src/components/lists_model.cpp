/*
 * Keeps a whole list of content in compact form and builds a row's texts when a view asks.
 * setContent() swaps everything inside one model reset. The rows hold offsets into the joined
 * titles and indexes into the writers' names, so the three members must change together.
 */
#include "components/lists_model.h"

#include "catalogue/bengali_digits.h"

#include <QHash>

ListsModel::ListsModel(QObject *parent) : LoadingListModel(parent) { }

int ListsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ListsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        // The newest item carries the number of rows, the oldest 1.
        return t_num(qint64(m_rows.size() - index.row())) + QStringLiteral(". ")
            + QStringView(m_titles).mid(row.titleAt, row.titleLength).toString();
    case AuthorNameRole:
        return m_authors.at(row.author);
    case IdTextRole:
        return QStringLiteral("(#") + QString::number(row.id) + u')';
    case PostIdRole:
        return row.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ListsModel::roleNames() const
{
    return {{TitleRole, "title"}, {AuthorNameRole, "authorName"}, {IdTextRole, "idText"}, {PostIdRole, "postId"}};
}

void ListsModel::setContent(const Content &content)
{
    resetRows([&] { storeRows(content); });
}

void ListsModel::storeRows(const Content &content)
{
    qsizetype textLength = 0;
    for (const ContentData &line : content.dataArr)
        textLength += line.title.size();
    m_titles.clear();
    m_titles.reserve(textLength);
    m_authors.clear();
    m_rows.clear();
    m_rows.reserve(content.dataArr.size());
    // The rows of one writer share one name string; a name met under another string is only
    // stored twice, never wrong.
    QHash<const QChar *, qint32> authorIndex;
    for (const ContentData &line : content.dataArr) {
        // The key is the address of the name's characters, so finding a writer compares pointers,
        // not text. `content` holds the strings throughout the loop, which keeps the addresses
        // valid.
        auto known = authorIndex.constFind(line.authorName.constData());
        if (known == authorIndex.constEnd()) {
            known = authorIndex.insert(line.authorName.constData(), qint32(m_authors.size()));
            m_authors.append(line.authorName);
        }
        // Must run before the title is appended: the current length is where the title will start.
        // Titles of 2 and 3 characters give offsets 0 and 2.
        m_rows.append({line.ID, qint32(m_titles.size()), qint32(line.title.size()), *known});
        m_titles += line.title;
    }
    m_titles.squeeze();
    m_rows.squeeze();
}
