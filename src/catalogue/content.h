#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of the lists screen.
struct ContentData {
    Q_GADGET
    QML_VALUE_TYPE(contentData)
    QML_UNCREATABLE("Built by the lists query")
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(qint64 ID MEMBER ID CONSTANT)
    Q_PROPERTY(QString authorName MEMBER authorName CONSTANT)
public:
    QString title;
    qint64 ID = 0;
    QString authorName;

    friend bool operator==(const ContentData &, const ContentData &) = default;
};

// The rows of one lists query.
struct Content {
    qsizetype contentCount = 0;
    QList<ContentData> dataArr;
};
