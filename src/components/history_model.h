#pragma once

#include "components/loading_list_model.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of the reading history: the items opened, the one opened last first. A new list
// that only lacks rows (an item removed) or only changes rows (a place reached) keeps the rows
// that stay, so that the view keeps its place and its focus; any other change resets it.
//
// Roles:
//   postId       (qint64)  the item's id, to open it
//   title        (QString) the item's title
//   archiveName  (QString) the name of the item's archive (its post type's)
//   openedText   (QString) when it was opened last ("March 5, 2026, 14:05")
//   progressText (QString) how far: "৪০%", or "পড়া হয়েছে" once read to the end
//   percent      (int)     how far, from 0 to 100
//   finished     (bool)    read to the end
class HistoryModel : public LoadingListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the history screen's state")
public:
    enum Role {
        PostIdRole = Qt::UserRole + 1,
        TitleRole,
        ArchiveNameRole,
        OpenedTextRole,
        ProgressTextRole,
        FinishedRole,
        PercentRole
    };
    Q_ENUM(Role)

    struct Row {
        qint64 postId = 0;
        QString title;
        QString archiveName;
        qint64 lastOpened = 0;
        int percent = 0;
        bool finished = false;
        bool operator==(const Row &) const = default;
    };

    using LoadingListModel::LoadingListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    void setRows(const QList<Row> &rows);

    // A moment as the history shows it, in the local time zone ("March 5, 2026, 14:05").
    [[nodiscard]] static QString openedText(qint64 msSinceEpoch);
    [[nodiscard]] static QString progressText(int percent, bool finished);

private:
    // Whether `rows` is m_rows without some of its rows, in the same order.
    [[nodiscard]] bool onlyRemoves(const QList<Row> &rows) const;

    QList<Row> m_rows;
};
