import QtQuick
import Pellucor.View

// The one-time password of the withdrawal: six boxes over a hidden input that takes the typing, and
// the button that sends the withdrawal.
AccountModal {
    id: panel

    required property Item host
    readonly property var field: host.state("pinTotp")

    open: host.shown("pinPanel")
    title: "Authenticator code"
    frameWidth: 640
    frameHeight: 0
    onCloseClicked: host.click("closePin")
    onOpenChanged: if (open) entry.forceActiveFocus()

    Column {
        width: parent.width
        spacing: Theme.gap

        Text {
            width: parent.width
            text: "Enter the six-digit code your authenticator app shows."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            color: Theme.textSecondary
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: boxes.width
            height: 80
            Row {
                id: boxes
                spacing: Theme.unit + 4
                Repeater {
                    model: panel.host.state("ShowPINText")
                    Rectangle {
                        required property var row
                        required property int index
                        objectName: "pinBox." + index
                        width: 64
                        height: 80
                        radius: Theme.radius
                        color: Theme.surfaceSunken
                        border.width: entry.activeFocus && index === Math.min(entry.text.length, 5) ? 3 : Theme.border
                        border.color: entry.activeFocus && index === Math.min(entry.text.length, 5) ? Theme.accent : Theme.outline
                        Text {
                            anchors.centerIn: parent
                            text: row.digit
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontTitle
                            font.weight: Font.Bold
                            color: Theme.textPrimary
                        }
                    }
                }
            }
            // The typing goes here; the boxes show it.
            TextInput {
                id: entry
                objectName: "pinTotp"
                anchors.fill: parent
                opacity: 0
                cursorVisible: false
                maximumLength: panel.field !== null ? panel.field.maxLength : 6
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                enabled: panel.open
                onTextEdited: {
                    if (panel.field !== null && !panel.field.Edit(entry.text))
                        entry.text = panel.field.text;
                }
                Connections {
                    target: panel.field
                    function onTextChanged() {
                        if (entry.text !== panel.field.text)
                            entry.text = panel.field.text;
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: entry.forceActiveFocus()
            }
        }
        AccountButton {
            anchors.horizontalCenter: parent.horizontalCenter
            host: panel.host
            name: "PayoutBalanceButton"
            text: "Withdraw now"
            implicitWidth: 320
        }
    }
}
