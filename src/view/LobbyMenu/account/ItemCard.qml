import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// One avatar or equipment item of the profile: its picture and what the player can do with it. In
// use, it wears the green mark; owned, it offers "Use"; not owned, it leads to the shop.
Item {
    id: card

    /// The row as the logic publishes it: picture, locked, use, used (and price for an avatar).
    property var item: ({})
    property bool busy: false
    property int pictureSize: 96
    signal activated(string action)

    readonly property bool used: item.used === true
    readonly property bool usable: item.use === true
    readonly property bool locked: item.locked === true

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: Theme.radius
        color: "#55000000"
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        border.width: card.used ? 3 : Theme.border
        border.color: card.used ? Theme.cloth : Theme.outline
        gradient: Gradient {
            GradientStop { position: 0; color: card.used ? "#1e3a2c" : Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surfaceSunken }
        }
    }
    KeyedPicture {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.unit + 4
        width: card.pictureSize
        height: card.pictureSize
        key: card.item.picture !== undefined ? card.item.picture : ""
        opacity: card.locked ? 0.55 : 1
    }
    Item {
        id: foot
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.unit }
        height: 40

        Spinner {
            anchors.centerIn: parent
            width: 30
            height: 30
            visible: card.busy
        }
        Rectangle {
            anchors.fill: parent
            visible: !card.busy && card.used
            radius: height / 2
            color: Theme.shopOwnedFill
            border.width: 1
            border.color: Theme.cloth
            Text {
                anchors.centerIn: parent
                text: "IN USE"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                font.weight: Font.Black
                font.letterSpacing: Theme.trackingLabel
                color: Theme.cloth
            }
        }
        T.Button {
            id: action
            objectName: card.objectName + (card.usable ? ".use" : ".shop")
            anchors.fill: parent
            visible: !card.busy && !card.used && (card.usable || card.locked)
            focusPolicy: Qt.StrongFocus
            onClicked: card.activated(card.usable ? "use" : "shop")
            background: Rectangle {
                radius: height / 2
                border.width: action.visualFocus ? 3 : (card.usable ? 0 : 1)
                border.color: action.visualFocus ? Theme.accentBright : Theme.outlineBright
                gradient: Gradient {
                    GradientStop { position: 0; color: card.usable ? (action.hovered ? Theme.accentBright : Theme.accent) : (action.hovered ? Theme.outline : Theme.surfaceRaised) }
                    GradientStop { position: 1; color: card.usable ? Theme.accentDeep : Theme.surface }
                }
            }
            contentItem: Text {
                text: card.usable ? "USE" : (card.item.price !== undefined && card.item.price !== "0" ? "SHOP \u00b7 " + card.item.price : "SHOP")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                font.weight: Font.Black
                font.letterSpacing: Theme.trackingLabel
                color: card.usable ? Theme.textOnAccent : Theme.textPrimary
            }
        }
    }
}
