import QtQuick
import Pellucor.View

// The end of the match: who won, the reward and the rank points, then the way back (and, in
// training, another game). The rank-up screen rises over it when the tier changed.
Item {
    id: result

    property var hud: null
    signal leaveClicked()

    function state(name) { return hud ? hud.state(name) : null; }
    function text(name) { const s = state(name); return s ? s.text : ""; }

    readonly property bool won: state("hud.resultWon") !== null && state("hud.resultWon").shown
    readonly property var tryAgain: state("hud.tryAgainButton")
    readonly property bool training: tryAgain !== null && tryAgain.shown
    readonly property string reward: text("hud.rewardMatch")
    readonly property string points: text("hud.addExp")
    readonly property bool rewardArrived: reward.length > 0 || points.length > 0
    // Until the backend answers; a request that failed stops it, and the screen keeps the rest.
    readonly property bool counting: state("hud.rewardCounting") !== null && state("hud.rewardCounting").shown
    readonly property bool celebrate: state("hud.rewardEffect") !== null && state("hud.rewardEffect").shown
    // A win with a prize may be shared: the card, with what was won and from whom, goes to other apps.
    readonly property bool shareable: state("hud.shareButton") !== null && state("hud.shareButton").shown
    readonly property var share: state("result.ShareScreenshotButton")
    // Any result may be kept: the whole window goes to the player's pictures.
    readonly property var save: state("result.SavePanelScreenshot")
    // The buttons stay out of the picture while it is taken.
    readonly property bool capturing: state("result.shareButtons") !== null && !state("result.shareButtons").shown
    readonly property var notice: state("result.screenshotNotice")

    // Shows and hides with its state; the entrance plays each time.
    opacity: 0
    Component.onCompleted: entrance.start()
    NumberAnimation { id: entrance; target: result; property: "opacity"; from: 0; to: 1; duration: Theme.slow; easing.type: Easing.OutCubic }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea { anchors.fill: parent }
    }

    // Light rays behind a win.
    Item {
        anchors.centerIn: card
        anchors.verticalCenterOffset: -card.height * 0.35
        width: 900
        height: 900
        visible: result.won
        opacity: 0.35
        RotationAnimation on rotation { from: 0; to: 360; duration: 24000; loops: Animation.Infinite }
        Repeater {
            model: 12
            Rectangle {
                required property int index
                anchors.centerIn: parent
                width: 60
                height: 900
                rotation: index * 15
                gradient: Gradient {
                    GradientStop { position: 0; color: "#00f2c14e" }
                    GradientStop { position: 0.5; color: "#88f2c14e" }
                    GradientStop { position: 1; color: "#00f2c14e" }
                }
            }
        }
    }

    DialogFrame {
        id: card
        objectName: "resultCard"
        anchors.centerIn: parent
        width: 860
        scale: 0.9 + 0.1 * result.opacity

        Column {
            width: parent.width
            spacing: Theme.gap

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: result.won ? "Victory" : "Defeat"
                textFormat: Text.PlainText
                font.family: Theme.displayFamily
                font.pixelSize: Theme.fontTitle + 16
                font.weight: Font.Black
                font.letterSpacing: Theme.trackingWide
                font.capitalization: Font.AllUppercase
                color: result.won ? Theme.accent : Theme.textSecondary
            }

            // Winner and loser.
            Item {
                width: parent.width
                height: 210
                Repeater {
                    model: [
                        { ava: "hud.winnerAva", name: "hud.winnerNameText", label: "Winner", winner: true },
                        { ava: "hud.losserAva", name: "hud.loserNameText", label: "Loser", winner: false }
                    ]
                    Column {
                        id: side
                        required property var modelData
                        required property int index
                        width: parent.width / 2 - Theme.margin
                        x: index === 0 ? 0 : parent.width - width
                        spacing: 6
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 150
                            height: 150
                            Avatar {
                                anchors.centerIn: parent
                                width: side.modelData.winner ? 136 : 112
                                height: width
                                key: result.state(side.modelData.ava) ? result.state(side.modelData.ava).source : ""
                                rim: side.modelData.winner ? Theme.accent : Theme.outline
                                opacity: side.modelData.winner ? 1 : 0.7
                            }
                            // A crown for the winner.
                            Image {
                                visible: side.modelData.winner
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: -22
                                width: 64
                                height: 40
                                source: Theme.picture("hud/crown")
                                sourceSize: Qt.size(128, 80)
                            }
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: result.text(side.modelData.name)
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontBody
                            font.weight: Font.Bold
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: side.modelData.label
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontCaption
                            font.letterSpacing: Theme.trackingLabel
                            font.capitalization: Font.AllUppercase
                            color: side.modelData.winner ? Theme.accent : Theme.textMuted
                        }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -30
                    text: "VS"
                    textFormat: Text.PlainText
                    font.family: Theme.displayFamily
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.Black
                    color: Theme.textMuted
                }
            }

            // The reward and the rank points; a spinner while the backend answers. Without an
            // answer the card closes over the gap.
            Item {
                objectName: "resultRewardArea"
                width: parent.width
                height: 96
                visible: !result.training && (result.counting || result.rewardArrived)

                Row {
                    objectName: "resultCounting"
                    anchors.centerIn: parent
                    spacing: Theme.gap
                    visible: result.counting && !result.rewardArrived
                    Spinner { width: 40; height: 40; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Counting your reward..."
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        color: Theme.textSecondary
                    }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.margin
                    visible: result.rewardArrived
                    Column {
                        spacing: 4
                        Text {
                            text: "Reward"
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontCaption
                            font.letterSpacing: Theme.trackingLabel
                            font.capitalization: Font.AllUppercase
                            color: Theme.textMuted
                        }
                        Row {
                            spacing: 8
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 34; height: 34
                                source: Theme.picture("coin")
                                sourceSize: Qt.size(68, 68)
                                scale: result.celebrate ? coinPulse.value : 1
                            }
                            Text {
                                objectName: "resultReward"
                                anchors.verticalCenter: parent.verticalCenter
                                text: result.reward
                                textFormat: Text.PlainText
                                font.family: Theme.displayFamily
                                font.pixelSize: Theme.fontHeading + 4
                                font.weight: Font.Bold
                                color: result.reward.startsWith("+") ? Theme.cloth : result.reward.startsWith("-") ? Theme.danger : Theme.textPrimary
                            }
                        }
                    }
                    Column {
                        spacing: 6
                        Row {
                            spacing: Theme.gap
                            Text {
                                text: "Rank points"
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.fontCaption
                                font.letterSpacing: Theme.trackingLabel
                                font.capitalization: Font.AllUppercase
                                color: Theme.textMuted
                            }
                            Text {
                                text: result.points
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.fontCaption
                                font.weight: Font.Bold
                                color: result.points.startsWith("+") ? Theme.cloth : result.points.startsWith("-") ? Theme.danger : Theme.textSecondary
                            }
                        }
                        GameProgressBar {
                            width: 320
                            value: result.state("hud.mainExpFill") ? result.state("hud.mainExpFill").fillAmount : 0
                            Behavior on value { NumberAnimation { duration: 900; easing.type: Easing.OutCubic } }
                        }
                        Text {
                            text: result.text("hud.maincurrExpPerMax")
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontCaption
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            // The words of the shareable picture.
            Text {
                objectName: "resultWinLine"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                visible: result.shareable && !result.training
                text: "Won " + result.text("hud.rewardSS") + " against " + result.text("hud.nameLoserSS")
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
                color: Theme.accent
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gap
                opacity: result.capturing ? 0 : 1
                GameButton {
                    objectName: "resultShare"
                    visible: result.shareable && result.share !== null
                    primary: false
                    text: "Share"
                    onClicked: result.share.Click()
                }
                GameButton {
                    objectName: "resultSave"
                    visible: result.save !== null && result.save.shown
                    primary: false
                    text: "Save"
                    onClicked: result.save.Click()
                }
                GameButton {
                    objectName: "resultTryAgain"
                    visible: result.training
                    primary: false
                    text: "Play again"
                    onClicked: result.tryAgain.Click()
                }
                GameButton {
                    objectName: "resultLeave"
                    text: "Back to lobby"
                    onClicked: result.leaveClicked()
                }
            }
        }
    }

    // What the save or the share did, for a moment under the card.
    Rectangle {
        objectName: "resultShareNotice"
        anchors.horizontalCenter: card.horizontalCenter
        anchors.top: card.bottom
        anchors.topMargin: Theme.gap
        readonly property bool showing: result.notice !== null && result.notice.shown && result.notice.text.length > 0
        width: Math.min(noticeWords.implicitWidth + 2 * Theme.padding, card.width)
        height: 56
        radius: height / 2
        color: Theme.surfaceRaised
        border.width: Theme.border
        border.color: Theme.cloth
        opacity: showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
        Text {
            id: noticeWords
            objectName: "resultNoticeWords"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Theme.padding)
            text: result.notice !== null ? result.notice.text : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            font.weight: Font.DemiBold
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    QtObject {
        id: coinPulse
        property real value: 1
        property SequentialAnimation run: SequentialAnimation {
            running: result.celebrate
            loops: Animation.Infinite
            NumberAnimation { target: coinPulse; property: "value"; to: 1.2; duration: 300; easing.type: Easing.OutQuad }
            NumberAnimation { target: coinPulse; property: "value"; to: 1; duration: 300; easing.type: Easing.InQuad }
        }
    }

    // Coins and confetti falling over a positive reward.
    Repeater {
        model: result.celebrate ? 28 : 0
        Rectangle {
            id: bit
            required property int index
            readonly property real lane: (index * 0.6180339) % 1
            width: index % 3 === 0 ? 18 : 10
            height: index % 3 === 0 ? 18 : 16
            radius: index % 3 === 0 ? 9 : 2
            color: index % 3 === 0 ? Theme.accent : [Theme.cloth, Theme.danger, "#4aa3df", Theme.accentBright][index % 4]
            x: lane * result.width
            y: -40
            NumberAnimation on y {
                from: -40 - bit.lane * 300
                to: result.height + 40
                duration: 2600 + bit.index * 37 % 900
                loops: Animation.Infinite
            }
            RotationAnimation on rotation { from: 0; to: 360; duration: 1200 + bit.index * 53 % 700; loops: Animation.Infinite }
        }
    }
}
