import QtQuick
import Pellucor.View

// A picture the logic has downloaded and checked (a data address), shown within a fixed size; until
// one comes, and when there is none, our own mark stands in for it. It never fetches an address
// itself, so a broken or missing picture cannot reach the decoder.
Item {
    id: picture

    property string source: ""
    property string fallback: "trophy"

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: Theme.surfaceSunken
        border.width: 1
        border.color: Theme.outline
        visible: image.status !== Image.Ready
        Image {
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: parent.height * 0.6
            source: Theme.picture("lists/" + picture.fallback)
            sourceSize: Qt.size(96, 96)
            fillMode: Image.PreserveAspectFit
            opacity: 0.7
        }
    }
    Image {
        id: image
        anchors.fill: parent
        source: picture.source.startsWith("data:image/") ? picture.source : ""
        // Decoded no larger than shown, however large the file.
        sourceSize: Qt.size(256, 256)
        fillMode: Image.PreserveAspectCrop
        cache: false
        smooth: true
        visible: status === Image.Ready
    }
}
