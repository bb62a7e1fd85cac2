import QtQuick
import Pellucor.View

// A new tier: the badge rises through turning light, with its name, until the player goes on.
Item {
    id: rankUp

    property string badge: ""
    signal continueClicked()
    /// The badge begins to rise: the moment for the transition sound.
    signal rising()

    readonly property var tierNames: ["Rookie", "QX", "QX3", "QX4", "QX5", "QX6", "QX7"]
    readonly property int tier: {
        const n = parseInt(badge.split("/")[1]);
        return isNaN(n) || n < 0 || n > 6 ? 0 : n;
    }

    Rectangle {
        anchors.fill: parent
        color: "#e605070a"
        MouseArea { anchors.fill: parent }
    }
    Item {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -60
        width: 760
        height: 760
        opacity: 0.5
        RotationAnimation on rotation { from: 0; to: 360; duration: 16000; loops: Animation.Infinite }
        Repeater {
            model: 9
            Rectangle {
                required property int index
                anchors.centerIn: parent
                width: 70
                height: 760
                rotation: index * 20
                gradient: Gradient {
                    GradientStop { position: 0; color: "#00ffd978" }
                    GradientStop { position: 0.5; color: "#99ffd978" }
                    GradientStop { position: 1; color: "#00ffd978" }
                }
            }
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: Theme.gap
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Rank up!"
            textFormat: Text.PlainText
            font.family: Theme.displayFamily
            font.pixelSize: Theme.fontTitle + 8
            font.weight: Font.Black
            font.letterSpacing: Theme.trackingWide
            font.capitalization: Font.AllUppercase
            color: Theme.accentBright
        }
        Image {
            id: badgeImage
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: 240
            source: Theme.picture("rank/" + rankUp.tier)
            sourceSize: Qt.size(480, 480)
            smooth: true
            scale: 0.2
            // The screen is made with the HUD and shown later: the badge rises each time it is shown.
            function riseIfShown() {
                if (!rankUp.visible)
                    return;
                scale = 0.2;
                rise.restart();
                rankUp.rising();
            }
            Component.onCompleted: riseIfShown()
            Connections {
                target: rankUp
                function onVisibleChanged() { badgeImage.riseIfShown(); }
            }
            SequentialAnimation {
                id: rise
                NumberAnimation { target: badgeImage; property: "scale"; to: 1.15; duration: 520; easing.type: Easing.OutBack }
                NumberAnimation { target: badgeImage; property: "scale"; to: 1.0; duration: 220 }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: rankUp.tierNames[rankUp.tier]
            textFormat: Text.PlainText
            font.family: Theme.displayFamily
            font.pixelSize: Theme.fontHeading + 8
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        GameButton {
            objectName: "rankUpContinue"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Continue"
            onClicked: rankUp.continueClicked()
        }
    }
}
