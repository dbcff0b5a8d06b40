pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// Saving the reader's item as a PDF the way a user does: Ctrl+P, the app's file chooser, a
// folder and a name typed there, and the file on disk.
Item {
    id: root
    width: 600
    height: 700

    MyHomePageState {
        id: archiveState
    }
    // The reader in a scope that gives the focus back after a popup, as the window's frame.
    Component {
        id: scopedPageComponent
        ModalScope {
            readonly property PageSingle page: scopedPage
            width: 600
            height: 700
            overlay: Overlay.overlay
            Accessible.role: Accessible.Pane
            PageSingle {
                id: scopedPage
                anchors.fill: parent
            }
        }
    }
    SignalSpy {
        id: toastSpy
        target: Toast
        signalName: "requested"
    }
    SignalSpy {
        id: errorSpy
        target: Toast
        signalName: "errorRequested"
    }

    TestCase {
        name: "ReaderPdf"
        when: windowShown

        // Plain words, which pdftotext reads back as they were written.
        readonly property string title: "Saved title আমরা"
        property int runs: 0
        // A fresh folder for each test, in the run's home.
        property string folder

        function openReader(): var {
            tryCompare(ThemeProvider, "isLoaded", true)
            archiveState._load(1, "post", true)
            tryVerify(() => !archiveState.loading && archiveState.archive.postType === "post", 10000)
            const post = TestSupport.changedPost(archiveState.archive.posts[0],
                                                 { postTitle: title, thumbnailUrl: "", postContent: "<p>opening words</p><p>আমরা সবাই</p>" })
            const scope = createTemporaryObject(scopedPageComponent, root)
            const page = scope.page
            page.fromStart = true
            page.post = post
            tryVerify(() => page.bodyItem !== null && page.bodyItem.count > 0 && page.bodyItem.bodyText.ready, 10000)
            page.bodyItem.forceActiveFocus()
            return page
        }
        // Ctrl+P, as in the reader: the chooser, open, its name field taking the keys.
        function askForPdf(page: var): var {
            keyClick(Qt.Key_P, Qt.ControlModifier)
            const chooser = findChild(page, "singlePdfDialog")
            verify(chooser !== null, "Ctrl+P made no chooser")
            tryCompare(chooser, "opened", true)
            tryVerify(() => nameField(chooser).activeFocus)
            return chooser
        }
        function tap(item) {
            verify(item)
            wait(30)
            mouseClick(item)
        }
        function nameField(chooser: var): var {
            return findChild(chooser.contentItem, "chooserName_field")
        }
        // Replaces the name field's text by typing, as a user would.
        function typeName(chooser: var, name: string) {
            const field = nameField(chooser)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            TestSupport.typeText(field, name)
            compare(field.text, name)
        }
        // Types the folder's path and Enter: the chooser opens that folder.
        function goTo(chooser: var, path: string) {
            typeName(chooser, path)
            keyClick(Qt.Key_Return)
            compare(findChild(chooser.contentItem, "chooserFolder").text, path)
            compare(chooser.fileName, "")
            verify(nameField(chooser).activeFocus, "the name field keeps the keys")
        }

        function init() {
            ReadingLog.clear()
            folder = TestSupport.homePath() + "/pdf-" + ++runs
            verify(TestSupport.makeFolder(folder))
            toastSpy.clear()
            errorSpy.clear()
        }

        // Ctrl+P opens the chooser, named, modal, with the item's file name in the Documents
        // folder (or home); a typed folder and name save the PDF there, ".pdf" added, and the
        // reader's body has the keys again.
        function test_ctrlPSavesThroughTheChooser() {
            const page = openReader()
            const chooser = askForPdf(page)
            compare(chooser.title, "PDF হিসেবে সংরক্ষণ করুন")
            compare(chooser.contentItem.parent.Accessible.name, "PDF হিসেবে সংরক্ষণ করুন")
            verify(chooser.modal)
            compare(chooser.fileName, "item-" + page.post.ID + ".pdf")
            compare(chooser.fileName, page.pageState.pdfFileName)
            compare(findChild(chooser.footer, "chooserAcceptText").text, "সেভ করুন")
            const shown = findChild(chooser.contentItem, "chooserFolder").text
            compare(shown, page.pageState.documentsFolder.toString().replace("file://", ""))
            verify(chooser.listing.isFolder(TestSupport.fileUrl(shown)), shown)

            goTo(chooser, folder)
            typeName(chooser, "saved")
            keyClick(Qt.Key_Return)
            tryCompare(chooser, "visible", false)
            tryCompare(toastSpy, "count", 1)
            compare(toastSpy.signalArguments[0][0], "Saved to saved.pdf")
            compare(errorSpy.count, 0)
            compare(TestSupport.entriesOf(folder), ["saved.pdf"])
            verify(TestSupport.readFile(folder + "/saved.pdf").startsWith("%PDF-"))
            tryVerify(() => page.bodyItem.activeFocus, 2000, "the body has the keys again")

            // Again with the button: the chooser is where the last file went, with the item's name.
            const again = askForPdf(page)
            compare(again, chooser)
            compare(findChild(chooser.contentItem, "chooserFolder").text, folder)
            compare(chooser.fileName, page.pageState.pdfFileName)
            tap(findChild(chooser.footer, "chooserAccept"))
            tryCompare(chooser, "visible", false)
            tryCompare(toastSpy, "count", 2)
            compare(toastSpy.signalArguments[1][0], "Saved to " + page.pageState.pdfFileName)
            compare(TestSupport.entriesOf(folder), [page.pageState.pdfFileName, "saved.pdf"])

            const text = TestSupport.pdfText(folder + "/saved.pdf")
            if (text === null)
                skip("pdftotext (poppler-utils) is not installed: the PDF's text is not read back")
            verify(text.includes("Savedtitleআমরা"), text)
            verify(text.includes("openingwords"), text)
        }

        // A name that is there already is replaced only once the user agrees.
        function test_anExistingFileIsReplacedOnlyOnYes() {
            const page = openReader()
            verify(TestSupport.writeFile(folder + "/old.pdf", "older"))
            const chooser = askForPdf(page)
            goTo(chooser, folder)
            typeName(chooser, "old.pdf")
            keyClick(Qt.Key_Return)
            const replace = findChild(chooser, "chooserReplace")
            tryCompare(replace, "opened", true)
            tap(findChild(replace.footer, "confirmNo"))
            tryCompare(replace, "visible", false)
            verify(chooser.visible)
            compare(TestSupport.readFile(folder + "/old.pdf"), "older")
            compare(toastSpy.count, 0)
            keyClick(Qt.Key_Return)
            tryCompare(replace, "opened", true)
            tap(findChild(replace.footer, "confirmYes"))
            tryCompare(chooser, "visible", false)
            tryCompare(toastSpy, "count", 1)
            compare(toastSpy.signalArguments[0][0], "Saved to old.pdf")
            verify(TestSupport.readFile(folder + "/old.pdf").startsWith("%PDF-"))
        }

        // A place that cannot take the file: the error says why, nothing claims it saved, no
        // file is left, and the reader goes on.
        function test_aPlaceThatCannotBeWrittenSaysWhy_data() {
            return [
                { tag: "missing folder", path: "gone/deeper/x.pdf", why: "No such file or directory" },
                { tag: "a file for a folder", path: "plain.txt/x.pdf", why: "Not a directory" }
            ]
        }
        function test_aPlaceThatCannotBeWrittenSaysWhy(data) {
            verify(TestSupport.writeFile(folder + "/plain.txt", "x"))
            const page = openReader()
            const chooser = askForPdf(page)
            typeName(chooser, folder + "/" + data.path)
            keyClick(Qt.Key_Return)
            tryCompare(chooser, "visible", false)
            tryCompare(errorSpy, "count", 1)
            compare(errorSpy.signalArguments[0][0], "Could not save the file: " + data.why)
            compare(toastSpy.count, 1)
            compare(TestSupport.entriesOf(folder), ["plain.txt"])
            compare(TestSupport.readFile(folder + "/plain.txt"), "x")
            tryVerify(() => page.bodyItem.activeFocus, 2000, "the body has the keys again")
            verify(askForPdf(page).opened)
        }

        // Escape closes the chooser and writes nothing.
        function test_escapeWritesNothing() {
            const page = openReader()
            const chooser = askForPdf(page)
            goTo(chooser, folder)
            typeName(chooser, "kept")
            keyClick(Qt.Key_Escape)
            tryCompare(chooser, "visible", false)
            wait(50)
            compare(TestSupport.entriesOf(folder), [])
            compare(toastSpy.count, 0)
            tryVerify(() => page.bodyItem.activeFocus, 2000, "the body has the keys again")
        }
    }
}
