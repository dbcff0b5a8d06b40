#pragma once

#include "base/latest_request.h"
#include "base/typing_pause.h"
#include "catalogue/author.h"
#include "components/authors_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

// State of the writers' list: the writers who have items, by name, each with the count of
// their items, under a filter. Only the answer to the latest load is shown, and a load
// superseded before it could start never runs.
//
// The site's placeholder writer ("not-found") is left out: it stands for items whose writer is
// not named, the cards show no writer line for it, and a reader looks here for people.
class PageAuthorListState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(AuthorsModel *model READ model CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Why the latest load failed; empty while a load runs or after one succeeded.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // Whether a change of the filter loads by itself (after the typing delay); by default on
    // desktop platforms, where a submit then does nothing more.
    Q_PROPERTY(bool loadWhileTyping READ loadWhileTyping WRITE setLoadWhileTyping NOTIFY loadWhileTypingChanged)
public:
    static constexpr int TYPING_DELAY_MS = TypingPause::DELAY_MS;

    explicit PageAuthorListState(QObject *parent = nullptr);

    [[nodiscard]] AuthorsModel *model() { return &m_model; }
    [[nodiscard]] bool loading() const { return m_model.loading(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool loadWhileTyping() const { return m_typing.isOn(); }
    void setLoadWhileTyping(bool on);

    // The writers to show of a query's answer: all but the placeholder writer.
    [[nodiscard]] static QList<Author> shown(QList<Author> authors);

    // Loads the writers under a filter and shows them, unless a newer load came first. A
    // failure of the latest load passes on and sets `error`, the writers on show left as they
    // were.
    QCoro::Task<void> getAuthorsAsync(QString filter);
    // The same for the interface, which never waits; failures are printed.
    Q_INVOKABLE void getAuthors(const QString &filter);
    // The latest load again (the error's Retry).
    Q_INVOKABLE void retry();
    // Every edit of the filter: restarts the typing timer where loading while typing is on.
    Q_INVOKABLE void textEdited(const QString &text);
    // The input's submit: the writers under the text, where loading while typing is off.
    Q_INVOKABLE void submitted(const QString &text);

    void classBegin() override { }
    // The first build: every writer.
    void componentComplete() override { getAuthors(QString()); }

Q_SIGNALS:
    void loadingChanged();
    void loadWhileTypingChanged();
    void errorChanged();
    // A query has gone to the content database (superseded loads never get here).
    void loadStarted(const QString &filter);

private:
    void setError(const QString &error);

    AuthorsModel m_model;
    QString m_filter; // of the latest load
    QString m_error;
    TypingPause m_typing;
    LatestLoad<QList<Author>> m_latest;
};
