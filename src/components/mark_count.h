#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How many highlights and notes one item has, for a card or a row: follows the mark store,
// so that the count changes while it is on screen without the screen asking again.
class MarkCount : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 postId READ postId WRITE setPostId NOTIFY postIdChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The count in words with Bengali digits ("৩টি হাইলাইট"); empty for none.
    Q_PROPERTY(QString label READ label NOTIFY countChanged)
    // The number alone in Bengali digits ("৩"); empty for none.
    Q_PROPERTY(QString number READ number NOTIFY countChanged)
public:
    explicit MarkCount(QObject *parent = nullptr);

    [[nodiscard]] qint64 postId() const { return m_postId; }
    void setPostId(qint64 postId);
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString number() const;

Q_SIGNALS:
    void postIdChanged();
    void countChanged();

private:
    void update();

    qint64 m_postId = 0;
    int m_count = 0;
};
