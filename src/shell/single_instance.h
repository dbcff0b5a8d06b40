#pragma once

#include "shell/item_link.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QTimer;
class QWindow;

// One reader per user profile. The first start listens on a socket in the user's private
// runtime folder, named after the profile's config folder; a later start hands its item to it
// and ends, and the running reader raises its window and opens the item as a first start would.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a running reader has to answer before it is taken to be hung; also how long a
    // connection may stay silent before the running reader drops it.
    static constexpr int ANSWER_WAIT_MS = 3000;
    // How long a later start waits for the item to be open (the look-up may place the content
    // database first).
    static constexpr int DONE_WAIT_MS = 30000;
    // How long a start waits while another one decides whether it is the first.
    static constexpr int ELECTION_WAIT_MS = 10000;

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // Hands `itemArgument` (the command line's item; empty: none) to the reader running on
    // this profile and returns the status this start ends with; standard error is told of
    // anything that went wrong. When no reader answers, a stale or hung one's socket is taken
    // over and nothing is returned: this start goes on as the first, and later ones reach it.
    [[nodiscard]] std::optional<int> handOverOrListen(const QString &itemArgument);
    // The window raised for a later start.
    void setWindow(QWindow *window);

    // "<runtime folder>/velmora-<hash of the config folder>.socket"; empty without a runtime
    // folder. Needs the application's names.
    [[nodiscard]] static QString socketPath();

private:
    // Takes the socket's name; the error, or nothing.
    [[nodiscard]] QString listen();
    void acceptConnections();
    void readRequest(QLocalSocket *socket, QTimer *silence);
    void refuse(QLocalSocket *socket, const QString &why);
    QCoro::Task<void> openHandedItem(QPointer<QLocalSocket> socket, ItemLink item);
    void finish(QLocalSocket *socket, const QString &text);
    void raiseWindow();

    QString m_path;
    // Not a child: see the destructor.
    QLocalServer *m_server = nullptr;
    // The socket file's inode as this reader made it: a later start may have replaced it.
    quint64 m_inode = 0;
    QPointer<QWindow> m_window;
};
