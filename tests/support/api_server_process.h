#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// tools/api-server running on a free loopback port for one test; stopped when destroyed.
class ApiServerProcess {
public:
    ApiServerProcess(const QString &siteDb, const QStringList &extraArguments = {});
    ~ApiServerProcess();

    [[nodiscard]] bool isRunning() const { return m_port != 0; }
    // Whether the process is still there (it has not crashed or quit).
    [[nodiscard]] bool isAlive() const { return m_process.state() == QProcess::Running; }
    [[nodiscard]] QString baseUrl() const;
    // The request lines the server has logged so far ("GET /v1/app/...").
    [[nodiscard]] QStringList requests();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_output;
};
