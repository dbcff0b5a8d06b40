/*
 * Turns a highlight colour into its name and back; fromName tries each colour against name, so
 * both directions share one spelling.
 */
#include "storage/mark.h"

QString MarkColour::name(Colour colour)
{
    switch (colour) {
    case Colour::Yellow:
        return QStringLiteral("yellow");
    case Colour::Green:
        return QStringLiteral("green");
    case Colour::Blue:
        return QStringLiteral("blue");
    case Colour::Pink:
        return QStringLiteral("pink");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("yellow");
}

std::optional<MarkColour::Colour> MarkColour::fromName(const QString &name)
{
    for (Colour colour : {Colour::Yellow, Colour::Green, Colour::Blue, Colour::Pink})
        if (MarkColour::name(colour) == name)
            return colour;
    return std::nullopt;
}
