/*
 * Cleans the text typed into the jump dialogs and carries out the jump to an item by its id. A
 * submit passes through _pushSingleFromJumpId(), which holds the m_jumping flag, then jumpOnce(),
 * which clears it, to pushSingleFromJumpId(), which does the look-up. Calling the last one
 * directly bypasses the flag.
 */
#include "shell/jump_to_item.h"

#include "base/detach.h"
#include "base/qml_singleton.h"
#include "base/toast.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/methods.h"
#include "shell/router.h"

#include <QScopeGuard>
#include <algorithm>

QString XUi::digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString XUi::filterJumpInput(const QString &text)
{
    const qsizetype start = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    // The size check is needed because all_of() is true for an empty range: a lone "-" would
    // otherwise stay instead of becoming empty.
    const bool wholeNumber = text.size() > start
        && std::all_of(text.cbegin() + start, text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return wholeNumber ? text : digitsOnly(text);
}

// Nine digits, at most 999999999, fit an int.
int XUi::pageOf(const QString &text) { return int(numberOfDigits(text, 9).value_or(-1)); }

QCoro::Task<void> XUi::pushSingleFromJumpId(QString text)
{
    const QString digits = digitsOnly(text);
    bool ok = false;
    // An empty string fails to convert as well, so text without digits ends here too. The sign is
    // already gone: "-5" looks up 5.
    const qint64 id = digits.toLongLong(&ok);
    // More digits than any id can have are no id either.
    if (!ok) {
        Toast::showError(tr("Enter a valid ID number."));
        Q_EMIT jumpFailed();
        co_return;
    }
    Toast::show(tr("Finding id %1").arg(id));
    const std::optional<Post> post = co_await Methods::getSingleByID(id);
    if (!post) {
        Toast::showError(tr("Not found!"));
        Q_EMIT jumpFailed();
        co_return;
    }
    Toast::show(tr("Found id %1!").arg(id));
    Q_EMIT jumpFound();
    XRoute::instance()->openSingle(post);
}

void XUi::_pushSingleFromJumpId(const QString &text)
{
    if (m_jumping)
        return;
    m_jumping = true;
    detach(jumpOnce(text), QStringLiteral("jumping to the id ") + text);
}

QCoro::Task<void> XUi::jumpOnce(QString text)
{
    const auto done = qScopeGuard([this] { m_jumping = false; }); // also when the look-up fails
    co_await pushSingleFromJumpId(text);
}
