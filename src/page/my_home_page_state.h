#pragma once

#include "catalogue/archive.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

// State of the home screen: one page of the archive of one post type. A later answer replaces
// an earlier one when it arrives; a failed page leaves the old one and the loading flag as
// they were, so the progress indicator stays until the user asks again.
class MyHomePageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(Archive archive READ archive NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool firstPageRequested READ firstPageRequested NOTIFY changed)
public:
    // Follows the theme provider: the first page is asked for once it has loaded.
    explicit MyHomePageState(QObject *parent = nullptr);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const Archive &archive() const { return m_archive; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool firstPageRequested() const { return m_firstPageRequested; }

    // Fetches and shows one page; the failure of the query passes on, the state unchanged.
    QCoro::Task<void> _loadAsync(int page, QString postType, bool withLoading);
    // The shuffled page (0) when the preference says so, else page 1.
    QCoro::Task<void> _loadFirstPageAsync(QString postType, bool withLoading);

    // The same for the interface, which never waits; failures are printed.
    Q_INVOKABLE void _load(int page, const QString &postType, bool withLoading);
    Q_INVOKABLE void _loadFirstPage(const QString &postType = QStringLiteral("post"), bool withLoading = false);
    // The drawer's change of post type: its first page, and its name as the title at once.
    Q_INVOKABLE void onArchiveTap(const QString &postType);
    // Asks for the first page of "post" once, as soon as the theme provider has loaded.
    Q_INVOKABLE void maybeLoadFirstPage();

    void classBegin() override { }
    void componentComplete() override { maybeLoadFirstPage(); }

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    Archive m_archive;
    bool m_loading = true;
    bool m_firstPageRequested = false;
};
