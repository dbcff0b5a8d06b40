#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A speech-dispatcher of its own for one test or benchmark: the espeak-ng module, sound to
// libao's null driver (no sound device needed), a socket in a temporary directory that
// SPEECHD_ADDRESS points this process's speech clients to. Where the daemon or its espeak-ng
// module is missing, or it does not come up, refused() says why (SKIP_UNLESS_SPEAKING).
class SpeechDaemon {
public:
    SpeechDaemon();
    ~SpeechDaemon();
    SpeechDaemon(const SpeechDaemon &) = delete;
    SpeechDaemon &operator=(const SpeechDaemon &) = delete;

    // Empty when it runs, else why not.
    [[nodiscard]] const QString &refused() const { return m_refused; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_refused;
    QByteArray m_addressBefore;
};

#define SKIP_UNLESS_SPEAKING(daemon)                                                                                   \
    if (!(daemon).refused().isEmpty())                                                                                 \
    QSKIP(qPrintable((daemon).refused()))
