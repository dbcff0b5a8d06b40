pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// Highlights and notes in the reader's body, and reading the body aloud with a fake engine.
Item {
    id: root
    width: 600
    height: 700

    MyHomePageState {
        id: archiveState
    }
    Component {
        id: pageComponent
        PageSingle {
            width: 600
            height: 700
        }
    }

    TestCase {
        name: "ReaderMarks"
        when: windowShown

        // Three blocks: a paragraph, a quote, a paragraph.
        readonly property string twoBlocks: "<p>আমি বাংলায় গান গাই।</p><blockquote><p>উদ্ধৃত কথা।</p></blockquote>"
                                            + "<p>আমার ভালোবাসা। শেষ কথা।</p>"

        function openBody(content: string): var {
            tryCompare(ThemeProvider, "isLoaded", true)
            tryCompare(MarkStore, "loaded", true, 10000)
            archiveState._load(1, "post", true)
            tryVerify(() => !archiveState.loading && archiveState.archive.postType === "post", 10000)
            const post = TestSupport.changedPost(archiveState.archive.posts[0], { postContent: content })
            const page = createTemporaryObject(pageComponent, root, { post: post, fromStart: true })
            tryVerify(() => page.bodyItem !== null && page.bodyItem.count > 0 && page.bodyItem.bodyText.ready, 10000)
            return page
        }
        function textOf(body: var, block: int): var {
            body.positionViewAtIndex(block, ListView.Contain)
            tryVerify(() => body.itemAtIndex(block) !== null)
            return body.itemAtIndex(block).block.textItem
        }
        function pointIn(edit: var, offset: int): point {
            const r = edit.positionToRectangle(offset)
            return edit.mapToItem(root, r.x + 2, r.y + r.height / 2)
        }
        // The rectangles a block draws for the ranges of marks of that name.
        function drawn(edit: var, name: string): var {
            const out = []
            const walk = (item) => {
                if (item.objectName === name)
                    out.push(item)
                const children = item.children ?? []
                for (let i = 0; i < children.length; ++i)
                    walk(children[i])
            }
            walk(edit)
            return out
        }

        function init() {
            ReadingLog.clear()
            if (MarkStore.loaded)
                MarkStore.clear()
        }

        // Each way to highlight a selection: the menu in each colour, and H in the colour
        // chosen last.
        function test_highlightFromTheMenuAndTheKey_data() {
            return [
                { tag: "yellow", entry: "bodyMenuHighlight0", colour: MarkColour.Yellow },
                { tag: "green", entry: "bodyMenuHighlight1", colour: MarkColour.Green },
                { tag: "blue", entry: "bodyMenuHighlight2", colour: MarkColour.Blue },
                { tag: "pink", entry: "bodyMenuHighlight3", colour: MarkColour.Pink }
            ]
        }
        function test_highlightFromTheMenuAndTheKey(data) {
            const page = openBody(twoBlocks)
            const body = page.bodyItem
            const first = textOf(body, 0)
            body.bodyText.select(4, 11)
            const word = pointIn(first, 6)
            mouseClick(root, word.x, word.y, Qt.RightButton)
            let menu = null
            tryVerify(() => (menu = findChild(body, "bodyMenu")) !== null && menu.opened)
            const entry = findChild(menu.contentItem, data.entry)
            verify(entry.visible)
            verify(entry.text.indexOf(MarkText.colourName(data.colour)) >= 0, entry.text)
            entry.triggered()
            menu.close()
            tryVerify(() => findChild(body, "bodyMenu") === null)
            tryCompare(body.itemMarks, "count", 1)
            const mark = body.itemMarks.marksIn(0)[0]
            compare(mark.colour, data.colour)
            compare([mark.start, mark.end], [4, 11])
            verify(!body.bodyText.hasSelection)
            // Drawn under the text: the wash in the palette's colour for that mark.
            tryVerify(() => drawn(first, "highlightMark").length === 1)
            const wash = drawn(first, "highlightMark")[0]
            tryVerify(() => wash.rects.length === 1)
            compare(wash.fill, ThemeProvider.col.markFill(data.colour))
            // H highlights the next selection in the same colour.
            body.bodyText.select(body.bodyText.position(1, 0), body.bodyText.position(1, 4))
            body.forceActiveFocus()
            keyClick(Qt.Key_H)
            tryCompare(body.itemMarks, "count", 2)
            compare(body.itemMarks.marksIn(1)[0].colour, data.colour)
            tryVerify(() => drawn(textOf(body, 1), "highlightMark").length === 1)
        }

        // A note from the selection (N): a dialog whose text is stored as it is typed.
        function test_noteIsStoredAsTyped() {
            const page = openBody(twoBlocks)
            const body = page.bodyItem
            textOf(body, 0)
            body.bodyText.select(0, 3)
            body.forceActiveFocus()
            keyClick(Qt.Key_N)
            const dialog = body.controls.noteDialog
            tryCompare(dialog, "opened", true)
            tryVerify(() => dialog.editor.activeFocus)
            TestSupport.typeText(dialog.editor, "মনে রাখো  ")
            const id = body.itemMarks.marksIn(0)[0].id
            tryVerify(() => MarkStore.mark(id).note === "মনে রাখো  ")
            verify(body.itemMarks.marksIn(0)[0].hasNote)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }

        // A click on a highlight offers its menu: another colour, copy, remove.
        function test_clickOnAHighlightOffersItsMenu() {
            const page = openBody(twoBlocks)
            const body = page.bodyItem
            const first = textOf(body, 0)
            body.bodyText.select(4, 11)
            body.controls.highlight(MarkColour.Yellow)
            tryCompare(body.itemMarks, "count", 1)
            const id = body.itemMarks.marksIn(0)[0].id
            const inside = pointIn(first, 6)
            mouseClick(root, inside.x, inside.y)
            let menu = null
            tryVerify(() => (menu = findChild(body, "markMenu")) !== null && menu.opened)
            findChild(menu.contentItem, "markMenuColour2").triggered()
            tryVerify(() => MarkStore.mark(id).colour === MarkColour.Blue)
            menu.close()
            tryVerify(() => findChild(body, "markMenu") === null)
            mouseClick(root, inside.x, inside.y, Qt.RightButton)
            tryVerify(() => (menu = findChild(body, "markMenu")) !== null && menu.opened)
            findChild(menu.contentItem, "markMenuRemove").triggered()
            tryCompare(body.itemMarks, "count", 0)
            tryVerify(() => drawn(first, "highlightMark").length === 0)
        }

        // Reading aloud: from the block at the top of the view (or the selection), the
        // sentence drawn in the body and moving on, pause and resume, Escape and leaving stop.
        function openReading(): var {
            const page = openBody(twoBlocks)
            TestSupport.useFakeSpeech(page.bodyItem.readAloud)
            return page
        }
        function test_readsFromTheTopBlockAndTheMarkMoves() {
            const page = openReading()
            const body = page.bodyItem
            const first = textOf(body, 0)
            body.forceActiveFocus()
            keyClick(Qt.Key_S, Qt.ControlModifier | Qt.ShiftModifier)
            tryCompare(body.readAloud, "state", ReadAloud.Playing)
            compare(TestSupport.spokenTexts()[0], "আমি বাংলায় গান গাই।")
            tryVerify(() => findChild(page, "readAloudBar").visible)
            tryVerify(() => drawn(first, "sentenceMark").length === 1 && drawn(first, "sentenceMark")[0].rects.length > 0)
            TestSupport.finishSpeaking()
            tryCompare(body.readAloud, "sentenceBlock", 1)
            compare(TestSupport.spokenTexts()[1], "উদ্ধৃত কথা।")
            tryVerify(() => drawn(first, "sentenceMark").every(mark => mark.rects.length === 0))
            tryVerify(() => drawn(textOf(body, 1), "sentenceMark")[0]?.rects.length > 0)
            // The sentence reached is the reading place.
            tryCompare(ReadingLog.recordOf(page.post.ID), "block", 1)
            // Pause, resume (the sentence again from its start), stop.
            findChild(page, "readAloudPause").clicked()
            compare(body.readAloud.state, ReadAloud.Paused)
            verify(!TestSupport.speaking())
            findChild(page, "readAloudPause").clicked()
            compare(body.readAloud.state, ReadAloud.Playing)
            compare(TestSupport.spokenTexts()[2], "উদ্ধৃত কথা।")
            findChild(page, "readAloudStop").clicked()
            compare(body.readAloud.state, ReadAloud.Stopped)
            tryVerify(() => !findChild(page, "readAloudBar").visible)
        }
        function test_readsFromTheSelection() {
            const page = openReading()
            const body = page.bodyItem
            textOf(body, 2)
            body.bodyText.select(body.bodyText.position(2, 17), body.bodyText.position(2, 20))
            findChild(page, "singleReadAloud").clicked()
            tryCompare(body.readAloud, "state", ReadAloud.Playing)
            compare(TestSupport.spokenTexts()[0], "শেষ কথা।")
        }
        function test_escapeAndLeavingStop_data() {
            return [{ tag: "escape" }, { tag: "leaving" }]
        }
        function test_escapeAndLeavingStop(data) {
            const page = openReading()
            const body = page.bodyItem
            body.forceActiveFocus()
            page.readAloud()
            tryCompare(body.readAloud, "state", ReadAloud.Playing)
            if (data.tag === "escape") {
                keyClick(Qt.Key_Escape)
            } else {
                page.visible = false
                page.destroy()
                tryVerify(() => !TestSupport.speaking())
                return
            }
            compare(body.readAloud.state, ReadAloud.Stopped)
            verify(!TestSupport.speaking())
        }
        // Without a Bengali voice the message says what to install and nothing starts.
        function test_noVoiceShowsTheMessage() {
            const page = openBody(twoBlocks)
            const body = page.bodyItem
            TestSupport.useFakeSpeech(body.readAloud, false)
            page.readAloud()
            tryVerify(() => body.readAloud.message !== "")
            compare(body.readAloud.state, ReadAloud.Stopped)
            compare(TestSupport.spokenTexts().length, 0)
        }
    }
}
