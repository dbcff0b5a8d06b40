/*
 * Turns the text typed for an item id into a number, looks the item up and opens it, with a toast
 * at each stage.
 */
#include "helper/x_ui.h"

#include "helper/detach.h"
#include "helper/methods_db.h"
#include "helper/qml_singleton.h"
#include "helper/router.h"
#include "helper/toast.h"

XUi *XUi::instance()
{
    static XUi *ui = QmlSingleton::onAppThread(new XUi);
    return ui;
}

XUi *XUi::create(QQmlEngine *, QJSEngine *) { return QmlSingleton::forQml(instance()); }

QString XUi::digitsOnly(const QString &text)
{
    // Only ASCII digits pass, so "a1-2" becomes "12", a minus sign is lost and digits of other
    // scripts are dropped.
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QCoro::Task<void> XUi::pushSingleFromJumpId(QString text)
{
    const QString digits = digitsOnly(text);
    bool ok = false;
    // The conversion also fails for an empty string, so a text without digits ends in the same
    // toast.
    const qint64 id = digits.toLongLong(&ok);
    // More digits than any id can have are no id either.
    if (!ok) {
        Toast::show(QStringLiteral("Enter a valid ID number."));
        co_return;
    }
    Toast::show(QStringLiteral("Finding id ") + QString::number(id));
    const std::optional<Post> post = co_await Methods::getSingleByID(id);
    if (!post) {
        Toast::show(QStringLiteral("Not found!"));
        co_return;
    }
    Toast::show(QStringLiteral("Found id ") + QString::number(id) + u'!');
    // The signal goes out before the item opens, so directly connected handlers have finished by
    // then.
    Q_EMIT jumpFound();
    XRoute::instance()->openSingle(post);
}

void XUi::_pushSingleFromJumpId(const QString &text)
{
    detach(pushSingleFromJumpId(text), QStringLiteral("jumping to the id ") + text);
}
