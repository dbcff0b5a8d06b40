/*
 * Gives tests a private home directory, a way to read what the process prints, and direct access
 * to files and databases. TestHome redirects the user paths through environment variables and then
 * drops open handles and cached preferences, so that later accesses start from the temporary
 * directory. StdoutCapture points the stdout descriptor at a file and later puts it back. The SQL
 * helpers share withDb, which opens a named connection for one call.
 */
#include "test_support.h"

#include "file-util/file_util.h"
#include "helper/user_pref.h"
#include "repo/repo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <stdexcept>
#include <unistd.h>
#include <cstdio>
#include <fcntl.h>

TestHome::TestHome()
{
    // Both names are part of the application data path, which ends in
    // velmora-tests/velmora/databases with these defaults, so they must be set before a path is
    // asked for.
    if (QCoreApplication::applicationName().isEmpty() || QCoreApplication::organizationName().isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    Repo::closeAll();
    UserPref::resetForTesting();
    FileUtil::setAssetDirForTesting(QStringLiteral(VELMORA_FIXTURE_DIR));
}

TestHome::~TestHome()
{
    // Runs before m_dir is destroyed, so the databases are closed before their directory is
    // removed.
    Repo::closeAll();
    UserPref::resetForTesting();
}

QString TestHome::databasesDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/databases");
}

QString TestHome::contentPath() const { return databasesDir() + QStringLiteral("/ruvo.db"); }

QString TestHome::prefsPath() const { return UserPref::storePath(); }

StdoutCapture::StdoutCapture() : m_dir(std::make_unique<QTemporaryDir>())
{
    m_path = m_dir->filePath(QStringLiteral("stdout.txt"));
    fflush(stdout);
    m_savedFd = dup(STDOUT_FILENO);
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    ::close(fd);
}

StdoutCapture::~StdoutCapture()
{
    // Text still buffered belongs to the capture and must reach the file before the descriptor is
    // switched back.
    fflush(stdout);
    dup2(m_savedFd, STDOUT_FILENO);
    ::close(m_savedFd);
    // Show what was captured, so a failing test still has its log.
    const QByteArray captured = fileBytes(m_path);
    fwrite(captured.constData(), 1, size_t(captured.size()), stdout);
}

QString StdoutCapture::text()
{
    fflush(stdout);
    return QString::fromUtf8(fileBytes(m_path));
}

void copyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy refuses to overwrite, so an earlier target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
    // The copy takes over the source's permissions, so one made from a read-only fixture could not
    // be written to.
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
template<typename F>
auto withDb(const QString &dbPath, F f)
{
    const QString name = QStringLiteral("test-direct");
    // The inner lambda ends the lives of db and q before removeDatabase, which requires that
    // nothing still uses the connection.
    auto result = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        return f(q);
    }();
    QSqlDatabase::removeDatabase(name);
    return result;
}
} // namespace

void execOn(const QString &dbPath, const QString &statement)
{
    withDb(dbPath, [&](QSqlQuery &q) {
        if (!q.exec(statement))
            throw std::runtime_error(q.lastError().text().toStdString());
        // withDb stores the result, which therefore cannot be void.
        return 0;
    });
}

QVariant scalarOn(const QString &dbPath, const QString &statement)
{
    return withDb(dbPath, [&](QSqlQuery &q) {
        if (!q.exec(statement))
            throw std::runtime_error(q.lastError().text().toStdString());
        return q.next() ? q.value(0) : QVariant();
    });
}

QList<qint64> fixturePosts(int count)
{
    QList<qint64> ids;
    // Past the last post scalarOn yields an invalid QVariant, which becomes the id 0.
    for (int i = 0; i < count; ++i)
        ids.append(scalarOn(QStringLiteral(VELMORA_FIXTURE_DB),
                            QStringLiteral("SELECT ID FROM posts ORDER BY ID LIMIT 1 OFFSET %1").arg(i))
                       .toLongLong());
    return ids;
}
