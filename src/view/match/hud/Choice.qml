import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A row of mutually exclusive options under its label: `options` are the labels,
// `current` the chosen index; `chosen(index)` reports a press.
Item {
    id: choice

    property string label: ""
    property var options: []
    property int current: 0
    signal chosen(int index)

    implicitWidth: 420
    implicitHeight: caption.height + Theme.unit + Theme.touchSmall

    Text {
        id: caption
        anchors { left: parent.left; right: parent.right; top: parent.top }
        text: choice.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        color: Theme.textPrimary
        elide: Text.ElideRight
    }
    Rectangle {
        id: buttons
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: options.implicitWidth + 8
        height: Theme.touchSmall
        radius: height / 2
        color: Theme.surfaceSunken
        border.width: Theme.border
        border.color: Theme.outline
        Row {
            id: options
            anchors.centerIn: parent
            Repeater {
                model: choice.options
                T.Button {
                    id: option
                    required property int index
                    required property string modelData
                    implicitWidth: Math.max(92, label.implicitWidth + 28)
                    implicitHeight: Theme.touchSmall - 8
                    onClicked: choice.chosen(index)
                    background: Rectangle {
                        radius: height / 2
                        color: option.index === choice.current ? Theme.accent : (option.hovered ? Theme.outline : "transparent")
                        Behavior on color { ColorAnimation { duration: Theme.quick } }
                    }
                    contentItem: Text {
                        id: label
                        text: option.modelData
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontLabel
                        font.weight: Font.DemiBold
                        color: option.index === choice.current ? Theme.textOnAccent : Theme.textSecondary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
