#pragma once

#include "components/history_model.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

// State of the reading history screen: every item of the reading log, the one opened last
// first, with its title and archive from the content. It follows the log: an item opened,
// removed or read further shows at once. An item the content no longer has is dropped from
// the log. Items once looked up are kept, so that following the log asks the content only for
// items new to the screen, all of them in one statement.
class PageHistoryState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(HistoryModel *model READ model CONSTANT)
    // True until the first list is there.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Why the list could not be had; empty while there is no failure.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    explicit PageHistoryState(QObject *parent = nullptr);

    [[nodiscard]] HistoryModel *model() { return &m_model; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString &error() const { return m_error; }

    // Builds the list from the log (loaded first, if it was not) and shows it, unless a newer
    // build came first. A failed look-up passes on and sets `error`.
    QCoro::Task<void> reloadAsync();
    // The same for the interface and the log's signals; failures are printed.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void remove(qint64 postId);
    // Forgets every item read (after the screen's question).
    Q_INVOKABLE void clearAll();

    void classBegin() override { }
    void componentComplete() override { reload(); }

Q_SIGNALS:
    void loadingChanged();
    void errorChanged();

private:
    struct Item {
        QString title;
        QString archiveName;
    };

    void setError(const QString &error);

    HistoryModel m_model;
    QHash<qint64, Item> m_items; // what the content said of each item looked up
    bool m_loading = true;
    QString m_error;
    quint64 m_generation = 0; // counts the builds, so that a late one finds itself stale
};
