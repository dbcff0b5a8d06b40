#pragma once

#include "base/qml_singleton.h"
#include "storage/reading_record.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What the reader remembers of the items opened on this machine, kept in memory for the
// interface and written to the reading file on that file's own thread. Places reached while
// scrolling are written together a few seconds later (or at once on leaving the item or
// quitting), so that scrolling never waits for the disk; the rest is written at once. A
// failed write is printed once and told once per run (StorageNotice), and the memory is
// kept: reading goes on, and the next write that succeeds stores it.
class ReadingLog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    // The unfinished item opened last, or 0 when every item opened was read to the end.
    Q_PROPERTY(qint64 lastUnfinishedId READ lastUnfinishedId NOTIFY historyChanged)
    Q_PROPERTY(int count READ count NOTIFY historyChanged)
public:
    enum class Mark { Unread, Started, Finished };
    Q_ENUM(Mark)

    // The longest a place waits in memory before it is written.
    static constexpr int flushDelayMs = 3000;

    [[nodiscard]] static ReadingLog *instance();
    // For QML: the shared log, loading from then on if nothing has asked for it yet.
    static ReadingLog *create(QQmlEngine *, QJSEngine *);
    // A fresh log (tests only); it loads when asked.
    [[nodiscard]] static ReadingLog *createForTesting(QObject *parent);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] qint64 lastUnfinishedId() const;
    [[nodiscard]] int count() const { return int(m_records.size()); }

    // Reads the reading file once; later calls wait for the same load. A file that cannot be
    // had leaves the log empty (the storage notice says why), and loaded all the same.
    QCoro::Task<void> load();
    // Starts the load unless it ran or runs.
    Q_INVOKABLE void start();

    // An invalid record for an item never opened.
    Q_INVOKABLE [[nodiscard]] ReadingRecord recordOf(qint64 postId) const;
    Q_INVOKABLE [[nodiscard]] ReadingLog::Mark markOf(qint64 postId) const;
    // Every record, the one opened last first.
    [[nodiscard]] QList<ReadingRecord> history() const;

    // The reader shows the item: it is opened now.
    Q_INVOKABLE void opened(qint64 postId);
    // The reader's place in the item; written within flushDelayMs. A negative progress is a
    // place whose progress could not be measured.
    Q_INVOKABLE void notePlace(qint64 postId, int block, double blockShare, double progress);
    // The end of the body has been on screen.
    Q_INVOKABLE void noteFinished(qint64 postId);
    // The reader leaves the item: its place is written now.
    Q_INVOKABLE void flush();
    Q_INVOKABLE void remove(qint64 postId);
    Q_INVOKABLE void clear();
    // Items the content no longer has (a synchronisation deleted them).
    void forget(const QList<qint64> &postIds);

    // Writes what waits, then resolves once every write handed in before has ended (tests).
    QCoro::Task<void> settle();
    // The clock of the records (tests only).
    void setClockForTesting(std::function<qint64()> clock);
    // A load or a write is running (tests wait for it before their files go).
    [[nodiscard]] bool isBusy() const { return m_inFlight > 0; }
    // Forgets everything in memory, so that the next load reads the file again (tests only).
    void resetForTesting();

    // What the user is told when a write fails: why, and the folder that needs room or rights.
    [[nodiscard]] static QString readingNotSavedMsg(const QString &reason, const QString &folder);

Q_SIGNALS:
    void loadedChanged();
    // An item was opened, removed or finished, or the log was cleared.
    void historyChanged();
    // One item's mark or place changed (every item's, after clear() and load()).
    void recordChanged(qint64 postId);

private:
    explicit ReadingLog(QObject *parent = nullptr);
    [[nodiscard]] qint64 now();
    void changeHistory(qint64 postId);
    void write(QList<ReadingRecord> records, QList<qint64> removed, bool removeAll);
    QCoro::Task<void> writeAsync(QList<ReadingRecord> records, QList<qint64> removed, bool removeAll);
    QCoro::Task<void> loadOnce();
    QCoro::Task<void> tellWriteFailure(QString reason);

    QHash<qint64, ReadingRecord> m_records;
    QSet<qint64> m_pending; // places not written yet
    QTimer m_flushTimer;
    std::function<qint64()> m_clock;
    qint64 m_lastStamp = 0;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_writeFailed = false;
    bool m_toldWriteFailure = false;
    int m_inFlight = 0; // loads and writes running
};
