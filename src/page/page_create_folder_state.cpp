/*
 * Keeps the colour, the HEX field and the folder under edit in step, and hands the result to
 * m_ops. A preset or a folder passed in sets both the colour and the field's text, while typing
 * sets only the colour or an error, so the typed text is never rewritten. That error later blocks
 * saving. Storing runs in coroutines, which emit saved() or removed() only after the awaited
 * operations have succeeded.
 */
#include "page/page_create_folder_state.h"

#include "base/toast.h"
#include "bookmarks/hex_color.h"
#include "provider/bookmark_provider.h"
#include "shell/util.h"

#include <QCoreApplication>
#include <QPointer>

// Translated on each call, so the result follows the translator installed at that time. The
// context must stay the one used in the preset table.
QString FolderColor::name() const { return QCoreApplication::translate("FolderColor", sourceName); }

PageCreateFolderState::PageCreateFolderState(QObject *parent) : QObject(parent)
{
    // Drawn when the screen's state is made: each visit to create mode may start elsewhere.
    m_selectedColor = randomFolderColor();
    // Both members are set directly, without the setters, because nothing can be connected to the
    // signals yet.
    m_hexText = HexColor::toHex(m_selectedColor);
}

const QList<FolderColor> &PageCreateFolderState::FOLDER_COLORS()
{
    // Built on the first call and kept, so the returned reference stays valid. Positions in this
    // list are the indices that pickColor() takes and selectedIndex() returns, and the names are
    // only marked for translation here.
    static const QList<FolderColor> colors{
        {QColor::fromRgba(0xff00bcd4), QT_TRANSLATE_NOOP("FolderColor", "আকাশি")},
        {QColor::fromRgba(0xfff44336), QT_TRANSLATE_NOOP("FolderColor", "লাল")},
        {QColor::fromRgba(0xff4caf50), QT_TRANSLATE_NOOP("FolderColor", "সবুজ")},
        {QColor::fromRgba(0xffffc107), QT_TRANSLATE_NOOP("FolderColor", "কমলা")},
        {QColor::fromRgba(0xff3f51b5), QT_TRANSLATE_NOOP("FolderColor", "গাঢ় নীল")},
        {QColor::fromRgba(0xffffeb3b), QT_TRANSLATE_NOOP("FolderColor", "হলুদ")},
        {QColor::fromRgba(0xff9c27b0), QT_TRANSLATE_NOOP("FolderColor", "বেগুনি")},
    };
    return colors;
}

QColor PageCreateFolderState::randomFolderColor()
{
    return FOLDER_COLORS().at(Util::randRanged(0, int(FOLDER_COLORS().size()) - 1)).color;
}

