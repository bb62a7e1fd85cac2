import QtQuick
import Pellucor.View

// The authenticator's binding: the code to scan and the key to type by hand.
AccountModal {
    id: panel

    required property Item host
    readonly property string code: host.source("barcodeCashout")

    open: host.shown("totpPanel")
    title: "Bind an authenticator"
    frameWidth: 760
    frameHeight: 0
    onCloseClicked: host.click("closeTotp")

    Row {
        width: parent.width
        spacing: Theme.padding

        Rectangle {
            width: 280
            height: 280
            radius: Theme.radius
            color: "#ffffff"
            Image {
                id: qr
                objectName: "barcodeCashout"
                anchors.fill: parent
                anchors.margins: Theme.gap
                source: panel.code
                fillMode: Image.PreserveAspectFit
                smooth: false
                asynchronous: false
                cache: false
                sourceSize: Qt.size(512, 512)
            }
            Column {
                anchors.centerIn: parent
                visible: panel.code.length === 0 || qr.status === Image.Error
                spacing: Theme.unit
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72; height: 72
                    source: Theme.picture("account/shield")
                    sourceSize: Qt.size(144, 144)
                }
                Text {
                    text: "No code to scan"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textOnAccent
                }
            }
        }
        Column {
            width: parent.width - 280 - Theme.padding
            spacing: Theme.gap
            Text {
                width: parent.width
                text: "Scan the code with an authenticator app, or type the key into it. Its six-digit codes confirm every withdrawal."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLabel
                color: Theme.textSecondary
            }
            AccountCaption { text: "Set-up key" }
            Rectangle {
                width: parent.width
                height: 56
                radius: Theme.radiusSmall
                color: Theme.roomDeep
                border.width: 1
                border.color: Theme.outlineBright
                AccountValue {
                    objectName: "keyCodeCashout"
                    anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.gap }
                    verticalAlignment: Text.AlignVCenter
                    text: panel.host.text("keyCodeCashout")
                    elide: Text.ElideMiddle
                    font.family: "monospace"
                    font.pixelSize: Theme.fontLabel
                }
            }
            CopyButton { host: panel.host; name: "copyTotpKey" }
        }
    }
}
