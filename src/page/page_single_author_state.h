#pragma once

#include "base/latest_request.h"
#include "catalogue/archive.h"
#include "catalogue/author.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// State of one writer's archive: a page of nine of the writer's items and its title. The
// writer comes from the route once, on the first build; until the first page is there the
// empty archive shows. Only the latest page asked for is shown.
class PageSingleAuthorState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // An Author; read once, when the screen is first built.
    Q_PROPERTY(QVariant author READ author WRITE setAuthor NOTIFY authorChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(Archive archive READ archive NOTIFY archiveChanged)
    // Why the latest page could not be had; empty while it loads or is shown.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    explicit PageSingleAuthorState(QObject *parent = nullptr);

    [[nodiscard]] QVariant author() const;
    void setAuthor(const QVariant &author);
    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const Archive &archive() const { return m_archive; }
    [[nodiscard]] const QString &error() const { return m_error; }

    // Loads a page of the writer's archive and shows it with its title, unless a newer page was
    // asked for first. A failure passes on and sets `error`, the page on show left as it was.
    QCoro::Task<void> _loadAsync(int page);
    // The same for the interface, which never waits; failures are printed.
    Q_INVOKABLE void _load(int page);
    // The page asked for last, again (the error's Retry).
    Q_INVOKABLE void retry();
    // The first build: takes the writer, names it in the title and loads page 1. Once only.
    Q_INVOKABLE void start();

    void classBegin() override { }
    void componentComplete() override
    {
        m_complete = true;
        start();
    }

Q_SIGNALS:
    void authorChanged();
    void titleChanged();
    void archiveChanged();
    void errorChanged();

private:
    void setError(const QString &error);

    bool m_complete = false;
    int m_page = 1; // of the latest load
    QString m_error;
    std::optional<Author> m_pending; // the route's argument, until the first build
    std::optional<Author> m_author;
    QString m_title;
    Archive m_archive;
    LatestLoad<Archive> m_latest;
};
