import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A compact button with one of the lists' glyphs and a word: copy, share, snapshot.
T.Button {
    id: control

    property string glyph: "share"
    property bool primary: false

    implicitWidth: Math.max(Theme.touchSmall, glyphImage.width + label.implicitWidth + leftPadding + rightPadding + Theme.unit)
    implicitHeight: Theme.touchSmall
    leftPadding: Theme.gap
    rightPadding: Theme.gap + 4
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45
    scale: down ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    contentItem: Item {
        Image {
            id: glyphImage
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            source: Theme.picture("lists/" + control.glyph)
            sourceSize: Qt.size(48, 48)
            width: 24
            height: 24
            smooth: true
        }
        Text {
            id: label
            anchors { left: glyphImage.right; leftMargin: Theme.unit; right: parent.right; verticalCenter: parent.verticalCenter }
            text: control.text
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            font.weight: Font.DemiBold
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: height / 2
        color: control.primary ? (control.hovered ? Theme.feltLit : Theme.felt)
                               : (control.down ? Theme.surfaceSunken : (control.hovered ? Theme.outline : Theme.surfaceRaised))
        border.width: control.visualFocus ? 3 : Theme.border
        border.color: control.visualFocus ? Theme.accentBright : (control.primary ? Theme.cloth : Theme.outlineBright)
    }
}
