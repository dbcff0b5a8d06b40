/*
 * Loads the list of one post type under a filter and shows it in the model. Chips, typing, submit,
 * retry and the first start all end in _loadAsync(), which gives m_latest a step that queries and
 * a step that shows. The requested type and the filter change at once, the type on show only with
 * its list, so a chip and a filter edit in quick succession combine.
 */
#include "page/page_lists_state.h"

#include "base/detach.h"
#include "catalogue/methods.h"
#include "constants/os.h"
#include "constants/site.h"

#include <QPointer>
#include <QVariantMap>

PageListsState::PageListsState(QObject *parent)
    : QObject(parent), m_typing(OS::isDesktop(), [this](const QString &text) { _load(m_requestedType, text); }),
      m_latest(
          this, [this](bool on) { m_model.setLoading(on); }, [this](const QString &error) { setError(error); })
{
    // loading() reads the model's flag, which m_latest switches, so the model's signal serves as
    // this property's.
    connect(&m_model, &ListsModel::loadingChanged, this, &PageListsState::loadingChanged);
}

QVariantList PageListsState::chips()
{
    QVariantList chips;
    const auto config = Site::configs();
    if (!config)
        return chips;
    for (const QString &type : config->postTypesInListsPage)
        chips.append(
            QVariantMap{{QStringLiteral("postType"), type}, {QStringLiteral("name"), Site::postTypeName(type)}});
    return chips;
}

void PageListsState::setLoadWhileTyping(bool on)
{
    if (m_typing.setOn(on))
        Q_EMIT loadWhileTypingChanged();
}

QCoro::Task<void> PageListsState::_loadAsync(QString postType, QString filter)
{
    QPointer<PageListsState> self(this); // the screen may close while the list loads
    // Both arguments are copies: retry() passes m_requestedType and m_filter themselves, which are
    // assigned here.
    m_requestedType = postType;
    if (m_filter != filter) {
        m_filter = filter;
        Q_EMIT filterChanged();
    }
    // Without a co_await this lambda is an ordinary function; as a coroutine it would need its
    // captures to outlive the call.
    auto load = [self, postType, filter]() -> QCoro::Task<Content> {
        if (self)
            Q_EMIT self->loadStarted(postType, filter);
        return Methods::getContentForLists(postType, filter);
    };
    // Named, not made inside the co_await: GCC 12 destroys such temporaries twice.
    auto apply = [this, postType](Content content) {
        m_hasContent = true;
        // The model is filled before postTypeChanged(), so that its listeners find the new type's
        // list.
        m_model.setContent(content);
        if (m_postType != postType) {
            m_postType = postType;
            Q_EMIT postTypeChanged();
        }
    };
    co_await m_latest.run(std::move(load), std::move(apply));
}

void PageListsState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void PageListsState::retry() { _load(m_requestedType, m_filter); }

void PageListsState::_load(const QString &postType, const QString &filter)
{
    detach(_loadAsync(postType, filter), QStringLiteral("loading the list of ") + postType);
}

void PageListsState::start()
{
    // After a failed first load both tests pass, so another call tries again.
    if (!m_hasContent && !m_latest.isRunning())
        _load(QStringLiteral("post"), QString());
}

void PageListsState::chooseType(const QString &postType) { _load(postType, m_filter); }

void PageListsState::textEdited(const QString &text) { m_typing.edited(text); }

void PageListsState::submitted(const QString &text)
{
    if (!m_typing.isOn())
        _load(m_requestedType, text);
}
