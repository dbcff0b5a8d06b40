#pragma once

#include "catalogue/post.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The home screen's "continue reading": the unfinished item opened last, with its archive's
// name and how far it was read. It follows the reading log; an item the content no longer
// has is dropped from the log and the next one is looked up.
class ContinueReading : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY changed)
    Q_PROPERTY(Post post READ post NOTIFY changed)
    Q_PROPERTY(QString archiveName READ archiveName NOTIFY changed)
    Q_PROPERTY(int percent READ percent NOTIFY changed)
public:
    explicit ContinueReading(QObject *parent = nullptr);

    [[nodiscard]] bool hasItem() const { return m_post.has_value(); }
    [[nodiscard]] Post post() const { return m_post.value_or(Post()); }
    [[nodiscard]] QString archiveName() const;
    [[nodiscard]] int percent() const { return m_percent; }

    // Looks the item up again (awaited by tests).
    QCoro::Task<void> refreshAsync();

Q_SIGNALS:
    void changed();

private:
    void refresh();

    std::optional<Post> m_post;
    int m_percent = 0;
    quint64 m_generation = 0; // counts the look-ups, so that a late answer finds itself stale
};
