/*
 * Turns a mark's colour, date and count into Bengali display text, leaving the date format to
 * HistoryModel so both screens agree.
 */
#include "components/mark_text.h"

#include "catalogue/bengali_digits.h"
#include "components/history_model.h"

QString MarkText::colourName(MarkColour::Colour colour)
{
    switch (colour) {
    case MarkColour::Colour::Yellow:
        return QStringLiteral("হলুদ");
    case MarkColour::Colour::Green:
        return QStringLiteral("সবুজ");
    case MarkColour::Colour::Blue:
        return QStringLiteral("নীল");
    case MarkColour::Colour::Pink:
        return QStringLiteral("গোলাপি");
    }
    // Reached only by a value outside the cases above, such as a number cast to the enum.
    return {};
}

QString MarkText::dateText(qint64 msSinceEpoch) { return HistoryModel::openedText(msSinceEpoch); }

QString MarkText::countLabel(int count)
{
    return count > 0 ? QStringLiteral("%1টি হাইলাইট").arg(t_num(qint64(count))) : QString();
}
