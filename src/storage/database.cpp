#include "storage/database.h"

Database::Database(QString path) : m_path(std::move(path))
{
    m_thread.setMaxThreadCount(1);
    // A connection belongs to the thread that opened it: never let the thread retire.
    m_thread.setExpiryTimeout(-1);
}

Database::~Database()
{
    m_thread.start([this] { m_connection.reset(); });
    m_thread.waitForDone();
}

Connection &Database::connection()
{
    if (!m_connection)
        m_connection = std::make_unique<Connection>(m_path);
    return *m_connection;
}
