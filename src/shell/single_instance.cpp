#include "shell/single_instance.h"

#include "base/detach.h"
#include "base/log.h"
#include "shell/command_line.h"
#include "shell/instance_client.h"
#include "shell/instance_message.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using InstanceMessage::Reply;

namespace {
void printError(const QString &text)
{
    std::fputs((QCoreApplication::applicationName() + QStringLiteral(": ") + text).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

quint64 inodeOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
#else
    Q_UNUSED(path);
    return 0;
#endif
}

// The socket's folder and mode keep other users out already; the peer's credentials make sure.
bool fromThisUser(const QLocalSocket &socket)
{
#ifdef Q_OS_LINUX
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && peer.uid == ::getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}
} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) { }

SingleInstance::~SingleInstance()
{
    if (!m_server)
        return;
    // Closing a server removes the socket file at its path. When a later start took this
    // reader for hung and replaced the file, that file is the later reader's: leave it.
    if (inodeOf(m_path) == m_inode) {
        delete m_server;
        return;
    }
    // Kept reachable, so that a leak checker does not count it.
    [[maybe_unused]] static QLocalServer *leftOpen = nullptr;
    leftOpen = m_server;
}

QString SingleInstance::socketPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    // One profile, one config folder: two profiles of a user (other HOME or XDG folders)
    // never meet on one socket.
    const QString config
        = QDir::cleanPath(QDir().absoluteFilePath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    const QByteArray hash = QCryptographicHash::hash(config.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return runtime + u'/' + QCoreApplication::applicationName() + u'-' + QString::fromLatin1(hash)
        + QStringLiteral(".socket");
}

std::optional<int> SingleInstance::handOverOrListen(const QString &itemArgument)
{
    m_path = socketPath();
    if (m_path.isEmpty()) {
        printError(QStringLiteral("there is no runtime folder for the socket that later starts would use; "
                                  "this reader runs on its own.\n"));
        return std::nullopt;
    }
    // Two starts at once: the lock lets one decide before the other, so both never listen.
    QLockFile election(m_path + QStringLiteral(".lock"));
    // It is held for one answer at most; a holder that keeps it longer has hung.
    election.setStaleLockTime(2 * ANSWER_WAIT_MS);
    if (!election.tryLock(ELECTION_WAIT_MS)) {
        printError(QStringLiteral("another start holds %1; this reader runs on its own.\n").arg(election.fileName()));
        return std::nullopt;
    }

    QByteArray request = InstanceMessage::request(itemArgument);
    if (request.isEmpty()) {
        printError(QStringLiteral("the item is too long to hand to the running reader (at most %1 bytes).\n")
                       .arg(InstanceMessage::MAX_LINE));
        request = InstanceMessage::request({});
    }
    InstanceClient client;
    switch (client.handOver(m_path, request, ANSWER_WAIT_MS)) {
    case InstanceClient::Outcome::Accepted:
        election.unlock();
        if (const QString text = client.waitUntilDone(DONE_WAIT_MS); !text.isEmpty()) {
            std::fputs(text.toLocal8Bit().constData(), stderr);
            std::fflush(stderr);
        }
        return 0;
    case InstanceClient::Outcome::Refused:
        printError(QStringLiteral("the reader running on this profile refused the item: ") + client.refusal()
            + QStringLiteral(".\n"));
        return 1;
    case InstanceClient::Outcome::NoAnswer:
        printError(QStringLiteral("the reader running on this profile does not answer within %1 s; "
                                  "this start takes its place.\n")
                       .arg(ANSWER_WAIT_MS / 1000));
        break;
    case InstanceClient::Outcome::NoReader:
        break;
    }
    const QString error = listen();
    election.unlock(); // before the line below, which tells a watcher that the election is over
    if (error.isEmpty())
        qCDebug(lcInstance).noquote() << "listening on" << m_path;
    else
        printError(
            QStringLiteral("cannot listen on %1 (%2); later starts open windows of their own.\n").arg(m_path, error));
    return std::nullopt;
}

QString SingleInstance::listen()
{
    // The file of a reader that was killed, or of one that hangs: nobody answers on it.
    QLocalServer::removeServer(m_path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_path))
        return server->errorString();
    m_server = server.release();
    m_inode = inodeOf(m_path);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return {};
}

