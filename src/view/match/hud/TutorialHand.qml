import QtQuick
import Pellucor.View

// A hand that shows the first move: sweeping in an arc (aim) or pulling down (the power bar), with
// a caption under it.
Item {
    id: tutorial

    property string caption: ""
    property string motion: "arc"

    // Wide enough for its caption on one line.
    width: Math.max(360, captionText.implicitWidth + Theme.padding * 2)
    height: 230

    Image {
        id: hand
        width: 96
        height: 96
        x: tutorial.width / 2 - width / 2
        y: 20
        source: Theme.picture("hud/hand")
        sourceSize: Qt.size(192, 192)
        smooth: true
    }
    SequentialAnimation {
        running: tutorial.visible && tutorial.motion === "arc"
        loops: Animation.Infinite
        ParallelAnimation {
            NumberAnimation { target: hand; property: "x"; from: tutorial.width / 2 - 150; to: tutorial.width / 2 + 60; duration: 1100; easing.type: Easing.InOutSine }
            SequentialAnimation {
                NumberAnimation { target: hand; property: "y"; from: 40; to: 0; duration: 550; easing.type: Easing.OutSine }
                NumberAnimation { target: hand; property: "y"; from: 0; to: 40; duration: 550; easing.type: Easing.InSine }
            }
        }
        PauseAnimation { duration: 250 }
        NumberAnimation { target: hand; property: "opacity"; to: 0; duration: 200 }
        PropertyAction { target: hand; property: "x"; value: tutorial.width / 2 - 150 }
        NumberAnimation { target: hand; property: "opacity"; to: 1; duration: 200 }
    }
    SequentialAnimation {
        running: tutorial.visible && tutorial.motion === "pull"
        loops: Animation.Infinite
        PropertyAction { target: hand; property: "x"; value: tutorial.width / 2 - 48 }
        NumberAnimation { target: hand; property: "y"; from: 0; to: 90; duration: 900; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 200 }
        NumberAnimation { target: hand; property: "opacity"; to: 0; duration: 200 }
        PropertyAction { target: hand; property: "y"; value: 0 }
        NumberAnimation { target: hand; property: "opacity"; to: 1; duration: 200 }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(tutorial.width, captionText.implicitWidth + Theme.padding * 2)
        height: 44
        radius: height / 2
        color: "#d90b1015"
        border.width: 1
        border.color: Theme.outline
        Text {
            id: captionText
            anchors.fill: parent
            anchors.leftMargin: Theme.padding
            anchors.rightMargin: Theme.padding
            text: tutorial.caption
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            font.weight: Font.DemiBold
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
