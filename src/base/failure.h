#pragma once

#include <QException>
#include <QString>

// The one failure type of the core. It derives from QException so that it crosses
// QtConcurrent and QFuture boundaries intact and reaches the awaiting coroutine.
class Failure : public QException {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_utf8.constData(); }

    void raise() const override { throw *this; }
    [[nodiscard]] Failure *clone() const override { return new Failure(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
};
