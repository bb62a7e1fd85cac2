import QtQuick
import Pellucor.View

// After a purchase: what was bought, in a burst of light, and where to find it.
ShopModal {
    id: success

    required property Item host
    /// "lobby." names of the panel, its picture, its name label (or "") and its close button.
    property string panel: ""
    property string picture: ""
    property string nameLabel: ""
    property string closer: ""
    property string message: ""

    objectName: panel
    open: host.shown(panel)
    title: "Purchase complete"
    frameWidth: 560
    onCloseClicked: host.click(closer)

    Column {
        width: parent.width
        spacing: Theme.gap

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            height: 200
            // Rays behind the item, turning slowly while the panel is up.
            Item {
                id: rays
                anchors.centerIn: parent
                width: 220
                height: 220
                Repeater {
                    model: 12
                    Rectangle {
                        required property int index
                        anchors.centerIn: parent
                        width: 14
                        height: 220
                        radius: 7
                        rotation: index * 15
                        gradient: Gradient {
                            GradientStop { position: 0; color: "#00f2c14e" }
                            GradientStop { position: 0.5; color: Theme.shopRay }
                            GradientStop { position: 1; color: "#00f2c14e" }
                        }
                    }
                }
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 24000
                    loops: Animation.Infinite
                    running: success.open
                }
            }
            KeyedPicture {
                anchors.centerIn: parent
                width: 150
                height: 150
                key: success.host.source(success.picture)
            }
        }
        Text {
            width: parent.width
            visible: success.nameLabel.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: success.nameLabel.length > 0 ? success.host.text(success.nameLabel) : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontHeading
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: success.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            color: Theme.textSecondary
        }
        Item { width: 1; height: Theme.unit }
        GameButton {
            objectName: success.closer
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Great"
            onClicked: success.host.click(success.closer)
        }
    }
}
