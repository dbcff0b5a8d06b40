#pragma once

#include "catalogue/post.h"
#include "components/html_blocks.h"
#include "components/read_aloud.h"

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the Qt Quick Tests take from C++ (the singleton TestSupport of the module VelmoraTest):
// the QML files of the module Velmora, preferences written the way the settings screen writes
// them, records made from plain values, which QML cannot make itself, and files in the test's
// home folder.
class TestSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Every QML file of the module Velmora as the URL it is loaded from ("qrc:/Velmora/…").
    Q_PROPERTY(QStringList moduleQmlFiles READ moduleQmlFiles CONSTANT)
public:
    using QObject::QObject;

    [[nodiscard]] static QStringList moduleQmlFiles();
    // Reading aloud through a fake engine with one Bengali voice (or none): what it was asked
    // to say, and the end of the utterance it is saying.
    Q_INVOKABLE static void useFakeSpeech(ReadAloud *readAloud, bool withVoice = true);
    // The same fake offering these Bengali voices ("bn_BD/<name>"), in this order.
    Q_INVOKABLE static void useFakeVoices(ReadAloud *readAloud, const QStringList &names);
    Q_INVOKABLE [[nodiscard]] static QStringList spokenTexts();
    Q_INVOKABLE [[nodiscard]] static bool speaking();
    Q_INVOKABLE static void finishSpeaking();
    // Writes a preference and waits until it is stored, before the theme provider rereads it.
    Q_INVOKABLE static void setBool(const QString &key, bool value);
    // A Post with the given fields (see changedPost); the others are empty.
    Q_INVOKABLE [[nodiscard]] static Post post(const QVariantMap &fields);
    // A copy of `base` with fields replaced: postTitle, postContent, thumbnailUrl,
    // originalContentLink and author (a map of displayName and userNicename).
    Q_INVOKABLE [[nodiscard]] static Post changedPost(const Post &base, const QVariantMap &changes);
    // `kind` counts in the order of HtmlBlock::Kind.
    Q_INVOKABLE [[nodiscard]] static HtmlBlock htmlBlock(int kind, const QString &text);

    // The home folder of the run, as a path.
    Q_INVOKABLE [[nodiscard]] static QString homePath();
    // Writes a UTF-8 file, making its folder; false when it cannot.
    Q_INVOKABLE static bool writeFile(const QString &path, const QString &text);
    // A file's text, or empty when there is none.
    Q_INVOKABLE [[nodiscard]] static QString readFile(const QString &path);
    Q_INVOKABLE static bool makeFolder(const QString &path);
    // The names of every entry of a folder, hidden ones too, sorted; empty when there is none.
    Q_INVOKABLE [[nodiscard]] static QStringList entriesOf(const QString &folder);
    // A PDF's text as pdftotext reads it, white space removed (its spacing is its own); null
    // when pdftotext (poppler-utils) is not installed.
    Q_INVOKABLE [[nodiscard]] static QVariant pdfText(const QString &path);
    Q_INVOKABLE [[nodiscard]] static QUrl fileUrl(const QString &path);
    // Types `text` into the window of `item`, one key event for each character, as a keyboard
    // layout of that script would (Qt Quick Test's keyClick takes ASCII only).
    Q_INVOKABLE static void typeText(QQuickItem *item, const QString &text);
    // Starts tools/api-server on the test fixture with these options and points the API base
    // URL at it; false when it does not start. stopApiServer() ends it and the pointing.
    Q_INVOKABLE static bool startApiServer(const QStringList &options);
    Q_INVOKABLE static void stopApiServer();
    // An item body's blocks, as the reader gets them (HtmlBlocks::split).
    Q_INVOKABLE [[nodiscard]] static QVariantList htmlBlocks(const QString &html);
};
