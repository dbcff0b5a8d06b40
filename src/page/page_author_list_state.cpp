/*
 * Feeds the writers' list from a text filter, either while the user types or on submit. Every load
 * passes through one LatestLoad object, which gets callbacks for the loading flag, the error and
 * the result. The filter is remembered so that a retry repeats it.
 */
#include "page/page_author_list_state.h"

#include "base/detach.h"
#include "catalogue/methods.h"
#include "constants/os.h"

#include <QPointer>

PageAuthorListState::PageAuthorListState(QObject *parent)
    : QObject(parent), m_typing(OS::isDesktop(), [this](const QString &text) { getAuthors(text); }),
      m_latest(
          this, [this](bool on) { m_model.setLoading(on); }, [this](const QString &error) { setError(error); })
{
    // loading() reads the model's flag, so the model's signal is passed on as this object's own.
    connect(&m_model, &AuthorsModel::loadingChanged, this, &PageAuthorListState::loadingChanged);
}

void PageAuthorListState::setLoadWhileTyping(bool on)
{
    if (m_typing.setOn(on))
        Q_EMIT loadWhileTypingChanged();
}

QList<Author> PageAuthorListState::shown(QList<Author> authors)
{
    authors.removeIf([](const Author &a) { return a.isUnknown(); });
    return authors;
}

QCoro::Task<void> PageAuthorListState::getAuthorsAsync(QString filter)
{
    QPointer<PageAuthorListState> self(this); // the screen may close while the writers load
    m_filter = filter;
    auto load = [self, filter]() -> QCoro::Task<QList<Author>> {
        // The lambda is no coroutine itself: the signal goes out as soon as it is called, before
        // the query is made.
        if (self)
            Q_EMIT self->loadStarted(filter);
        return Methods::getAuthors(filter);
    };
    // Named, not made inside the co_await: GCC 12 destroys such temporaries twice.
    auto apply = [this](QList<Author> authors) { m_model.setAuthors(shown(std::move(authors))); };
    co_await m_latest.run(std::move(load), std::move(apply));
}

void PageAuthorListState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void PageAuthorListState::retry() { getAuthors(m_filter); }

void PageAuthorListState::getAuthors(const QString &filter)
{
    detach(getAuthorsAsync(filter), QStringLiteral("loading the writers"));
}

void PageAuthorListState::textEdited(const QString &text) { m_typing.edited(text); }

void PageAuthorListState::submitted(const QString &text)
{
    // With loading while typing on, textEdited() has already passed the same text on.
    if (!m_typing.isOn())
        getAuthors(text);
}
