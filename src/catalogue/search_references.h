#pragma once

#include <QString>
#include <QStringView>

// Character references ("&amp;", "&#2437;", "&hellip;", "&copy" without its semicolon …) as
// an HTML5 parser reads them in text: every named reference of HTML5, numbers outside Unicode
// as U+FFFD, and what a '&' that starts no reference leaves as it is.
namespace SearchReferences {

struct Decoded {
    QString text; // what the characters stand for
    qsizetype length = 1; // how many characters of the source they are
};

// The reference that starts at `at`, where `text` holds a '&'.
[[nodiscard]] Decoded at(QStringView text, qsizetype at);

} // namespace SearchReferences
