#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the server was asked to do, from its command line.
struct ServerOptions {
    QString database; // the site-side SQLite file
    quint16 port = 0; // 0: any free port
    QByteArray appUpdateBody; // the body of the app update answer
    // Faults, applied to the endpoints named in faultEndpoints (all when empty).
    std::optional<int> faultStatus;
    bool faultNotJson = false;
    bool faultWrongTypes = false;
    bool faultDrop = false;
    int delayMs = 0;
    QString poison; // "missing-key" or "wrong-type": spoil the first element of the items answer
    int dripBytesPerSecond = 0; // send the answer this slowly
    qint64 oversizeBytes = 0; // pad the answer with blanks to this length
    bool noLength = false; // send no Content-Length: the answer ends when the connection does
    std::optional<int> shortList; // answer only this many update dates
    QStringList faultEndpoints; // "dates", "posts", "updates", "pdf", "media"

    // Parses the arguments; on a bad one prints why and returns nothing.
    static std::optional<ServerOptions> parse(const QStringList &arguments);
};
