#pragma once

#include <QMarginsF>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Width of the centred content column of a one-column screen.
struct SizeSingle {
    Q_GADGET
    Q_PROPERTY(double maxWidth MEMBER maxWidth CONSTANT)
    Q_PROPERTY(double sidePadding MEMBER sidePadding CONSTANT)
public:
    double maxWidth = 0;
    double sidePadding = 0;
    friend bool operator==(const SizeSingle &, const SizeSingle &) = default;
};

// Columns and gaps of the archive grid.
struct SizeGrid {
    Q_GADGET
    Q_PROPERTY(double crossSpacing MEMBER crossSpacing CONSTANT)
    Q_PROPERTY(double mainSpacing MEMBER mainSpacing CONSTANT)
    Q_PROPERTY(int columns MEMBER columns CONSTANT)
    Q_PROPERTY(double maxWidth MEMBER maxWidth CONSTANT)
    Q_PROPERTY(double sidePadding MEMBER sidePadding CONSTANT)
public:
    double crossSpacing = 10;
    double mainSpacing = 0;
    int columns = 1;
    double maxWidth = 0;
    double sidePadding = 0;

    [[nodiscard]] QMarginsF LRPadding() const { return {sidePadding, 0, sidePadding, 0}; }
    friend bool operator==(const SizeGrid &, const SizeGrid &) = default;
};

// Window-width rules that centre content on wide windows (QML singleton `XSize`, which passes
// the window width it binds to).
class xSize : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(XSize)
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr double _maxWidthSingle = 550;
    static constexpr double _maxWidthContainer = 1000;

    Q_INVOKABLE [[nodiscard]] static SizeSingle getSpaceSingle(double windowWidth);
    Q_INVOKABLE [[nodiscard]] static SizeGrid getSpaceGrid(double windowWidth);
};
