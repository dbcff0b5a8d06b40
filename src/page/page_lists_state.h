#pragma once

#include "base/latest_request.h"
#include "base/typing_pause.h"
#include "catalogue/content.h"
#include "components/lists_model.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// State of the lists screen: every item of one post type, newest first, under a filter. The
// post type on show changes only when its list has arrived. Only the answer to the latest load
// is shown, and a load superseded before it could start never runs; the filter that a chip
// applies, and the post type that the filter applies to, are those of the latest load.
class PageListsState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ListsModel *model READ model CONSTANT)
    Q_PROPERTY(QString postType READ postType NOTIFY postTypeChanged)
    Q_PROPERTY(QString filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Why the latest load failed; empty while a load runs or after one succeeded.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // One {postType, name} per chip, in the configured order.
    Q_PROPERTY(QVariantList chips READ chips CONSTANT)
    // Whether a change of the filter loads by itself (after the typing delay); by default on
    // desktop platforms, where a submit then does nothing more.
    Q_PROPERTY(bool loadWhileTyping READ loadWhileTyping WRITE setLoadWhileTyping NOTIFY loadWhileTypingChanged)
public:
    static constexpr int TYPING_DELAY_MS = TypingPause::DELAY_MS;

    explicit PageListsState(QObject *parent = nullptr);

    [[nodiscard]] ListsModel *model() { return &m_model; }
    [[nodiscard]] const QString &postType() const { return m_postType; }
    [[nodiscard]] const QString &filter() const { return m_filter; }
    [[nodiscard]] bool loading() const { return m_model.loading(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] static QVariantList chips();
    [[nodiscard]] bool loadWhileTyping() const { return m_typing.isOn(); }
    void setLoadWhileTyping(bool on);
    [[nodiscard]] bool hasContent() const { return m_hasContent; }

    // Loads the list of a post type under a filter and shows it, unless a newer load came
    // first. A failure of the latest load passes on and sets `error`, the list on show left as
    // it was.
    QCoro::Task<void> _loadAsync(QString postType, QString filter);
    // The same for the interface, which never waits; failures are printed.
    Q_INVOKABLE void _load(const QString &postType, const QString &filter);
    // The first list, "post" without a filter, unless there is a list or one is coming.
    Q_INVOKABLE void start();
    // The latest load again (the error's Retry).
    Q_INVOKABLE void retry();
    // A chip: its post type under the filter of the latest load.
    Q_INVOKABLE void chooseType(const QString &postType);
    // Every edit of the filter: restarts the typing timer where loading while typing is on.
    Q_INVOKABLE void textEdited(const QString &text);
    // The input's submit: the post type on show under the text, where loading while typing
    // is off.
    Q_INVOKABLE void submitted(const QString &text);

    // The first list is asked for as soon as the screen's state is made, so that the query
    // runs on the database's thread while the rest of the screen is built.
    void classBegin() override { start(); }
    void componentComplete() override { start(); }

Q_SIGNALS:
    void postTypeChanged();
    void filterChanged();
    void loadingChanged();
    void loadWhileTypingChanged();
    void errorChanged();
    // A query has gone to the content database (superseded loads never get here).
    void loadStarted(const QString &postType, const QString &filter);

private:
    void setError(const QString &error);

    ListsModel m_model;
    QString m_postType = QStringLiteral("post");
    QString m_requestedType = QStringLiteral("post"); // the post type of the latest load
    QString m_filter;
    bool m_hasContent = false;
    QString m_error;
    TypingPause m_typing;
    LatestLoad<Content> m_latest;
};
