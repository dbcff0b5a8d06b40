#pragma once

#include "catalogue/author.h"
#include "components/loading_list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The writers of the writers' list, in the order given (by display name).
//
// Roles:
//   displayName (QString) the writer's name
//   countText   (QString) the number of the writer's items in Bengali digits
//   author      (Author)  the writer, to open the writer's archive
class AuthorsModel : public LoadingListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the writers' list state")
public:
    enum Role { DisplayNameRole = Qt::UserRole + 1, CountTextRole, AuthorRole };
    Q_ENUM(Role)

    explicit AuthorsModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces every row.
    void setAuthors(QList<Author> authors);
    [[nodiscard]] const QList<Author> &authors() const { return m_authors; }

private:
    QList<Author> m_authors;
};
