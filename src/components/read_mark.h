#pragma once

#include "storage/reading_log.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One item's read mark for a card or a row: follows the reading log, so that a mark changes
// while it is on screen without the screen asking again.
class ReadMark : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 postId READ postId WRITE setPostId NOTIFY postIdChanged)
    Q_PROPERTY(ReadingLog::Mark mark READ mark NOTIFY changed)
    // How far, 0 to 100.
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    // What the mark says in words ("Read", "Started, 40% read"); empty for an unread item.
    Q_PROPERTY(QString label READ label NOTIFY changed)
public:
    explicit ReadMark(QObject *parent = nullptr);

    [[nodiscard]] qint64 postId() const { return m_postId; }
    void setPostId(qint64 postId);
    [[nodiscard]] ReadingLog::Mark mark() const { return m_mark; }
    [[nodiscard]] int percent() const { return m_percent; }
    [[nodiscard]] QString label() const;

Q_SIGNALS:
    void postIdChanged();
    void changed();

private:
    void update();

    qint64 m_postId = 0;
    ReadingLog::Mark m_mark = ReadingLog::Mark::Unread;
    int m_percent = 0;
};
