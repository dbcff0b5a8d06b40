#pragma once

#include "base/latest_request.h"
#include "base/typing_pause.h"
#include "catalogue/search_data.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// State of the search screen: the page of results on show, its title and the loading flag.
// A page is shown as soon as it is found; the loading flag stays on until its count follows.
// Only the answer to the latest request is shown, and a search superseded before it could
// start never runs. On desktop platforms a change of the term searches 200 ms after the last
// change; elsewhere only a submit searches.
class PageSearchState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SearchData searchData READ searchData NOTIFY searchDataChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The line above the results; empty before a search and after the term was cleared.
    Q_PROPERTY(QString resultTitle READ _resultTitle NOTIFY searchDataChanged)
    // Beside the page of titles found before the full answer: that the full answer follows.
    Q_PROPERTY(QString notice READ notice NOTIFY searchDataChanged)
    // Whether a change of the term searches by itself (after the typing delay); by default
    // on desktop platforms.
    Q_PROPERTY(bool searchWhileTyping READ searchWhileTyping WRITE setSearchWhileTyping NOTIFY searchWhileTypingChanged)
public:
    static constexpr int TYPING_DELAY_MS = TypingPause::DELAY_MS;

    explicit PageSearchState(QObject *parent = nullptr);

    [[nodiscard]] const SearchData &searchData() const { return m_searchData; }
    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString _resultTitle() const;
    [[nodiscard]] QString notice() const;
    [[nodiscard]] bool searchWhileTyping() const { return m_typing.isOn(); }
    void setSearchWhileTyping(bool on);
    [[nodiscard]] bool typingTimerActive() const { return m_typing.isWaiting(); }

    // Searches `text` (white space at either end dropped) for `page` and shows the answer,
    // unless a newer request came first. An empty text, or one of white space alone, clears
    // the results at once. The failure of the latest search passes on with
    // the results left as they were.
    QCoro::Task<void> _searchAsync(QString text, int page);
    // The same for the interface, which never waits; failures are printed.
    Q_INVOKABLE void _search(const QString &text, int page);
    // Every edit of the input: restarts the typing timer where searching while typing is on.
    Q_INVOKABLE void textEdited(const QString &text);
    // The input's submit: page 1 of the text at once, on every platform.
    Q_INVOKABLE void submitted(const QString &text);
    // A page of the pagination bar: that page of the term on show.
    Q_INVOKABLE void choosePage(int page);

Q_SIGNALS:
    void searchDataChanged();
    void titleChanged();
    void loadingChanged();
    void searchWhileTypingChanged();
    // A query has gone to the content database (superseded requests never get here).
    void searchStarted(const QString &text, int page);

private:
    void setLoading(bool on);
    void show(SearchData found, int page);
    void setTitle(const QString &title);

    SearchData m_searchData;
    QString m_title;
    bool m_loading = false;
    TypingPause m_typing;
    LatestLoad<SearchData> m_latest;
    // Counts the requests and clearings: a page shown before its count only for the latest.
    quint64 m_requests = 0;
};