void SingleInstance::setWindow(QWindow *window) { m_window = window; }

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!fromThisUser(*socket)) {
            qCWarning(lcInstance).noquote() << "Refused a connection from another user on" << m_path;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that does not send its whole request in time is dropped.
        auto *silence = new QTimer(socket);
        silence->setSingleShot(true);
        connect(silence, &QTimer::timeout, socket, [socket] {
            qCWarning(lcInstance).noquote()
                << "Refused a request on the instance socket: no whole line within" << ANSWER_WAIT_MS / 1000 << "s";
            socket->abort();
        });
        silence->start(ANSWER_WAIT_MS);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, silence] { readRequest(socket, silence); });
        readRequest(socket, silence);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket, QTimer *silence)
{
    if (!silence->isActive())
        return; // one request per connection, already read
    const QByteArray buffered = socket->peek(InstanceMessage::MAX_LINE);
    const qsizetype end = buffered.indexOf('\n');
    if (end < 0 && buffered.size() < InstanceMessage::MAX_LINE)
        return; // the rest of the line is still on its way
    silence->stop();
    if (end < 0) {
        refuse(socket, QStringLiteral("a line longer than %1 bytes").arg(InstanceMessage::MAX_LINE));
        return;
    }
    const InstanceMessage::Decoded decoded = InstanceMessage::decodeRequest(socket->read(end + 1).chopped(1));
    if (!decoded.request) {
        refuse(socket, decoded.refusal);
        return;
    }
    const InstanceMessage::Request &request = *decoded.request;
    qCDebug(lcInstance).noquote() << "handed over:" << (request.item ? request.argument : QStringLiteral("no item"));
    socket->write(InstanceMessage::reply({Reply::Kind::Accepted, {}}));
    socket->flush();
    raiseWindow();
    if (request.item)
        detach(openHandedItem(socket, *request.item), QStringLiteral("opening the item of a later start"));
    else
        finish(socket, {});
}

void SingleInstance::refuse(QLocalSocket *socket, const QString &why)
{
    qCWarning(lcInstance).noquote() << "Refused a request on the instance socket:" << why;
    socket->write(InstanceMessage::reply({Reply::Kind::Refused, why}));
    socket->disconnectFromServer();
}

QCoro::Task<void> SingleInstance::openHandedItem(QPointer<QLocalSocket> socket, ItemLink item)
{
    QPointer<SingleInstance> self(this);
    QString text;
    try {
        const std::optional<Post> post = co_await CommandLine::openItem(item);
        qCDebug(lcInstance).noquote() << "opened in the reader:"
                                      << (post ? QStringLiteral("item ") + QString::number(post->ID)
                                               : QStringLiteral("the not-found page"));
        if (!post)
            text = CommandLine::notFoundText(item);
    } catch (...) {
        text = QCoreApplication::applicationName() + QStringLiteral(": the running reader could not open the item: ")
            + currentExceptionText() + u'\n';
        logFailure(lcInstance(), u"opening the item of a later start");
    }
    if (self && socket)
        finish(socket, text);
}

void SingleInstance::finish(QLocalSocket *socket, const QString &text)
{
    socket->write(InstanceMessage::reply({Reply::Kind::Done, text}));
    socket->disconnectFromServer(); // after the bytes are written
}

void SingleInstance::raiseWindow()
{
    if (!m_window)
        return;
    m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->setVisible(true);
    m_window->raise();
    m_window->requestActivate();
    // Where the window manager keeps the focus elsewhere, the window asks for attention; an
    // active window ignores this.
    m_window->alert(0);
    qCDebug(lcInstance) << "raised the window";
}
