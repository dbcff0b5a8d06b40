/*
 * Serves a list of writers to a view as flat rows. setAuthors() swaps the whole list inside
 * resetRows(), and data() then reads a row's writer by the role asked for, under the names that
 * roleNames() gives to QML.
 */
#include "components/authors_model.h"

#include "catalogue/bengali_digits.h"

AuthorsModel::AuthorsModel(QObject *parent) : LoadingListModel(parent) { }

int AuthorsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_authors.size()); }

QVariant AuthorsModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row is within the list, so at() below cannot overrun.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Author &author = m_authors.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case DisplayNameRole:
        return author.displayName;
    case CountTextRole:
        return t_num(author.contentCount.value_or(0));
    case AuthorRole:
        return QVariant::fromValue(author);
    default:
        return {};
    }
}

QHash<int, QByteArray> AuthorsModel::roleNames() const
{
    return {{DisplayNameRole, "displayName"}, {CountTextRole, "countText"}, {AuthorRole, "author"}};
}

void AuthorsModel::setAuthors(QList<Author> authors)
{
    resetRows([&] { m_authors = std::move(authors); });
}
