#include "storage/connection.h"

#include "base/failure.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <system_error>

namespace {
QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("velmora-%1").arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

Connection::Connection(QString path) : m_path(std::move(path)), m_name(uniqueConnectionName()) { }

Connection::~Connection()
{
    close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase &Connection::sql()
{
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(m_path);
    }
    if (!m_open) {
        if (!m_db.open())
            throw Failure(m_db.lastError().text());
        // SQLite opens any file lazily; reading the schema tells a database from other data.
        QSqlQuery probe(m_db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QString reason = probe.lastError().text();
            probe = QSqlQuery();
            m_db.close();
            throw Failure(reason);
        }
        m_open = true;
    }
    return m_db;
}

void Connection::close()
{
    if (m_db.isValid())
        m_db.close();
    m_open = false;
}

void Connection::replaceFileWith(const QString &source)
{
    close();
    std::error_code error;
    std::filesystem::rename(
        std::filesystem::path(source.toStdU16String()), std::filesystem::path(m_path.toStdU16String()), error);
    if (error)
        throw Failure(QStringLiteral("Could not replace %1 with %2: %3")
                          .arg(m_path, source, QString::fromStdString(error.message())));
}
