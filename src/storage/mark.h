#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The four highlight colours. The stored and exported form is the name (colourName), so that
// the order here may change without changing what a file means.
namespace MarkColour {
Q_NAMESPACE
QML_ELEMENT
enum class Colour { Yellow, Green, Blue, Pink };
Q_ENUM_NS(Colour)

[[nodiscard]] QString name(Colour colour);
// The colour of a stored name, or absent for a name that is none of the four.
[[nodiscard]] std::optional<Colour> fromName(const QString &name);
} // namespace MarkColour

// A highlight, with or without a note, over a passage of one item's body. It is anchored
// twice: by the range in the body's whole visible text (BodyText positions, with the block the
// range starts in) and by the quoted text with a little context on either side, so that it
// can be found again after the body changed. One that cannot be found is `lost`, never dropped.
struct Mark {
    Q_GADGET
    QML_VALUE_TYPE(mark)
    QML_UNCREATABLE("Marks come from the mark store")
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 postId MEMBER postId CONSTANT)
    Q_PROPERTY(QString postTitle MEMBER postTitle CONSTANT)
    Q_PROPERTY(MarkColour::Colour colour MEMBER colour CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(qint64 created MEMBER created CONSTANT)
    Q_PROPERTY(qint64 changed MEMBER changed CONSTANT)
    Q_PROPERTY(int block MEMBER block CONSTANT)
    Q_PROPERTY(qint64 start MEMBER start CONSTANT)
    Q_PROPERTY(qint64 end MEMBER end CONSTANT)
    Q_PROPERTY(QString quote MEMBER quote CONSTANT)
    Q_PROPERTY(bool lost MEMBER lost CONSTANT)
public:
    // How much context is kept on either side of the quote.
    static constexpr qsizetype contextLength = 32;

    qint64 id = 0;
    qint64 postId = 0;
    QString postTitle; // as it was when marked: the item may go with a synchronisation
    MarkColour::Colour colour = MarkColour::Colour::Yellow;
    QString note;
    qint64 created = 0; // milliseconds since the epoch
    qint64 changed = 0;
    int block = 0;
    qint64 start = 0;
    qint64 end = 0;
    QString quote;
    QString before;
    QString after;
    bool lost = false;

    [[nodiscard]] bool valid() const { return id != 0; }
    // The same passage of the same item: what an import must not add twice.
    [[nodiscard]] bool samePassage(const Mark &other) const
    {
        return postId == other.postId && start == other.start && end == other.end && quote == other.quote;
    }
};
