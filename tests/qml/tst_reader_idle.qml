pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Velmora
import VelmoraTest

// A reader left alone draws nothing: once a long body is scrolled to its end and settled, no
// frame follows.
Item {
    id: root
    width: 600
    height: 900

    Component {
        id: pageComponent
        PageSingle {
            width: 600
            height: 900
        }
    }

    TestCase {
        name: "ReaderIdle"
        when: windowShown

        function longBody(): string {
            let paragraphs = []
            for (let i = 0; i < 600; ++i)
                paragraphs.push("<p>অনুচ্ছেদ " + i + ": আমরা সবাই মিলে একটি লম্বা বাক্য লিখি, আর তা পড়ি।</p>"
                                + (i % 3 === 0 ? "<p>ছোট।</p>" : ""))
            return paragraphs.join("")
        }

        function test_noFramesOnceScrolledToTheEnd() {
            tryCompare(ThemeProvider, "isLoaded", true)
            const post = TestSupport.post({ postTitle: "দীর্ঘ", postContent: longBody() })
            const page = createTemporaryObject(pageComponent, root, { post: post })
            verify(page)
            tryCompare(page.pageState, "bodyReady", true)
            const list = findChild(page, "singleFlick")
            verify(list)
            // A screen at a time, as Page Down goes, until the end.
            for (let step = 0; step < 2000 && !list.atYEnd; ++step) {
                list.contentY += list.height * 0.9
                wait(0)
            }
            verify(list.atYEnd)
            wait(1500) // the scroll bar fades out
            let frames = 0
            const count = () => { ++frames }
            root.Window.window.frameSwapped.connect(count)
            wait(1000)
            root.Window.window.frameSwapped.disconnect(count)
            compare(frames, 0)
        }
    }
}
