#pragma once

#include "storage/sql_row.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One writer, from a row of `users`.
struct Author {
    Q_GADGET
    QML_VALUE_TYPE(author)
    QML_UNCREATABLE("Authors come from the content database")
    Q_PROPERTY(qint64 ID MEMBER ID CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString userNicename MEMBER userNicename CONSTANT)
    Q_PROPERTY(bool isUnknown READ isUnknown CONSTANT)
    // What the reader shows in place of a hidden writer.
    Q_PROPERTY(QString unknownName READ unknownName CONSTANT)
public:
    static inline const QString NOT_FOUND = QStringLiteral("not-found");
    static inline const QString UNKNOWN_NAME = QStringLiteral("Unknown Author");

    qint64 ID = 0;
    QString displayName;
    QString userNicename;
    std::optional<qint64> contentCount; // set only by the writers query

    // Throws a Failure when ID is not an integer or a name is not text.
    [[nodiscard]] static Author fromMap(const Sql::Row &row);
    // What stands for a writer id that no row of `users` has.
    [[nodiscard]] static Author unknown(qint64 id);
    [[nodiscard]] bool isUnknown() const { return userNicename == NOT_FOUND; }
    [[nodiscard]] static QString unknownName() { return UNKNOWN_NAME; }

    friend bool operator==(const Author &, const Author &) = default;
};
