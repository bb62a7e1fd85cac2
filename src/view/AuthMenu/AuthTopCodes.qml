import QtQuick
import QtQuick.Templates as T
import Pellucor.Ui
import Pellucor.View

// The most used referral codes beside the registration panel: a tap puts one into the form, the
// copy button puts it on the clipboard.
Column {
    id: codes

    required property UiRoot ui
    readonly property UiList list: {
        const s = codes.ui ? (codes.ui.revision, codes.ui.lookup("login.topRefCodes")) : undefined;
        return s === undefined ? null : s;
    }
    // The balls that rank the codes: one, two, three, four, five.
    readonly property var ballColours: ["#f2c230", "#2456c9", "#d8342c", "#6a3fb5", "#e8782a"]

    // Five codes, the title and the hint fit beside the registration panel.
    spacing: Theme.unit

    Text {
        width: parent.width
        text: "Top referral codes"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontHeading
        font.weight: Font.Bold
        color: Theme.textPrimary
        elide: Text.ElideRight
    }
    Text {
        width: parent.width
        text: "Tap a code to use it, or copy it."
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        color: Theme.textSecondary
        elide: Text.ElideRight
    }

    Rectangle {
        objectName: "topCodesEmpty"
        width: parent.width
        height: Theme.touch
        visible: codes.list === null || codes.list.count === 0
        radius: Theme.radius
        color: Theme.surfaceSunken
        border.width: Theme.border
        border.color: Theme.outline
        Text {
            anchors.fill: parent
            anchors.leftMargin: Theme.padding
            anchors.rightMargin: Theme.padding
            text: codes.list && codes.list.emptyText.length > 0 ? codes.list.emptyText : "No top codes yet"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            color: Theme.textMuted
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    Repeater {
        model: codes.list
        delegate: T.AbstractButton {
            id: chip
            required property var row
            required property int index

            objectName: "topCode" + index
            width: codes.width
            height: 52
            focusPolicy: Qt.StrongFocus
            onClicked: codes.list.Activate(chip.index, "use")
            Keys.onReturnPressed: chip.clicked()
            Keys.onEnterPressed: chip.clicked()
            scale: down ? 0.98 : 1
            Behavior on scale { NumberAnimation { duration: Theme.quick } }

            background: Rectangle {
                radius: Theme.radius
                color: chip.hovered ? Theme.surfaceRaised : Theme.surface
                border.width: chip.visualFocus ? 3 : Theme.border
                border.color: chip.visualFocus ? Theme.accentBright : Theme.outline
            }
            contentItem: Item {
                Ball {
                    id: rankBall
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.gap
                    anchors.verticalCenter: parent.verticalCenter
                    radius: 16
                    color: codes.ballColours[chip.index % codes.ballColours.length]
                    Rectangle {
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        radius: 9
                        color: "#f7f4ea"
                        Text {
                            anchors.centerIn: parent
                            text: chip.index + 1
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: "#1b1b1b"
                        }
                    }
                }
                Text {
                    anchors.left: rankBall.right
                    anchors.right: copied.left
                    anchors.leftMargin: Theme.gap
                    anchors.rightMargin: Theme.unit
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.row.code
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    id: copied
                    anchors.right: copy.left
                    anchors.rightMargin: Theme.unit
                    anchors.verticalCenter: parent.verticalCenter
                    width: chip.row.copied ? implicitWidth : 0
                    text: "Copied"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.DemiBold
                    color: Theme.cloth
                    opacity: chip.row.copied ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
                }
                AuthIconButton {
                    id: copy
                    objectName: "copyCode" + chip.index
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.unit
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    height: 48
                    padding: 12
                    flat: true
                    picture: chip.row.copied ? "login/check" : "login/copy"
                    onClicked: codes.list.Activate(chip.index, "copy")
                }
            }
        }
    }
}
