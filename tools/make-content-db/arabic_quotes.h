#pragma once

#include <QStringList>

// Short Arabic quotations, fully vowelled, as the site quotes them inside <ar>.
namespace ArabicQuotes {
const QStringList &all();
}
