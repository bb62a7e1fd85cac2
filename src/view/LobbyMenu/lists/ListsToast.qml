import QtQuick
import Pellucor.View

// A short word at the bottom of the screen: what a copy or share did.
Rectangle {
    id: toast

    property var label: null
    readonly property bool showing: label !== null && label.shown && label.text.length > 0

    // Sized by its own words: the column it sits in has no width of its own.
    width: Math.min(words.implicitWidth + 2 * Theme.padding, 900)
    height: 56
    radius: height / 2
    color: Theme.surfaceRaised
    border.width: Theme.border
    border.color: Theme.cloth
    opacity: showing ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate } }

    Text {
        id: words
        anchors.centerIn: parent
        width: Math.min(implicitWidth, 900 - 2 * Theme.padding)
        text: toast.label !== null ? toast.label.text : ""
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        font.weight: Font.DemiBold
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
}
