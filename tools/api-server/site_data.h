#pragma once

#include <QJsonArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The site's side of the content, read from its SQLite file.
class SiteData {
public:
    // Opens the file read-only; check isOpen().
    explicit SiteData(const QString &path);
    ~SiteData();

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString error() const { return m_error; }

    // [{"i": ID, "p": post_modified}, ...] for every item, by id.
    [[nodiscard]] QJsonArray updateDates() const;
    // [{"post": {...}, "author": {...}, "post_meta": {...}}, ...] for the ids that exist, in the
    // order asked; "post_meta" only for items that have a row there.
    [[nodiscard]] QJsonArray posts(const QList<qint64> &ids) const;
    // The title of an item, or empty when it does not exist.
    [[nodiscard]] QString title(qint64 id) const;

private:
    QSqlDatabase m_db;
    bool m_open = false;
    QString m_error;
};
