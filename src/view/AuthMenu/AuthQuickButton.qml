import QtQuick
import QtQuick.Templates as T
import Pellucor.Ui
import Pellucor.View

// A wide button with a picture before its text, bound to a button of the logic: the ways in that
// need no form. `light` gives the pale face of an account of another service.
T.Button {
    id: control

    property UiButton button: null
    property string picture: ""
    property bool light: false

    text: button ? button.text : ""
    visible: button !== null && button.shown
    enabled: button !== null && button.interactable
    focusPolicy: Qt.StrongFocus
    implicitWidth: 420
    implicitHeight: Theme.touch
    leftPadding: Theme.padding
    rightPadding: Theme.padding
    opacity: enabled ? 1 : 0.45
    scale: down ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }
    onClicked: if (control.button) control.button.Click()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        Image {
            id: mark
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            source: Theme.picture(control.picture)
            sourceSize: Qt.size(68, 68)
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Text {
            anchors.left: mark.right
            anchors.right: parent.right
            anchors.leftMargin: Theme.gap
            anchors.rightMargin: mark.width
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            color: control.light ? Theme.textOnAccent : Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: -4
            radius: Theme.radius
            color: "#66000000"
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            border.width: control.visualFocus ? 3 : Theme.border
            border.color: control.visualFocus ? Theme.accentBright : (control.light ? "#ffffff" : Theme.outlineBright)
            gradient: Gradient {
                GradientStop { position: 0; color: control.light ? (control.hovered ? "#ffffff" : Theme.loginPaper) : (control.hovered ? Theme.outline : Theme.surfaceRaised) }
                GradientStop { position: 1; color: control.light ? Theme.loginPaperShade : Theme.surface }
            }
        }
    }
}
