#pragma once

#include "catalogue/content.h"
#include "components/loading_list_model.h"

#include <QtQml/qqmlregistration.h>

// The rows of the lists screen: every item of one post type, newest first, numbered down from
// the number of rows to 1. The rows are kept compact (all titles in one text, each writer's name
// once), and a row's texts are made only when a view asks for them, so that a list of many
// thousand items costs little more than the text of its titles.
//
// Roles:
//   title       (QString) the number in Bengali digits, ". " and the item's title
//   authorName  (QString) the writer's display name
//   idText      (QString) "(#" the id in ASCII digits ")"
//   postId      (qint64)  the item's id, to open it
class ListsModel : public LoadingListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lists screen's state")
public:
    enum Role { TitleRole = Qt::UserRole + 1, AuthorNameRole, IdTextRole, PostIdRole };
    Q_ENUM(Role)

    explicit ListsModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces every row.
    void setContent(const Content &content);

private:
    void storeRows(const Content &content);

    struct Row {
        qint64 id = 0;
        qint32 titleAt = 0; // in m_titles
        qint32 titleLength = 0;
        qint32 author = 0; // in m_authors
    };

    QList<Row> m_rows;
    QString m_titles;
    QStringList m_authors;
};