std::optional<QColor> PageCreateFolderState::colorOfHexField(const QString &text)
{
    QString digits = text;
    // Only the first # is dropped: "##abc" leaves four characters and so does not count as
    // shorthand.
    if (const qsizetype hash = digits.indexOf(u'#'); hash >= 0)
        digits.remove(hash, 1);
    const auto isHexDigit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    // Three digits are a person's shorthand for six (#fff is white), never a transparent colour.
    if (digits.size() == 3 && std::all_of(digits.cbegin(), digits.cend(), isHexDigit)) {
        // Each digit is doubled behind an opaque alpha, so "#4cf" becomes "#ff44ccff".
        QString full = QStringLiteral("#ff");
        for (const QChar c : std::as_const(digits))
            full += QString(2, c);
        return HexColor::fromHex(full);
    }
    try {
        // The text goes in as typed, not the stripped digits. A text that cannot be read is
        // reported by an exception, turned here into an absent value for hexChanged().
        return HexColor::fromHex(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QVariant PageCreateFolderState::folder() const
{
    return m_editingFolder ? QVariant::fromValue(*m_editingFolder) : QVariant();
}

void PageCreateFolderState::setFolder(const QVariant &folder)
{
    // The argument is taken once; a second one (or none) changes nothing.
    if (m_editingFolder || folder.metaType() != QMetaType::fromType<Folder>())
        return;
    // Stored before the setters run, so that whatever reacts to their signals already sees edit
    // mode.
    m_editingFolder = folder.value<Folder>();
    setHexText(HexColor::toHex(m_editingFolder->color));
    setSelectedColor(m_editingFolder->color);
    Q_EMIT editingChanged();
}

QString PageCreateFolderState::pageTitle() const
{
    return m_editingFolder ? QStringLiteral("এডিটঃ \"") + m_editingFolder->name + QStringLiteral("\" ফোল্ডার")
                           : QStringLiteral("নতুন ফোল্ডার তৈরি");
}

QString PageCreateFolderState::buttonText() const
{
    return m_editingFolder ? QStringLiteral("UPDATE") : QStringLiteral("CREATE");
}

int PageCreateFolderState::selectedIndex() const
{
    // Compared as text, so a typed colour equal to a preset selects it too: 0xff4caf50 gives 2.
    const QString selected = HexColor::toHex(m_selectedColor);
    const QList<FolderColor> &colors = FOLDER_COLORS();
    for (int i = 0; i < colors.size(); ++i)
        if (HexColor::toHex(colors.at(i).color) == selected)
            return i;
    return -1;
}

void PageCreateFolderState::setSelectedColor(const QColor &color)
{
    // The validity is compared as well, because an invalid QColor reports the same rgba() as
    // opaque black.
    if (color.rgba() == m_selectedColor.rgba() && color.isValid() == m_selectedColor.isValid())
        return;
    m_selectedColor = color;
    Q_EMIT selectedColorChanged();
}

void PageCreateFolderState::setHexText(const QString &text)
{
    m_hexText = text;
    setHexError({});
    // Emitted even when the text equals the last one: typing does not update m_hexText, so the
    // field may show something else and has to be reset.
    Q_EMIT hexTextSet(text);
}

void PageCreateFolderState::setHexError(const QString &error)
{
    if (error == m_hexError)
        return;
    m_hexError = error;
    Q_EMIT hexErrorChanged();
}

void PageCreateFolderState::pickColor(int index)
{
    // This also covers the -1 that selectedIndex() gives for a colour outside the presets.
    if (index < 0 || index >= FOLDER_COLORS().size())
        return;
    const QColor color = FOLDER_COLORS().at(index).color;
    setSelectedColor(color);
    setHexText(HexColor::toHex(color));
}

void PageCreateFolderState::hexChanged(const QString &text)
{
    // Handled before parsing, which would count an empty text as no colour and set an error.
    if (text.isEmpty()) {
        setHexError({});
        setSelectedColor(randomFolderColor());
        return;
    }
    const std::optional<QColor> color = colorOfHexField(text);
    // "#abc" selects 0xffaabbcc and clears the error; "xyz" leaves the colour alone, and the error
    // then stops saveAsync().
    if (color)
        setSelectedColor(*color);
    setHexError(color ? QString() : tr("এটি কোন কালার নয়: #4CAF50 এর মতো একটি HEX কোড লিখুন।"));
}

QString PageCreateFolderState::deleteQuestion() const
{
    return QStringLiteral("আপনি কি নিশ্চিত যে \"") + editingName() + QStringLiteral("\" ফোল্ডার ডিলিট করে দিবেন?");
}

void PageCreateFolderState::save(const QString &name)
{
    // On a failure the screen stays open with what was typed.
    m_ops.run(saveAsync(name), QStringLiteral("saving a folder"));
}

QCoro::Task<void> PageCreateFolderState::saveAsync(QString name)
{
    if (name.isEmpty()) {
        Toast::showError(tr("Enter a folder name!"));
        co_return;
    }
    // The colour kept from before would not be the one the field shows.
    if (!m_hexError.isEmpty()) {
        Toast::showError(m_hexError);
        co_return;
    }
    // The screen may close during a wait, so the object is checked again before the signal.
    QPointer<PageCreateFolderState> self(this);
    if (m_editingFolder) {
        co_await m_ops.updateAsync(*m_editingFolder, name, m_selectedColor);
    } else {
        // Copied before the wait: afterwards this object may be gone, and the steps below use only
        // locals.
        const qint64 postToAdd = m_postToAdd;
        BookmarkProvider *provider = m_ops.provider();
        const qint64 id = co_await m_ops.insertAsync(name, m_selectedColor);
        if (postToAdd > 0) {
            Folder made;
            made.id = id;
            // The folder is new, so toggling adds the post. It must finish before the sheet's data
            // is requested, or the sheet would miss it.
            co_await made.toggleItem(postToAdd);
            // The sheet that comes back shows the new folder ticked.
            provider->requestAddBookmarkData(postToAdd);
            provider->reload();
        }
    }
    if (self)
        Q_EMIT saved();
}

void PageCreateFolderState::remove() { m_ops.run(removeAsync(), QStringLiteral("deleting a folder")); }

QCoro::Task<void> PageCreateFolderState::removeAsync()
{
    // In create mode there is nothing to delete, and removed() is not emitted.
    if (!m_editingFolder)
        co_return;
    QPointer<PageCreateFolderState> self(this);
    QList<Folder> folders;
    folders.append(*m_editingFolder);
    co_await m_ops.removeFoldersAsync(folders);
    if (self)
        Q_EMIT removed();
}
