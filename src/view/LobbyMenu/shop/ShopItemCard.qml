import QtQuick
import Pellucor.View

// One item of the shop: its picture, its name and either its price or the owned mark. A press (or
// Enter on the focused card) asks the shop to offer it; the shop decides what that opens.
Item {
    id: card

    /// The row as the shop publishes it: env, picture, name, price, owned, buyable, loaded.
    property var item: ({})
    /// The list is waiting for the backend.
    property bool busy: false
    /// What a press offers: "buy" on an avatar, "view" on a set.
    property string verb: "BUY"
    /// Whether a press leads anywhere, for the hover and the focus ring.
    property bool pressable: false
    property int pictureSize: 112
    /// The parts an item is made of, shown small under its name ("cue/3", ...), each with a caption.
    property var parts: []
    signal activated()

    readonly property bool owned: item.owned === true
    readonly property bool loaded: item.loaded === true
    /// Its purchase is on its way.
    readonly property bool buying: item.buying === true

    activeFocusOnTab: true
    Keys.onReturnPressed: card.activated()
    Keys.onEnterPressed: card.activated()
    Keys.onSpacePressed: card.activated()

    scale: touch.pressed && card.pressable ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: -5
        radius: Theme.radius
        color: "#55000000"
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Theme.radius
        border.width: card.activeFocus ? 3 : Theme.border
        border.color: card.activeFocus ? Theme.accentBright
                    : card.owned ? Theme.cloth
                    : (touch.containsMouse && card.pressable ? Theme.accent : Theme.outline)
        gradient: Gradient {
            GradientStop { position: 0; color: touch.containsMouse && card.pressable ? Theme.outline : Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surfaceSunken }
        }
        // The lamp over the picture.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: picture.y - 10
            width: card.pictureSize + 20
            height: width
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.shopLampGlow }
                GradientStop { position: 1; color: "#00000000" }
            }
        }
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: card.pressable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.activated()
    }

    KeyedPicture {
        id: picture
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.unit + 10
        width: card.pictureSize
        height: card.pictureSize
        key: card.item.picture !== undefined ? card.item.picture : ""
    }

    Text {
        id: name
        anchors { left: parent.left; right: parent.right; top: picture.bottom; topMargin: Theme.unit + 4; leftMargin: Theme.gap; rightMargin: Theme.gap }
        horizontalAlignment: Text.AlignHCenter
        text: card.loaded && card.item.name ? card.item.name : " "
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }

    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: name.bottom; topMargin: Theme.gap }
        spacing: Theme.unit
        visible: card.parts.length > 0
        Repeater {
            model: card.parts
            Column {
                required property var modelData
                spacing: 4
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 52
                    height: 52
                    radius: Theme.radiusSmall
                    color: Theme.surfaceSunken
                    border.width: Theme.border
                    border.color: Theme.outline
                    KeyedPicture {
                        anchors.fill: parent
                        anchors.margins: 4
                        key: modelData.key
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData.caption
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption - 3
                    font.weight: Font.DemiBold
                    font.letterSpacing: Theme.trackingLabel
                    font.capitalization: Font.AllUppercase
                    color: Theme.textMuted
                }
            }
        }
    }

    Item {
        id: foot
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: Theme.gap }
        height: 44

        ShopOwnedMark {
            anchors.centerIn: parent
            visible: card.owned
        }
        // The price on a gold pill that says what a press does.
        Rectangle {
            anchors.centerIn: parent
            visible: card.loaded && !card.owned && !card.buying
            width: Math.min(parent.width - Theme.gap * 2, pill.implicitWidth + Theme.gap * 2)
            height: 44
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.accent }
                GradientStop { position: 1; color: Theme.accentDeep }
            }
            Row {
                id: pill
                anchors.centerIn: parent
                spacing: Theme.unit
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.verb
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.Black
                    font.letterSpacing: Theme.trackingLabel
                    color: Theme.textOnAccent
                }
                ShopPrice {
                    anchors.verticalCenter: parent.verticalCenter
                    amount: card.item.price !== undefined ? card.item.price : ""
                    size: Theme.fontLabel
                    color: Theme.textOnAccent
                    maxTextWidth: Math.max(40, card.width - 150)
                }
            }
        }
        Spinner {
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: (!card.loaded && card.busy) || card.buying
        }
        Text {
            anchors.centerIn: parent
            visible: !card.loaded && !card.busy
            text: "Not on sale"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            color: Theme.textMuted
        }
    }
}
