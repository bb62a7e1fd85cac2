import QtQuick
import Pellucor.Ui
import Pellucor.View

// The reward popup: each balance that grew, with its picture and the amount won.
Item {
    id: reward
    objectName: "rewardPanel"

    required property UiRoot ui
    function state(name) { const s = reward.ui ? (reward.ui.revision, reward.ui.lookup(name)) : undefined; return s === undefined ? null : s; }
    function shown(name) { const s = state(name); return s !== null && s.shown; }
    readonly property bool open: shown("session.successClaimPanel")
    function pressPrimary() { const b = state("session.rewardClose"); if (b) b.Click(); }

    // Earning balance, shop balance, referral reward.
    readonly property var pictures: ["coin", "session/shop", "session/referral"]
    readonly property var names: ["Earnings", "Shop balance", "Referral reward"]

    implicitWidth: 600
    implicitHeight: frame.implicitHeight
    visible: opacity > 0.001
    opacity: open ? 1 : 0
    enabled: open
    scale: open ? 1 : 0.85
    Behavior on opacity { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } }
    Behavior on scale { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutBack } }

    DialogFrame {
        id: frame
        width: parent.width
        title: "Reward"

        Column {
            width: parent.width
            spacing: Theme.padding

            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    readonly property var amount: reward.state("session.claimText." + index)
                    width: parent.width
                    height: 96
                    visible: reward.shown("session.claimIcon." + index)
                    radius: Theme.radius
                    color: Theme.surfaceSunken
                    border.width: Theme.border
                    border.color: Theme.outline
                    Image {
                        id: picture
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.gap
                        anchors.verticalCenter: parent.verticalCenter
                        width: 64
                        height: 64
                        source: Theme.picture(reward.pictures[index])
                        sourceSize: Qt.size(128, 128)
                        smooth: true
                    }
                    Text {
                        anchors.left: picture.right
                        anchors.leftMargin: Theme.gap
                        anchors.right: value.left
                        anchors.rightMargin: Theme.gap
                        anchors.verticalCenter: parent.verticalCenter
                        text: reward.names[index]
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    Text {
                        id: value
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.padding
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width * 0.5)
                        text: amount ? amount.text : ""
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontTitle
                        font.weight: Font.Bold
                        color: Theme.accent
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideLeft
                    }
                }
            }
            GameButton {
                objectName: "rewardCollect"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 280
                text: { const b = reward.state("session.rewardClose"); return b ? b.text : ""; }
                onClicked: reward.pressPrimary()
            }
        }
    }
}
