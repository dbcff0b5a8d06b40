#include "components/lists_model.h"

#include "catalogue/global.h"

ListsModel::ListsModel(QObject *parent) : QAbstractListModel(parent) { }

int ListsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_content.dataArr.size());
}

QVariant ListsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ContentData &line = m_content.dataArr.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        // The newest item carries the number of rows, the oldest 1.
        return t_num(qint64(m_content.dataArr.size() - index.row())) + QStringLiteral(". ") + line.title;
    case AuthorNameRole:
        return line.authorName;
    case IdTextRole:
        return QStringLiteral("(#") + QString::number(line.ID) + u')';
    case PostIdRole:
        return line.ID;
    default:
        return {};
    }
}

QHash<int, QByteArray> ListsModel::roleNames() const
{
    return {{TitleRole, "title"}, {AuthorNameRole, "authorName"}, {IdTextRole, "idText"}, {PostIdRole, "postId"}};
}

void ListsModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

void ListsModel::setContent(Content content)
{
    const int before = count();
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}
