/*
 * Supplies the SQL for the three tables and their five indexes as lists to be run statement by
 * statement. The tables must exist before rows are inserted, and the indexes name columns of those
 * tables. Both lists are built on first use and returned by reference, valid until the program
 * ends.
 */
#include "database_schema.h"

const QStringList &DatabaseSchema::tables()
{
    // Columns that an INSERT leaves out take their defaults, but an explicit NULL is refused by a
    // NOT NULL column even when it has a default. Apart from the keys, only post_serial and
    // post_estimated may be NULL. An INTEGER PRIMARY KEY is SQLite's row ID, so the given IDs are
    // stored as they are and must be unique.
    static const QStringList statements = {
        uR"(CREATE TABLE posts (
    ID INTEGER PRIMARY KEY,
    post_author INTEGER NOT NULL DEFAULT 0,
    post_date TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
    post_date_gmt TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
    post_content TEXT NOT NULL DEFAULT '',
    post_title TEXT NOT NULL DEFAULT '',
    post_excerpt TEXT NOT NULL DEFAULT '',
    post_status TEXT NOT NULL DEFAULT 'publish',
    comment_status TEXT NOT NULL DEFAULT 'open',
    ping_status TEXT NOT NULL DEFAULT 'closed',
    post_password TEXT NOT NULL DEFAULT '',
    post_name TEXT NOT NULL DEFAULT '',
    post_modified TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
    post_modified_gmt TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
    post_parent INTEGER NOT NULL DEFAULT 0,
    guid TEXT NOT NULL DEFAULT '',
    menu_order INTEGER NOT NULL DEFAULT 0,
    post_type TEXT NOT NULL DEFAULT 'post',
    post_mime_type TEXT NOT NULL DEFAULT '',
    comment_count INTEGER NOT NULL DEFAULT 0,
    post_serial INTEGER,
    post_estimated INTEGER,
    thumbnail_url TEXT NOT NULL DEFAULT '',
    original_content_link TEXT NOT NULL DEFAULT ''
))"_qs,
        uR"(CREATE TABLE postmeta (
    meta_id INTEGER PRIMARY KEY,
    post_ID INTEGER NOT NULL DEFAULT 0,
    meta_stringyfied TEXT NOT NULL DEFAULT ''
))"_qs,
        uR"(CREATE TABLE users (
    ID INTEGER PRIMARY KEY,
    user_login TEXT NOT NULL DEFAULT '',
    user_nicename TEXT NOT NULL DEFAULT '',
    user_email TEXT NOT NULL DEFAULT '',
    user_url TEXT NOT NULL DEFAULT '',
    user_registered TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
    user_status INTEGER NOT NULL DEFAULT 0,
    display_name TEXT NOT NULL DEFAULT ''
))"_qs,
    };
    return statements;
}

const QStringList &DatabaseSchema::indexes()
{
    // In the two-column indexes the type comes first, so they serve a search by type alone as well
    // as one type sorted by date or serial.
    static const QStringList statements = {
        u"CREATE INDEX posts_type_date ON posts (post_type, post_date)"_qs,
        u"CREATE INDEX posts_type_serial ON posts (post_type, post_serial)"_qs,
        u"CREATE INDEX posts_name ON posts (post_name)"_qs,
        u"CREATE INDEX posts_author ON posts (post_author)"_qs,
        u"CREATE INDEX postmeta_post ON postmeta (post_ID)"_qs,
    };
    return statements;
}
