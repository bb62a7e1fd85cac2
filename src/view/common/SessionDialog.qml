import QtQuick
import Pellucor.Ui
import Pellucor.View

// One of the session's panels: a picture, a title, a message and up to two buttons of the logic.
// It shows while its panel is shown, popping in over the dimmed screen.
Item {
    id: dialog

    property UiPanel panel: null
    property string picture: ""
    property string title: ""
    property string message: ""
    /// The button that goes on (gold), and the one beside it (dark); either may be null.
    property UiButton primary: null
    property UiButton secondary: null
    readonly property bool open: panel !== null && panel.shown

    function pressPrimary() { if (primary) primary.Click(); }
    function pressSecondary() { if (secondary) secondary.Click(); }

    implicitWidth: 600
    implicitHeight: frame.implicitHeight
    visible: opacity > 0.001
    opacity: open ? 1 : 0
    enabled: open
    scale: open ? 1 : 0.92
    Behavior on opacity { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } }
    Behavior on scale { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutBack } }

    DialogFrame {
        id: frame
        width: parent.width
        title: dialog.title

        Column {
            width: parent.width
            spacing: Theme.padding

            Row {
                width: parent.width
                spacing: Theme.padding
                Image {
                    id: icon
                    width: 72
                    height: 72
                    visible: dialog.picture.length > 0
                    source: Theme.picture(dialog.picture)
                    sourceSize: Qt.size(144, 144)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                Text {
                    width: parent.width - (icon.visible ? icon.width + parent.spacing : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    // Backend text: plain, bounded, and at most eight lines of it.
                    text: dialog.message.length > 1200 ? dialog.message.slice(0, 1200) + "\u2026" : dialog.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 8
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    lineHeight: 1.15
                    color: Theme.textSecondary
                }
            }
            Row {
                anchors.right: parent.right
                spacing: Theme.gap
                GameButton {
                    objectName: dialog.objectName + "Secondary"
                    visible: dialog.secondary !== null
                    // As wide as its words need, and two always fit side by side.
                    width: Math.min(implicitWidth, 280)
                    primary: false
                    text: dialog.secondary ? dialog.secondary.text : ""
                    onClicked: dialog.pressSecondary()
                }
                GameButton {
                    objectName: dialog.objectName + "Primary"
                    visible: dialog.primary !== null
                    width: Math.min(implicitWidth, 280)
                    text: dialog.primary ? dialog.primary.text : ""
                    onClicked: dialog.pressPrimary()
                }
            }
        }
    }
}
