pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// Every QML file of the module compiles, with all the types and imports it names.
TestCase {
    name: "Smoke"

    function test_everyFileCompiles() {
        verify(TestSupport.moduleQmlFiles.length > 0, "the runner lists the module's QML files")
        const broken = []
        for (const url of TestSupport.moduleQmlFiles) {
            const component = Qt.createComponent(url)
            if (component.status !== Component.Ready)
                broken.push(url + ": " + component.errorString())
        }
        compare(broken, [])
    }
}
