pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora

// The shared text input and the confirmation dialog.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: inputComponent
        InputBox1 {
            width: 300
        }
    }
    Component {
        id: dialogComponent
        DialogConfirm {
            title: "t"
            message: "m"
        }
    }

    TestCase {
        name: "Inputs"
        when: windowShown

        function init() {
            tryCompare(ThemeProvider, "isLoaded", true)
        }

        function test_label_data() {
            return [
                { tag: "placeholder only", label: "", placeholder: "165", shownLabel: "165" },
                { tag: "label and placeholder", label: "Name", placeholder: "165", shownLabel: "Name" },
            ]
        }

        function test_label(data) {
            const box = createTemporaryObject(inputComponent, root, { label: data.label, placeholder: data.placeholder })
            compare(box.labelText, data.shownLabel)
            compare(box.field.placeholderText, "", "no hint before the field has focus")
            box.field.forceActiveFocus()
            verify(box.floating)
            compare(findChild(box, "inputLabel").text, data.shownLabel)
            compare(box.field.placeholderText, data.placeholder)
        }

        function test_disabledShowsTextAndTakesNoTyping() {
            const box = createTemporaryObject(inputComponent, root, { enabled: false, text: "kept" })
            compare(box.text, "kept")
            compare(box.field.color, ThemeProvider.col.border)
            mouseClick(box.field)
            keyClick("x")
            compare(box.text, "kept")
            verify(!box.field.activeFocus)
        }

        function test_submitLetsGoOfFocus() {
            const box = createTemporaryObject(inputComponent, root)
            const spy = createTemporaryObject(spyComponent, root, { target: box, signalName: "submitted" })
            box.field.forceActiveFocus()
            keyClick("7")
            keyClick(Qt.Key_Return)
            verify(!box.field.activeFocus)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "7")
        }

        function test_confirmWithoutYesActionOnlyCloses_data() {
            return [{ tag: "yes", button: "confirmYes" }, { tag: "no", button: "confirmNo" }]
        }

        function test_confirmWithoutYesActionOnlyCloses(data) {
            const dialog = createTemporaryObject(dialogComponent, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, data.button))
            tryCompare(dialog, "visible", false)
        }

        function test_confirmYesRunsAction() {
            let ran = 0
            const dialog = createTemporaryObject(dialogComponent, root, { closesOnYes: false })
            dialog.yes.connect(() => ++ran)
            dialog.open()
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "confirmYes"))
            compare(ran, 1)
            verify(dialog.opened, "closing is the action's task")
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
