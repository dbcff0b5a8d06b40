#pragma once

#include "catalogue/content.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The rows of the lists screen: every item of one post type, newest first, numbered down from
// the number of rows to 1. Row texts are made when a view asks for them, so that only the rows
// on screen cost more than their stored title, id and writer.
//
// Roles:
//   title       (QString) the number in Bengali digits, ". " and the item's title
//   authorName  (QString) the writer's display name
//   idText      (QString) "(#" the id in ASCII digits ")"
//   postId      (qint64)  the item's id, to open it
class ListsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lists screen's state")
    // True while the rows are being loaded; the old rows stay until the new ones are there.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TitleRole = Qt::UserRole + 1, AuthorNameRole, IdTextRole, PostIdRole };
    Q_ENUM(Role)

    explicit ListsModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool loading() const { return m_loading; }
    void setLoading(bool on);
    [[nodiscard]] int count() const { return int(m_content.dataArr.size()); }
    // Replaces every row.
    void setContent(Content content);
    [[nodiscard]] const Content &content() const { return m_content; }

Q_SIGNALS:
    void loadingChanged();
    void countChanged();

private:
    Content m_content;
    bool m_loading = false;
};
