#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the place of the system's programs for the given schemes: records every link handed
// over instead of opening it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(
        QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")})
        : m_schemes(std::move(schemes))
    {
        for (const QString &scheme : std::as_const(m_schemes))
            QDesktopServices::setUrlHandler(scheme, this, "record");
    }
    ~UrlRecorder() override
    {
        for (const QString &scheme : std::as_const(m_schemes))
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> urls;

public Q_SLOTS:
    void record(const QUrl &url) { urls.append(url); }

private:
    QStringList m_schemes;
};
