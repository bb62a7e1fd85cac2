import QtQuick
import Pellucor.View

// A player's portrait in a round frame. `key` is the HUD's picture key ("avatar/3"); an id we have
// no portrait for shows the first.
Item {
    id: avatar

    property string key: ""
    property color rim: Theme.outlineBright

    readonly property int portrait: {
        const n = parseInt(key.split("/")[1]);
        return isNaN(n) || n < 1 || n > 8 ? 1 : n;
    }

    implicitWidth: 84
    implicitHeight: 84

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surfaceSunken
        border.width: 3
        border.color: avatar.rim
    }
    Image {
        anchors.fill: parent
        anchors.margins: 4
        source: Theme.picture("avatar/" + avatar.portrait)
        sourceSize: Qt.size(192, 192)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
