#pragma once

#include "base/latest_request.h"
#include "catalogue/archive.h"
#include "catalogue/post.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// State of a series: its heading and all its episodes, oldest first, on one page. The
// episodes are absent until the first answer has arrived; once there they stay.
class PageSingleSeriesState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The series item (a Post) of the route.
    Q_PROPERTY(QVariant post READ post WRITE setPost NOTIFY postChanged)
    // "সিরিজ: " and the series' title.
    Q_PROPERTY(QString heading READ heading NOTIFY postChanged)
    Q_PROPERTY(bool hasArchive READ hasArchive NOTIFY archiveChanged)
    // The episodes; the empty archive while they are absent.
    Q_PROPERTY(Archive archive READ archive NOTIFY archiveChanged)
    // Why the episodes could not be had; empty while they load or are shown.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    explicit PageSingleSeriesState(QObject *parent = nullptr);

    [[nodiscard]] QVariant post() const;
    void setPost(const QVariant &post);
    [[nodiscard]] QString heading() const;
    [[nodiscard]] bool hasArchive() const { return m_archive.has_value(); }
    [[nodiscard]] const Archive &archive() const { return m_archive ? *m_archive : Archive::dummy(); }
    [[nodiscard]] const QString &error() const { return m_error; }

    // Loads the episodes of the series with this slug and shows them. A failure passes on and
    // sets `error`, the episodes still absent.
    QCoro::Task<void> _loadAsync(QString slug);
    // The same for the interface, which never waits; failures are printed.
    Q_INVOKABLE void _load(const QString &slug);
    // Asks for the episodes again after a failure (the error's Retry).
    Q_INVOKABLE void retry();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void postChanged();
    void archiveChanged();
    void errorChanged();

private:
    // Asks for the episodes while they are absent and there is a series.
    void loadIfAbsent();
    void setError(const QString &error);

    bool m_complete = false;
    std::optional<Post> m_post;
    std::optional<Archive> m_archive;
    QString m_error;
    LatestLoad<Archive> m_latest;
};
