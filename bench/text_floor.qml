import QtQuick
import QtQuick.Controls

// The floor of the start-up benchmark: only the texts of a first archive page (app bar, count
// line, nine cards with title, image placeholder, writer, excerpt, date, reading time and id,
// footer) in the reader's default font and sizes, with no data, network or controls behind them.
ApplicationWindow {
    id: window

    readonly property var posts: [
        { title: "জীবনের কলম কখনো জ্ঞান কৃষকের প্রশ্ন", excerpt: "এখনও সংগ্রাম হয়তো বাবা, ফেরে। যেন সেই ঈমানের দৃঢ়, সমাজ ভবিষ্যৎ, পাহাড়ের রমজান ছিল! স্বপ্নের তখন চেনা কৃষক গ্রামের ভবিষ্যৎ অতিথি গভীর উজ্জ্বল জরুরি তবে প্রহর আছে। তবে এই উত্তর সুন্দর সততা..." },
        { title: "স্বপ্নের সাদা কঠিন সোনালী গভীর ক্ষমা", excerpt: "ঈমানের রাতের রূঢ় উজ্জ্বল সত্য সন্তান জানালা ফিরে এই হৃদয়ের কালো অনেক আষাঢ়ের থাকে। লজ্জা বাড়ির ঘুম প্রহর সময়ের উপদেশ লিখেছেন। বাবা আমার তোমার বরং ইতিহাসের গ্রামের আষাঢ়ের কৃষকের শিক্ষকের ভবিষ্..." },
        { title: "কেন সময়ের নীরব গিয়ে রমজান?", excerpt: "তবে ভাষার যেন পথের শিক্ষকের আমার আসে। জেনে প্রাণ বরকত দুঃখ বছর দৃঢ়তা গল্প ভাষা দৃঢ় পরিবার খোঁজে? মা সাহসী গাছ দিন ভাঙা সমাধান বাড়ির হয়ে আলোকিত নীল গভীর জেনে অতীত চলে। হয়তো ক্ষমা যদি দিয়ে অতী..." },
        { title: "বই যদি সুখ শুধু অসীম বৃষ্টি সততা", excerpt: "তবে এই শান্ত বুড়ো ধৈর্য শিকড় কঠিন ইতিহাসের তার ফিরে দয়ালু দেশ পড়ি। প্রতিদিন সাদা সবসময় নীরব, শুধু সবুজ দেশের সময়ের পড়ে লিখেছেন। তবে কখনো দিয়ে পুকুর যদি বন্ধুর পবিত্র পায়। যদি পবিত্র হৃদয়ের হ..." },
        { title: "গ্রামের বড় শান্ত নীল সাদা স্বপ্নের হৃদয়", excerpt: "সাগর আলো কথা, সত্যিই সন্তান তবে সমাজের কালো বিজয়ের এসে সময়ের গ্রামের তবে ডাকে। এবং বাতাস স্মৃতির পড়ে, আদব ভাষার দিনের নূর অভাব আলোর দিয়ে দুপুর সুখ ছাড়ে না। আজও বিজয় দেশের সততা ভাঙা ফিরে সাদা..." },
        { title: "আনন্দ নিয়ে সুখ", excerpt: "যদি ফিরে আজান ছোট হয়তো শীত শহরের আলোর নিঃশব্দ তখন বিজয়ের শহীদ থাকে। সময়ের ফিরে আমাদের দেখে গ্রামের প্রতিবেশী জানি। পাখি শিক্ষক সম্পদ ভালোবাসা সংক্ষিপ্ত অথচ পুরনো দুপুর পথের, ছোট বিনয়ী একাকী..." },
        { title: "বাবার কাছের রূঢ় কালো আবার প্রশ্ন", excerpt: "কখনো হাত আষাঢ়, চরিত্র নিয়ে মন, এসে, চেনা কারণ দয়ালু দুপুর কারণ ভাষার, করে? আমার আমাদের নিয়ে আলোকিত জানি। লাল বর্ষা পবিত্র সাগরের শেষ বিনয়ী উজ্জ্বল সেতু কুরআন, দিন দেয়। আমাদের কঠিন হয়ে বড় ইতি..." },
        { title: "কৃষকের অসীম বাতাস", excerpt: "বন্ধুর উত্তর ঈমান অসীম, মসজিদ সোনালী শুধু নিঃশব্দ সদকা আলোর রোজা আষাঢ়ের, পড়েছি। তাই যদি ফিরে প্রশ্ন ভেবে ঘর এবং গ্রামের পাতা অতীত অবিরাম করেছে। পথের বাড়ি খাবার জীবন বিজয়ের পৃথিবী কঠিন, তখন দ..." },
        { title: "পরিবারের পৃথিবী", excerpt: "ঈমান তাদের একাকী কৃষকের মন জান্নাত ফিরে সেই এই দরজা নদী নিয়ে সেই গান ভাঙা কিছু ফিরে চলে। শুধু সুখ কিন্তু মাঠ বই গাঢ় গ্রামের কুরআনের নিয়ে, রূঢ় সকাল ভাঙা দেয়। নিজের প্রিয় শিক্ষকের ভাঙা পৃথিবী..." }
    ]

    width: 1000
    height: 800
    visible: true

    header: Row {
        height: 56
        spacing: 12
        leftPadding: 16
        Text { anchors.verticalCenter: parent.verticalCenter; text: "menu"; font.family: "Material Icons"; font.pixelSize: 24 }
        Text { anchors.verticalCenter: parent.verticalCenter; text: "মুলপাতা"; font.family: "NotoSans"; font.pixelSize: 18 }
        Text { anchors.verticalCenter: parent.verticalCenter; text: "search"; font.family: "Material Icons"; font.pixelSize: 24 }
        Text { anchors.verticalCenter: parent.verticalCenter; text: "settings"; font.family: "Material Icons"; font.pixelSize: 24 }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: page.height

        Column {
            id: page
            width: parent.width
            spacing: 20

            Text {
                width: parent.width
                text: "মুলপাতায় সর্বমোট ৪৪০০টি লেখা"
                font.family: "NotoSans"
                font.pixelSize: 16
                horizontalAlignment: Text.AlignHCenter
            }
            Grid {
                x: 20
                columns: 3
                spacing: 20

                Repeater {
                    model: window.posts

                    Column {
                        required property var modelData
                        required property int index
                        width: 300

                        Text { width: parent.width; padding: 20; wrapMode: Text.Wrap; text: modelData.title; font.family: "NotoSans"; font.pixelSize: 21; font.weight: Font.Bold }
                        Text { width: parent.width; height: 150; text: "loading image..."; font.family: "NotoSans"; font.pixelSize: 14; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                        Text { leftPadding: 20; text: "রাফি আহমেদ"; font.family: "NotoSans"; font.pixelSize: 12 }
                        Text { width: parent.width; leftPadding: 20; rightPadding: 20; wrapMode: Text.Wrap; text: modelData.excerpt; font.family: "NotoSans"; font.pixelSize: 18 }
                        Row {
                            x: 20
                            spacing: 5
                            Text { text: "date_range"; font.family: "Material Icons"; font.pixelSize: 16 }
                            Text { text: "April 1, 2019"; font.family: "NotoSans"; font.pixelSize: 12 }
                            Text { text: "timer"; font.family: "Material Icons"; font.pixelSize: 16 }
                            Text { text: "1 MIN READ"; font.family: "NotoSans"; font.pixelSize: 12 }
                        }
                        Row {
                            x: 20
                            spacing: 5
                            Text { text: "link"; font.family: "Material Icons"; font.pixelSize: 16 }
                            Text { text: String(1000 + index * 37); font.family: "NotoSans"; font.pixelSize: 12 }
                        }
                    }
                }
            }
            Text {
                width: parent.width
                text: "রুভো.example"
                font.family: "NotoSans"
                font.pixelSize: 16
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
