import QtQuick
import Pellucor.View

// One place of the leaderboard: the place (a medal for the first three), the name, the tier badge
// with its name, and the points.
Rectangle {
    id: line

    /// number, name, tier, tierPicture, points, self.
    property var entry: ({})
    readonly property int place: parseInt(entry.number)

    radius: Theme.radiusSmall
    color: entry.self === true ? Theme.shopSelfRow : (place % 2 === 0 ? Theme.surfaceSunken : "#00000000")
    border.width: entry.self === true ? Theme.border : 0
    border.color: Theme.accent

    Rectangle {
        id: medal
        anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: 40
        height: 40
        radius: 20
        visible: line.place >= 1 && line.place <= 3
        color: line.place === 1 ? Theme.accent : line.place === 2 ? Theme.shopSilver : Theme.shopBronze
        border.width: Theme.border
        border.color: "#40000000"
    }
    Text {
        anchors.centerIn: medal
        width: 56
        horizontalAlignment: Text.AlignHCenter
        text: line.entry.number !== undefined ? line.entry.number : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        font.weight: Font.Black
        color: medal.visible ? Theme.textOnAccent : Theme.textSecondary
    }
    Text {
        anchors { left: parent.left; leftMargin: 88; right: tierBox.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        text: line.entry.name !== undefined && line.entry.name.length > 0 ? line.entry.name : "—"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: line.entry.self === true ? Font.Bold : Font.DemiBold
        color: Theme.textPrimary
    }
    Row {
        id: tierBox
        anchors { right: points.left; rightMargin: Theme.padding; verticalCenter: parent.verticalCenter }
        width: 200
        spacing: Theme.unit
        KeyedPicture {
            anchors.verticalCenter: parent.verticalCenter
            width: 38
            height: 38
            key: line.entry.tierPicture !== undefined ? line.entry.tierPicture : "rank/0"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 150
            text: line.entry.tier !== undefined ? line.entry.tier : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }
    }
    Text {
        id: points
        anchors { right: parent.right; rightMargin: Theme.padding; verticalCenter: parent.verticalCenter }
        width: 120
        horizontalAlignment: Text.AlignRight
        text: line.entry.points !== undefined ? line.entry.points : ""
        textFormat: Text.PlainText
        elide: Text.ElideLeft
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: Font.Bold
        color: Theme.accentBright
    }
}
