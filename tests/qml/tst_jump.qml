pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora

// The jump-to-id dialog: the id box keeps digits only, and Go or the keyboard's submit looks
// the id up with a toast for each step.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: modalComponent
        JumpModal {}
    }
    Component {
        id: toastComponent
        // As the window places it: in the overlay layer.
        ToastOverlay {
            parent: root.Overlay.overlay
            anchors.fill: parent
        }
    }
    Component {
        id: pageJumpComponent
        PageJumpDialog {
            currentPage: 1
            maxPage: 202
        }
    }
    MyHomePageState {
        id: posts
    }
    SignalSpy {
        id: toastSpy
        target: Toast
        signalName: "requested"
    }
    SignalSpy {
        id: navigateSpy
        target: XRoute
        signalName: "navigate"
    }

    TestCase {
        name: "JumpModal"
        when: windowShown

        function openModal() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const modal = createTemporaryObject(modalComponent, root)
            modal.open()
            tryCompare(modal, "opened", true)
            tryVerify(() => modal.input.field.activeFocus)
            toastSpy.clear()
            navigateSpy.clear()
            return modal
        }

        function type(text: string) {
            for (const c of text)
                keyClick(c)
        }

        function toasts() {
            return toastSpy.signalArguments.map(args => args[0])
        }

        // An id that the fixture holds.
        function existingId() {
            posts._load(1, "post", true)
            tryVerify(() => !posts.loading && posts.archive.postType === "post", 10000)
            return posts.archive.posts[0].ID
        }

        function test_digitFilter_data() {
            return [
                { tag: "letter after digits", typed: "12a", kept: "12" },
                { tag: "letters between digits", typed: "7x8", kept: "78" },
                { tag: "letters only", typed: "ab", kept: "" },
            ]
        }

        function test_digitFilter(data) {
            const modal = openModal()
            type(data.typed)
            compare(modal.input.text, data.kept)
        }

        function test_go_data() {
            return [
                { tag: "empty box", typed: "", found: false },
                { tag: "unknown id", typed: "987654321", found: false },
                { tag: "existing id", typed: null, found: true },
            ]
        }

        function test_go(data) {
            const typed = data.typed === null ? String(existingId()) : data.typed
            const modal = openModal()
            type(typed)
            mouseClick(findChild(modal.contentItem, "jumpGo"))

            if (typed === "") {
                tryCompare(toastSpy, "count", 1)
                compare(toasts(), ["Enter a valid ID number."])
            } else if (!data.found) {
                tryCompare(toastSpy, "count", 2)
                compare(toasts(), ["Finding id " + typed, "Not found!"])
            } else {
                tryCompare(toastSpy, "count", 2)
                compare(toasts(), ["Finding id " + typed, "Found id " + typed + "!"])
                tryCompare(navigateSpy, "count", 1)
                compare(navigateSpy.signalArguments[0][0], "/single")
                compare(String(navigateSpy.signalArguments[0][1].post.ID), typed)
            }
            tryCompare(modal, "opened", !data.found)
        }

        // A failed look-up, by Enter or Go, leaves the box focused with its text selected, so
        // the next digit typed replaces it.
        function test_failedJumpKeepsFocus_data() {
            return [
                { tag: "Enter, unknown id", typed: "12", go: false, toasts: ["Finding id 12", "Not found!"] },
                { tag: "Go, unknown id", typed: "987654321", go: true, toasts: ["Finding id 987654321", "Not found!"] },
                { tag: "Enter, empty box", typed: "", go: false, toasts: ["Enter a valid ID number."] },
            ]
        }

        function test_failedJumpKeepsFocus(data) {
            const modal = openModal()
            type(data.typed)
            if (data.go)
                mouseClick(findChild(modal.contentItem, "jumpGo"))
            else
                keyClick(Qt.Key_Return)
            tryCompare(toastSpy, "count", data.toasts.length)
            compare(toasts(), data.toasts)
            tryVerify(() => modal.input.field.activeFocus, 3000, "the box has the focus again")
            compare(modal.input.field.selectedText, data.typed)
            verify(modal.opened)
            type("7")
            compare(modal.input.text, "7")
        }

        function test_reopenStartsEmpty() {
            const modal = openModal()
            type("42")
            modal.close()
            tryCompare(modal, "visible", false)
            modal.open()
            tryCompare(modal, "opened", true)
            compare(modal.input.text, "")
        }
    
        // A toast shown while the dialog is open is drawn above its dimming, in its own green.
        function test_toastAboveTheDialog() {
            const toast = createTemporaryObject(toastComponent, root)
            openModal()
            Toast.show("Finding id 1", 2000)
            const bubble = findChild(toast, "toast")
            tryCompare(bubble, "opacity", 1)
            waitForRendering(root)
            const image = grabImage(root.Window.contentItem)
            const at = bubble.mapToItem(root.Window.contentItem, bubble.width / 2, 3)
            verify(Qt.colorEqual(image.pixel(Math.round(at.x), Math.round(at.y)), "#33af7f"),
                   "the toast's colour is " + image.pixel(Math.round(at.x), Math.round(at.y)))
        }

        // An error carries a warning sign, is read out as an error and stays longer than the
        // default; the next plain toast has no sign.
        function test_errorToastCarriesASign() {
            const toast = createTemporaryObject(toastComponent, root)
            const bubble = findChild(toast, "toast")
            const icon = findChild(toast, "toastErrorIcon")
            const text = findChild(toast, "toastText")
            Toast.showError("Not found!")
            tryCompare(text, "text", "Not found!")
            tryCompare(icon, "visible", true)
            compare(bubble.Accessible.name, "Error: Not found!")
            verify(toast.durationMs > 2000, "errors stay longer than the default")
            Toast.show("Found id 1!", 2000)
            tryCompare(text, "text", "Found id 1!")
            verify(!icon.visible)
            compare(bubble.Accessible.name, "Found id 1!")
            compare(toast.durationMs, 2000)
        }
    }

    // The page-jump dialog takes a typed page: Enter goes there when it is a page of the
    // archive; anything else is refused at the box, which keeps the focus and the text.
    TestCase {
        name: "PageJumpDialog"
        when: windowShown

        SignalSpy {
            id: pickedSpy
            signalName: "picked"
        }

        function test_typedPage_data() {
            return [
                { tag: "a page", typed: "7", page: 7 },
                { tag: "the last page", typed: "202", page: 202 },
                { tag: "Bengali digits", typed: "২০১", page: 201 },
                { tag: "zero", typed: "0", page: -1 },
                { tag: "past the last", typed: "203", page: -1 },
                { tag: "huge", typed: "99999999999999", page: -1 },
                { tag: "not a number", typed: "7a", page: -1 },
                { tag: "empty", typed: "", page: -1 },
            ]
        }

        function test_typedPage(data) {
            tryCompare(ThemeProvider, "isLoaded", true)
            const dialog = createTemporaryObject(pageJumpComponent, root)
            pickedSpy.target = dialog
            pickedSpy.clear()
            dialog.open()
            tryCompare(dialog, "opened", true)
            tryVerify(() => dialog.input.field.activeFocus, 3000, "the box takes the focus on opening")
            // Key clicks carry Latin letters only; Bengali digits come as an input method's text.
            if (/^[\x20-\x7e]*$/.test(data.typed)) {
                for (const c of data.typed)
                    keyClick(c)
            } else {
                dialog.input.text = data.typed
            }
            keyClick(Qt.Key_Return)
            if (data.page > 0) {
                compare(pickedSpy.count, 1)
                compare(pickedSpy.signalArguments[0][0], data.page)
                compare(dialog.input.errorText, "")
                return
            }
            compare(pickedSpy.count, 0)
            compare(dialog.input.errorText, "১ থেকে ২০২ পর্যন্ত একটি পৃষ্ঠা নম্বর লিখুন।")
            verify(dialog.input.field.activeFocus)
            compare(dialog.input.field.selectedText, data.typed)
            keyClick("5")
            compare(dialog.input.errorText, "", "an edit clears the message")
            keyClick(Qt.Key_Return)
            compare(pickedSpy.signalArguments[0][0], 5)
        }
    }
}
