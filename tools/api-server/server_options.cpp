/*
 * Builds the server's settings from the command line in two stages: the options are declared and
 * handed to a Qt parser, then their values are checked and copied into a ServerOptions. The first
 * value that fails a check ends the work with a message on standard error and an empty result, so
 * the caller gets no half-filled settings.
 */
#include "server_options.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

std::optional<ServerOptions> ServerOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The site's web API, served on 127.0.0.1 from a site-side database."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Site-side SQLite file."), QStringLiteral("path"));
    const QCommandLineOption port(
        QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."), QStringLiteral("n"), QStringLiteral("0"));
    // The default makes sure that the updates route has a JSON body to send when the option is not
    // given.
    const QCommandLineOption update(QStringLiteral("app-update"),
        QStringLiteral("Body of the app update answer (JSON text, or @file)."), QStringLiteral("body"),
        QStringLiteral(R"({"platform":"linux","latest_version":"21","update_info":"","should_update":false})"));
    const QCommandLineOption status(
        QStringLiteral("fault-status"), QStringLiteral("Answer with this HTTP status."), QStringLiteral("code"));
    const QCommandLineOption notJson(
        QStringLiteral("fault-not-json"), QStringLiteral("Answer with a body that is not JSON."));
    const QCommandLineOption wrongTypes(
        QStringLiteral("fault-wrong-types"), QStringLiteral("Answer with members of the wrong type."));
    const QCommandLineOption drop(
        QStringLiteral("fault-drop"), QStringLiteral("Drop the connection without an answer."));
    const QCommandLineOption delay(QStringLiteral("delay-ms"),
        QStringLiteral("Answer only after this many milliseconds."), QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption poison(QStringLiteral("fault-poison"),
        QStringLiteral("Spoil the first element of the items answer: missing-key or wrong-type."),
        QStringLiteral("how"));
    const QCommandLineOption drip(QStringLiteral("fault-drip"),
        QStringLiteral("Send the answer at this many bytes a second."), QStringLiteral("bytes"));
    const QCommandLineOption oversize(QStringLiteral("fault-oversize"),
        QStringLiteral("Pad the answer with blanks to this many bytes."), QStringLiteral("bytes"));
    const QCommandLineOption noLength(QStringLiteral("fault-no-length"),
        QStringLiteral("With --fault-drip or --fault-oversize: no Content-Length, close when done."));
    const QCommandLineOption shortList(
        QStringLiteral("short-list"), QStringLiteral("List only this many update dates."), QStringLiteral("n"));
    const QCommandLineOption endpoints(QStringLiteral("fault-endpoint"),
        QStringLiteral("Apply the faults only here: dates, posts, updates, pdf, media (repeatable)."),
        QStringLiteral("name"));
    parser.addOptions({db, port, update, status, notJson, wrongTypes, drop, delay, poison, drip, oversize, noLength,
        shortList, endpoints});
    // For --help or an unknown option, process() prints its text and ends the program itself, so
    // parse() does not return then.
    parser.process(arguments);

    QTextStream err(stderr);
    ServerOptions o;
    o.database = parser.value(db);
    if (o.database.isEmpty() || !QFile::exists(o.database)) {
        err << "api-server: --db must name an existing site database" << Qt::endl;
        return std::nullopt;
    }
    bool ok = false;
    const uint portValue = parser.value(port).toUInt(&ok);
    // The range is checked before the cast to quint16, since 65536 would wrap to 0 and silently
    // mean any free port. A negative number already fails in toUInt().
    if (!ok || portValue > 65535) {
        err << "api-server: --port must be 0 to 65535" << Qt::endl;
        return std::nullopt;
    }
    o.port = quint16(portValue);
    QString body = parser.value(update);
    // A leading @ makes the rest a path. The file is read once, here, so later changes to it do
    // not show in the answers.
    if (body.startsWith(u'@')) {
        QFile f(body.mid(1));
        if (!f.open(QIODevice::ReadOnly)) {
            err << "api-server: cannot read " << body.mid(1) << Qt::endl;
            return std::nullopt;
        }
        o.appUpdateBody = f.readAll();
    } else {
        o.appUpdateBody = body.toUtf8();
    }
    // Set only when given, because an empty optional is what makes FaultInjector answer with 200.
    if (parser.isSet(status))
        o.faultStatus = parser.value(status).toInt();
    o.faultNotJson = parser.isSet(notJson);
    o.faultWrongTypes = parser.isSet(wrongTypes);
    o.faultDrop = parser.isSet(drop);
    o.delayMs = parser.value(delay).toInt();
    o.poison = parser.value(poison);
    // FaultInjector tests for missing-key alone and treats other text as wrong-type, so nothing
    // else may get through. Empty means the fault is off.
    if (!o.poison.isEmpty() && o.poison != u"missing-key" && o.poison != u"wrong-type") {
        err << "api-server: --fault-poison must be missing-key or wrong-type" << Qt::endl;
        return std::nullopt;
    }
    // An option that was not given has an empty value, which converts to 0, and 0 means no
    // dripping and no padding.
    o.dripBytesPerSecond = parser.value(drip).toInt();
    o.oversizeBytes = parser.value(oversize).toLongLong();
    o.noLength = parser.isSet(noLength);
    if (o.dripBytesPerSecond < 0 || o.oversizeBytes < 0) {
        err << "api-server: --fault-drip and --fault-oversize take a positive number" << Qt::endl;
        return std::nullopt;
    }
    // Zero is a real limit that empties the list, so "not given" has to stay apart from it.
    if (parser.isSet(shortList))
        o.shortList = parser.value(shortList).toInt();
    // Repeats are collected: posts and then pdf gives both. The names must equal the ones the
    // routes pass to FaultInjector.
    o.faultEndpoints = parser.values(endpoints);
    return o;
}
