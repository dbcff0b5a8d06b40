#pragma once

#include "catalogue/archive.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// State of the home screen: one page of the archive of one post type. A later answer replaces
// an earlier one when it arrives; a failed page leaves the old one and the loading flag as
// they were and sets `error`, which the screen shows instead of the progress indicator until
// the user asks again.
class MyHomePageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(Archive archive READ archive NOTIFY archiveChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool firstPageRequested READ firstPageRequested NOTIFY firstPageRequestedChanged)
    // Why the last page asked for could not be had; empty while a page loads or is shown.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    // Follows the theme provider: the first page is asked for once it has loaded.
    explicit MyHomePageState(QObject *parent = nullptr);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const Archive &archive() const { return m_archive; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool firstPageRequested() const { return m_firstPageRequested; }
    [[nodiscard]] const QString &error() const { return m_error; }

    // Fetches and shows one page, or `fallbackPage` when that one fails; the failure of the
    // query passes on, the state unchanged but for `error`.
    QCoro::Task<void> _loadAsync(
        int page, QString postType, bool withLoading, std::optional<int> fallbackPage = std::nullopt);
    // The shuffled page (0) when the preference says so, else page 1. The shuffled page needs
    // the bookmark database; when it cannot be had, page 1 is shown instead.
    QCoro::Task<void> _loadFirstPageAsync(QString postType, bool withLoading);

    // The same for the interface, which never waits; failures are printed.
    Q_INVOKABLE void _load(int page, const QString &postType, bool withLoading);
    Q_INVOKABLE void _loadFirstPage(const QString &postType = QStringLiteral("post"), bool withLoading = false);
    // The page asked for last, again (the error's Retry).
    Q_INVOKABLE void retry();
    // The drawer's change of post type: its first page, and its name as the title at once.
    Q_INVOKABLE void onArchiveTap(const QString &postType);
    // Asks for the first page of "post" once, as soon as the theme provider has loaded.
    Q_INVOKABLE void maybeLoadFirstPage();

    void classBegin() override { }
    void componentComplete() override { maybeLoadFirstPage(); }

Q_SIGNALS:
    void titleChanged();
    void archiveChanged();
    void loadingChanged();
    void firstPageRequestedChanged();
    void errorChanged();

private:
    void setTitle(const QString &title);
    void setLoading(bool loading);
    void setError(const QString &error);

    struct Request {
        int page = 1;
        QString postType = QStringLiteral("post");
        std::optional<int> fallbackPage;
    };

    QString m_title;
    Archive m_archive;
    bool m_loading = true;
    bool m_firstPageRequested = false;
    QString m_error;
    Request m_lastRequest;
};
