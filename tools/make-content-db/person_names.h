#pragma once

#include <QList>
#include <QString>

// A name part in Bengali script and the romanised form logins are made of.
struct NamePart {
    QString bengali;
    QString latin;
};

namespace PersonNames {
const QList<NamePart> &givenNames();
const QList<NamePart> &familyNames();
} // namespace PersonNames
