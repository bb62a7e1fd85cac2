import QtQuick
import Pellucor.View

// Any of the game's own pictures by its key, as logic publishes it: "avatar/3", "rank/4", "cue/2",
// "table/1", "ball/5", "set/2". A key we have no picture for draws a plain disc, never a broken image.
Item {
    id: picture

    property string key: ""

    readonly property string kind: key.split("/")[0]
    readonly property int number: {
        const n = parseInt(key.split("/")[1]);
        return isNaN(n) ? -1 : n;
    }

    implicitWidth: 84
    implicitHeight: 84

    Avatar {
        anchors.fill: parent
        visible: picture.kind === "avatar"
        key: picture.kind === "avatar" ? picture.key : ""
    }
    Image {
        anchors.fill: parent
        visible: picture.kind === "rank"
        source: picture.kind === "rank" ? Theme.picture("rank/" + (picture.number >= 0 && picture.number <= 6 ? picture.number : 0)) : ""
        sourceSize: Qt.size(160, 160)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) * 0.8
        height: width
        radius: width / 2
        visible: picture.kind !== "avatar" && picture.kind !== "rank"
        color: Theme.surfaceSunken
        border.width: 2
        border.color: Theme.outline
    }
}
