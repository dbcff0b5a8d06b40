#pragma once

#include "base/qml_singleton.h"
#include "storage/mark.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The reader's highlights and notes, kept in memory for the interface and written to the
// marks file on that file's own thread. Every change is handed to the file at once, one
// transaction each, so that a process killed right after it loses nothing. A write that
// fails (a full disk) keeps what it carried in memory, tells the user once, and is tried
// again a little later and with every later change, until it succeeds.
//
// Marks outlive their items: a synchronisation that deletes an item leaves its marks.
class MarkStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(int count READ count NOTIFY marksChanged)
    // Changes that have not reached the file yet (after a failed write).
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY unsavedChanged)
public:
    // How long a failed write waits before it is tried again by itself.
    static constexpr int retryDelayMs = 5000;
    // Told once per run when a change cannot be written.
    static inline const QString unsavedNotice
        = QStringLiteral("হাইলাইট ও নোট সংরক্ষণ করা যাচ্ছে না (ডিস্কে জায়গা নেই বা লেখা যাচ্ছে না)। যা করেছেন তা হারায়নি: "
                         "লেখা গেলেই সংরক্ষিত হবে।");

    [[nodiscard]] static MarkStore *instance();
    // For QML: the shared store, loading from then on if nothing has asked for it yet.
    static MarkStore *create(QQmlEngine *, QJSEngine *);
    // A fresh store (tests only); it loads when asked.
    [[nodiscard]] static MarkStore *createForTesting(QObject *parent);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] int count() const { return int(m_marks.size()); }
    [[nodiscard]] bool unsaved() const { return m_unsaved; }

    // Reads the marks file once, in one query; later calls wait for the same load. A file that
    // cannot be had leaves the store empty (the storage notice says why), and loaded all the same.
    QCoro::Task<void> load();
    Q_INVOKABLE void start();

    // An invalid mark for an id the store does not hold.
    Q_INVOKABLE [[nodiscard]] Mark mark(qint64 id) const { return m_marks.value(id); }
    // The marks of one item in text order.
    [[nodiscard]] QList<Mark> marksOf(qint64 postId) const;
    Q_INVOKABLE [[nodiscard]] int countOf(qint64 postId) const;
    // Every mark, in no order.
    [[nodiscard]] QList<Mark> all() const { return m_marks.values(); }

    // Stores a new mark made from `mark`'s item, anchor, colour and note; its id and times are
    // given here. Returns the id.
    qint64 add(Mark mark);
    Q_INVOKABLE bool setColour(qint64 id, MarkColour::Colour colour);
    Q_INVOKABLE bool setNote(qint64 id, const QString &note);
    // Marks found again at new places in a changed body (or lost): their anchors are
    // written, their changed times kept, for they are not the user's changes.
    void place(const QList<Mark> &placed);
    Q_INVOKABLE void remove(qint64 id);
    // "Clear highlights and notes": every mark goes (the screen asks first).
    Q_INVOKABLE void clear();
    // Adds every mark of `incoming` whose passage the store does not hold yet (Mark::samePassage),
    // with a new id and its own times; returns how many were added.
    int merge(const QList<Mark> &incoming);

    // Resolves once every write handed in before has ended (tests, the writer child).
    QCoro::Task<void> settle();
    void setClockForTesting(std::function<qint64()> clock);
    // Forgets everything in memory, so that the next load reads the file again (tests only).
    void resetForTesting();

Q_SIGNALS:
    void loadedChanged();
    // The marks of one item changed; 0 after a load, a clear or a merge.
    void marksChanged(qint64 postId);
    void unsavedChanged();

private:
    explicit MarkStore(QObject *parent = nullptr);
    [[nodiscard]] qint64 now();
    void insert(const Mark &mark);
    void changed(qint64 id);
    void write();
    QCoro::Task<void> writeAsync(QList<Mark> marks, QList<qint64> removed, bool removeAll);
    QCoro::Task<void> loadOnce();
    void setUnsaved(bool unsaved);

    QHash<qint64, Mark> m_marks;
    QHash<qint64, QList<qint64>> m_byPost; // ids of each item's marks
    // What the file does not have yet: handed to the next write.
    QSet<qint64> m_dirty;
    QSet<qint64> m_removed;
    bool m_removeAll = false;
    QTimer m_retry;
    std::function<qint64()> m_clock;
    qint64 m_lastStamp = 0;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_unsaved = false;
    int m_inFlight = 0;
};
