import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// The main button: gold for the action a screen is about, dark for the rest.
T.Button {
    id: control

    property bool primary: true
    property bool destructive: false

    implicitWidth: Math.max(240, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.touch
    leftPadding: Theme.padding + 8
    rightPadding: Theme.padding + 8
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45
    scale: down ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: Font.DemiBold
        font.letterSpacing: Theme.trackingLabel
        font.capitalization: Font.AllUppercase
        color: control.primary && !control.destructive ? Theme.textOnAccent : Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Item {
        // A soft drop shadow under the face.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: -4
            radius: Theme.radius
            color: "#66000000"
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: Theme.radius
            border.width: control.visualFocus ? 3 : (control.primary ? 0 : Theme.border)
            border.color: control.visualFocus ? Theme.accentBright : Theme.outlineBright
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: control.destructive ? Theme.danger
                         : control.primary ? (control.hovered ? Theme.accentBright : Theme.accent)
                         : (control.hovered ? Theme.outline : Theme.surfaceRaised)
                }
                GradientStop {
                    position: 1
                    color: control.destructive ? Theme.dangerDeep
                         : control.primary ? Theme.accentDeep : Theme.surface
                }
            }
            // Gloss on the upper half.
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
                height: parent.height * 0.45
                radius: Theme.radius - 2
                color: control.primary ? "#33ffffff" : "#12ffffff"
                visible: !control.down
            }
        }
    }
}
