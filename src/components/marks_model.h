#pragma once

#include "components/loading_list_model.h"
#include "storage/mark.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of the marks screen: every mark, grouped by item (the item marked or changed last
// first, and in each item the newest mark first), narrowed by a filter that matches quotes and
// notes as search does (a letter with a nukta finds its precomposed form). The view makes a
// section of each item by postId. Rows come from the store's memory, which it reads in one
// query; `loading` until then.
//
// Roles:
//   markId     (qint64)  the mark, for MarkStore's setColour, setNote, remove
//   postId     (qint64)  its item, to open it and to group the rows
//   postTitle  (QString) the item's title as it was when marked
//   quote      (QString) the marked text, line breaks as "\n"
//   note       (QString) the note, or empty
//   colour     (MarkColour::Colour)
//   created    (qint64)  milliseconds since the epoch
//   changed    (qint64)
//   lost       (bool)    no longer in the item's text ("লেখায় আর নেই")
//   itemCount  (int)     how many of the rows shown belong to this item
class MarksModel : public LoadingListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // On while a note is edited in a row: changes then update the rows where they are, so that
    // the row being typed in is neither made again nor moved; the order follows once it is off.
    Q_PROPERTY(bool keepOrder READ keepOrder WRITE setKeepOrder NOTIFY keepOrderChanged)
public:
    enum Role {
        MarkIdRole = Qt::UserRole + 1,
        PostIdRole,
        PostTitleRole,
        QuoteRole,
        NoteRole,
        ColourRole,
        CreatedRole,
        ChangedRole,
        LostRole,
        ItemCountRole
    };
    Q_ENUM(Role)

    explicit MarksModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] bool keepOrder() const { return m_keepOrder; }
    void setKeepOrder(bool keep);
    [[nodiscard]] const QList<Mark> &rows() const { return m_rows; }

Q_SIGNALS:
    void filterChanged();
    void keepOrderChanged();

private:
    void rebuild();
    [[nodiscard]] const QString &foldedOf(const Mark &mark);

    // Replaces the rows by `marks` where they are, when they are the same marks (in the same
    // order, or in any order while keepOrder is on); false when the list must be reset.
    bool updateInPlace(QList<Mark> &marks, QHash<qint64, int> &counts);

    QString m_filter;
    bool m_keepOrder = false;
    QString m_foldedFilter;
    QList<Mark> m_rows;
    QHash<qint64, int> m_itemCounts;
    // Quote and note in the form search compares, by mark id and the changed time they are of.
    QHash<qint64, std::pair<qint64, QString>> m_folded;
};
