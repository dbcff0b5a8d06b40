#pragma once

#include <QStringList>

namespace DatabaseSchema {

// CREATE TABLE statements, in the layout of the site's export.
const QStringList &tables();
// CREATE INDEX statements; run after the rows are in, which is faster.
const QStringList &indexes();

} // namespace DatabaseSchema
