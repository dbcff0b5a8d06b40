#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <cmath>

// What the reader remembers of one item: when it was first and last opened (milliseconds
// since the epoch), the place reached and whether it was read to the end. The place is the
// body's block at the top of the view and how far into that block, as a share of its height,
// so that it holds at any width, font or text size.
struct ReadingRecord {
    Q_GADGET
    QML_VALUE_TYPE(readingRecord)
    QML_UNCREATABLE("Reading records come from the reading log")
    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(qint64 postId MEMBER postId CONSTANT)
    Q_PROPERTY(qint64 firstOpened MEMBER firstOpened CONSTANT)
    Q_PROPERTY(qint64 lastOpened MEMBER lastOpened CONSTANT)
    Q_PROPERTY(int block MEMBER block CONSTANT)
    Q_PROPERTY(double blockShare MEMBER blockShare CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(bool finished MEMBER finished CONSTANT)
    Q_PROPERTY(int percent READ percent CONSTANT)
    // Somewhere past the top: worth returning to.
    Q_PROPERTY(bool hasPlace READ hasPlace CONSTANT)
public:
    qint64 postId = 0;
    qint64 firstOpened = 0;
    qint64 lastOpened = 0;
    int block = 0;
    double blockShare = 0;
    double progress = 0; // how much of the body has been on screen, 0 to 1
    bool finished = false;

    [[nodiscard]] bool valid() const { return postId != 0; }
    [[nodiscard]] int percent() const { return finished ? 100 : int(std::floor(progress * 100)); }
    [[nodiscard]] bool hasPlace() const { return block > 0 || blockShare > 0.05; }
    bool operator==(const ReadingRecord &) const = default;
};
