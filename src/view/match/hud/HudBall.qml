import QtQuick
import Pellucor.View

// A ball of the remaining-ball rows, drawn from its picture key ("ball/<set>/<n>": picture n is
// ball n + 1, picture 7 the 8-ball; the set is "default" or 2..6) in the colours of that ball set, as
// on the table. Stripes carry a white band; every ball its number.
Item {
    id: ball

    property string key: ""
    property real radius: 12

    readonly property int number: {
        const parts = key.split("/");
        const picture = parts.length === 3 ? parseInt(parts[2]) : NaN;
        return isNaN(picture) ? 0 : picture + 1;
    }
    readonly property int ballSet: {
        const parts = key.split("/");
        const set = parts.length === 3 ? parseInt(parts[1]) : NaN;
        return isNaN(set) ? 1 : set;
    }
    readonly property color white: look.ballWhiteOf(ballSet)
    readonly property color colour: number >= 1 && number <= 15 ? look.ballColor(ballSet, number) : white

    TableLook { id: look }

    width: radius * 2
    height: radius * 2
    visible: number > 0

    Rectangle {
        id: shell
        anchors.fill: parent
        radius: width / 2
        color: ball.number > 8 ? ball.white : ball.colour
        clip: true
        // A stripe's colour band across the middle.
        Rectangle {
            visible: ball.number > 8
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: parent.height * 0.56
            color: ball.colour
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: ball.radius * 1.05
        height: width
        radius: width / 2
        color: ball.white
        Text {
            anchors.centerIn: parent
            text: ball.number
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(7, ball.radius * 0.78)
            font.weight: Font.Bold
            color: "#141414"
        }
    }
    // Lamp light from above and a rim of shade.
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: "#55ffffff" }
            GradientStop { position: 0.5; color: "#00ffffff" }
            GradientStop { position: 1; color: "#66000000" }
        }
        border.width: 1
        border.color: "#55000000"
    }
}
