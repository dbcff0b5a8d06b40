#pragma once

#include "storage/mark.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The words the interface says about marks, in Bengali: a colour's name (the swatch's
// accessible name and the menu), a mark's date (written as the reading history writes its
// dates) and a count ("৩টি হাইলাইট").
class MarkText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] static QString colourName(MarkColour::Colour colour);
    Q_INVOKABLE [[nodiscard]] static QString dateText(qint64 msSinceEpoch);
    // Empty for none, so that a count of zero shows nothing.
    Q_INVOKABLE [[nodiscard]] static QString countLabel(int count);
};
