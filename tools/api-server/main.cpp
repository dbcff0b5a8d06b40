// The site's web API for tests and local demos: update dates, items, the app update answer,
// a PDF per item and the thumbnails, from a site-side SQLite file, on 127.0.0.1 only.
#include "fault_injector.h"
#include "media.h"
#include "server_options.h"
#include "site_data.h"

#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QTextStream>
#include <QUrlQuery>

namespace {
// "12,15,99" -> {12, 15, 99}; anything that is not a number is left out.
QList<qint64> idsOf(const QString &text)
{
    QList<qint64> ids;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Numbers too large for 64 bits fail here as well. Order and duplicates are kept, so "15,
        // x,,12,15" gives {15, 12, 15}.
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

// Each request on standard output, so tests can count what the app asked for.
void logRequest(const QHttpServerRequest &request)
{
    // Only path and query are printed, and Qt::endl flushes, so a reader on a pipe sees the line
    // at once.
    QTextStream(stdout) << "GET " << request.url().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority) << Qt::endl;
}

// Logs before it checks, so refused requests are counted too; a handler must call it just once per
// request. The comparison is case-sensitive.
bool isSite(const QHttpServerRequest &request)
{
    logRequest(request);
    return QUrlQuery(request.url()).queryItemValue(QStringLiteral("site")) == QStringLiteral("ruvo");
}
} // namespace

// Exits with 2 for bad options and 1 when the database or the port cannot be opened. The route
// handlers capture options, site and faults by reference, so these are declared before the server
// and outlive it.
int main(int argc, char *argv[])
{
    // Must come before the QGuiApplication, which picks its platform plugin on construction. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing thumbnails and PDFs needs no display
    QGuiApplication app(argc, argv);
    const auto options = ServerOptions::parse(app.arguments());
    if (!options)
        return 2;
    SiteData site(options->database);
    if (!site.isOpen()) {
        QTextStream(stderr) << "api-server: cannot open " << options->database << ": " << site.error() << Qt::endl;
        return 1;
    }
    const FaultInjector faults(*options);
    QHttpServer server;

    server.route(QStringLiteral("/v1/app/post_update_dates"),
        [&](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            if (!isSite(request))
                return responder.write(QHttpServerResponder::StatusCode::NotFound);
            QJsonArray dates = site.updateDates();
            // The dates come sorted by ID, so the highest IDs go first: with five items and a
            // limit of 3, the last two are missing. This applies whatever --fault-endpoint says.
            if (options->shortList)
                while (dates.size() > *options->shortList)
                    dates.removeLast();
            faults.answerJson(QStringLiteral("dates"), QJsonDocument(dates), std::move(responder));
        });
    server.route(
        QStringLiteral("/v1/app/get_posts"), [&](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            if (!isSite(request))
                return responder.write(QHttpServerResponder::StatusCode::NotFound);
            // Without an ids parameter the text is empty, no ids are read and the answer is an
            // empty array.
            const QString ids = QUrlQuery(request.url()).queryItemValue(QStringLiteral("ids"));
            faults.answerJson(QStringLiteral("posts"), QJsonDocument(site.posts(idsOf(ids))), std::move(responder));
        });
    server.route(
        QStringLiteral("/v1/app/updates"), [&](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            logRequest(request);
            faults.answerBytes(
                QStringLiteral("updates"), "application/json", options->appUpdateBody, std::move(responder));
        });
    server.route(
        QStringLiteral("/v1/pdf/<arg>"), [&](qint64 id, const QHttpServerRequest &, QHttpServerResponder &&responder) {
            // An empty title stands for a missing item, so an item whose title is empty gets a 404
            // too.
            const QString title = site.title(id);
            if (title.isEmpty())
                return responder.write(QHttpServerResponder::StatusCode::NotFound);
            faults.answerBytes(
                QStringLiteral("pdf"), "application/pdf", Media::itemPdf(id, title), std::move(responder));
        });
    // Only the last path segment picks the picture; the two before it are ignored, and there is no
    // lookup that could end in a 404.
    server.route(QStringLiteral("/wp-content/uploads/<arg>/<arg>/<arg>"),
        [&](const QString &, const QString &, const QString &file, const QHttpServerRequest &,
            QHttpServerResponder &&responder) {
            faults.answerBytes(QStringLiteral("media"), "image/jpeg", Media::thumbnailJpeg(file), std::move(responder));
        });

    // listen() returns the port it really bound, or 0 on failure. With --port 0 the line printed
    // below is how a caller learns the chosen port.
    const quint16 port = server.listen(QHostAddress::LocalHost, options->port);
    if (port == 0) {
        QTextStream(stderr) << "api-server: cannot listen on 127.0.0.1:" << options->port << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "api-server listening on http://127.0.0.1:" << port << "/" << Qt::endl;
    return QGuiApplication::exec();
}
