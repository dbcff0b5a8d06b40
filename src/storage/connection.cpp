/*
 * Opens a SQLite file on demand and tells a damaged file from one that cannot be opened. sql()
 * does the opening and probing, and damage() turns its DamagedFile into a reason while other
 * failures pass through. m_open is set only after a successful probe and cleared by close(), so
 * the next sql() call opens the file anew.
 */
#include "storage/connection.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <system_error>

namespace {
QString uniqueConnectionName()
{
    // Qt registers connections by name for the whole process, so two objects must not share one.
    // The counter is atomic because connections are created on several threads.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("velmora-%1").arg(counter.fetchAndAddRelaxed(1));
}

// SQLite's primary result codes for a file that is damaged rather than out of reach.
constexpr int SQLITE_CORRUPT = 11;
constexpr int SQLITE_NOTADB = 26;

bool isDamage(const QSqlError &error)
{
    bool isNumber = false;
    // For example, 267 & 0xff is 11, which counts as damage; a code that is not a number never
    // does.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff; // extended codes keep it in the low byte
    return isNumber && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}
} // namespace

Connection::Connection(QString path) : m_path(std::move(path)), m_name(uniqueConnectionName()) { }

Connection::~Connection()
{
    close();
    // The handle must be released before removeDatabase, or Qt warns that the connection is still
    // in use.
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
            const QSqlError error = probe.lastError();
            // The query is released before the close because it holds on to the connection; its
            // error was copied first.
            probe = QSqlQuery();
            m_db.close();
            if (isDamage(error))
                throw DamagedFile(error.text());
            throw Failure(error.text());
        }
        m_open = true;
    }
    return m_db;
}

std::optional<QString> Connection::damage(bool needsTables)
{
    try {
        QSqlDatabase &db = sql();
        if (!needsTables)
            return std::nullopt;
        QSqlQuery tables(db);
        if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")) || !tables.next())
            throw Failure(tables.lastError().text());
        if (tables.value(0).toLongLong() == 0)
            return QStringLiteral("the file holds no tables");
        return std::nullopt;
    } catch (const DamagedFile &damaged) {
        return damaged.message();
    }
}

std::optional<QString> Connection::damageOf(const QString &path, bool needsTables)
{
    Connection connection(path);
    return connection.damage(needsTables);
}

void Connection::close()
{
    if (m_db.isValid())
        m_db.close();
    m_open = false;
}

void Connection::replaceFileWith(const QString &source)
{
    // An open connection would go on using the old file after the rename.
    close();
    std::error_code error;
    // Unlike QFile::rename, this replaces an existing target.
    std::filesystem::rename(
        std::filesystem::path(source.toStdU16String()), std::filesystem::path(m_path.toStdU16String()), error);
    if (error)
        throw Failure(QStringLiteral("Could not replace %1 with %2: %3")
                          .arg(m_path, source, QString::fromStdString(error.message())));
}
