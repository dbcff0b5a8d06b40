#pragma once

#include "components/marks_model.h"
#include "storage/mark.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// State of the marks screen: every highlight and note grouped by item (MarksModel), and taking
// them along: all of them, or one item's, as Markdown or as the app's JSON, to a file or to the
// clipboard; and an import of JSON from a file or the clipboard, merged without doubles.
// Each outcome is told in a toast, in Bengali.
class PageMarksState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MarksModel *model READ model CONSTANT)
    Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)
public:
    enum class Format { Markdown, Json };
    Q_ENUM(Format)

    explicit PageMarksState(QObject *parent = nullptr);

    [[nodiscard]] MarksModel *model() { return &m_model; }
    [[nodiscard]] static QUrl documentsFolder();

    // The name a save suggests: all marks, or one item's (`postId`).
    Q_INVOKABLE [[nodiscard]] QString fileName(PageMarksState::Format format, qint64 postId = 0) const;

    // The marks taken along: every mark (items newest first, as the screen groups them), or one
    // item's; in text order within an item.
    [[nodiscard]] static QList<Mark> marksToExport(qint64 postId);
    [[nodiscard]] static QCoro::Task<QString> exportText(Format format, qint64 postId);

    // Puts the export on the clipboard; `exported` follows.
    Q_INVOKABLE void copy(PageMarksState::Format format, qint64 postId = 0);
    // Writes the export to a local file; `exported` follows once it is written.
    Q_INVOKABLE void save(PageMarksState::Format format, const QUrl &file, qint64 postId = 0);
    // Merges an export text; returns the message shown (how many were added, or why not).
    Q_INVOKABLE QString importText(const QString &text);
    Q_INVOKABLE QString importFromClipboard();
    Q_INVOKABLE QString importFromFile(const QUrl &file);

Q_SIGNALS:
    // An export reached the clipboard or its file.
    void exported(const QString &text);

private:
    QCoro::Task<void> copyAsync(Format format, qint64 postId);
    QCoro::Task<void> saveAsync(Format format, QUrl file, qint64 postId);

    MarksModel m_model;
};
