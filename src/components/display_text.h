#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How texts of the content (titles, excerpts, names) are shown: with a left-to-right base
// whatever their first letters, and shortened to the room they have without ever breaking a
// conjunct, which Text.elide cannot promise (it cuts after any letter, hasanta included).
class DisplayText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr QChar ellipsis = u'\u2026';

    // The text with a left-to-right base and its right-to-left runs isolated (LtrText::ltr).
    Q_INVOKABLE [[nodiscard]] static QString ltr(const QString &text);
    // The text as it fits `maxLines` lines of `width` in `font`, wrapped as Text.Wrap wraps: as
    // it is when it fits, else cut where TextCut allows and "…" appended. One line does not
    // wrap. Shorten first, then ltr(): an ellipsis inside an isolated run would show on its left.
    // What a screen reader reads of a shown text: its letters without markup. Styled text
    // (`styled`) is always read as markup; other text only when it looks like markup, as
    // Text.AutoText decides. Entities are decoded; nothing else of the letters changes.
    Q_INVOKABLE [[nodiscard]] static QString plain(const QString &text, bool styled);
    Q_INVOKABLE [[nodiscard]] static QString elide(const QString &text, const QFont &font, qreal width, int maxLines);
};
