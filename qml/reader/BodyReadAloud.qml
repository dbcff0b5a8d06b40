pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Reading the item aloud in the reader's body: the sentence reached is the reading place, the
// sentence read is kept in view, and what the engine has to say is shown.
ReadAloud {
    id: root

    // The body (a ReaderBody; untyped, as the body names itself by its base type).
    required property var view
    required property BodyControls controls

    onReachedPositionChanged: {
        if (root.view.recordedId === 0 || root.reachedPosition < 0 || !root.active)
            return
        const block = root.body.blockAt(root.reachedPosition)
        if (block >= 0)
            ReadingLog.notePlace(root.view.recordedId, block, 0, root.view.progress())
    }
    onMessageChanged: if (root.message !== "") Toast.show(root.message)
    onSentenceChanged: {
        const block = root.sentenceBlock
        if (block >= 0)
            root.controls.showRange(block, root.sentenceIn(block).start)
    }
}
