import QtQuick
import QtQuick.Shapes
import Pellucor.View

// One of the twelve emoji, drawn and animated here: a lit face whose eyes, mouth and extras follow
// the animator state the HUD names ("emoji cry" ... "emoji astonished"). Sizes are in hundredths
// of the face.
Item {
    id: face

    property string mood: "emoji astonished"
    property bool running: true
    readonly property real u: width / 100
    readonly property string kind: mood.startsWith("emoji ") ? mood.substring(6) : mood

    implicitWidth: 96
    implicitHeight: 96

    readonly property bool eyesClosed: kind === "laughing" || kind === "sleeping" || kind === "sweet"
    readonly property color skinLight: kind === "rage" ? "#ff8a6a" : "#ffe27a"
    readonly property color skinDark: kind === "rage" ? "#c0261f" : "#f0a21a"

    Item {
        id: body
        width: face.width
        height: face.height
        transformOrigin: Item.Bottom

        // The face, lit from the upper left.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: face.skinLight }
                GradientStop { position: 1; color: face.skinDark }
            }
            border.width: face.u * 2
            border.color: Qt.darker(face.skinDark, 1.25)
        }
        Rectangle {
            x: face.u * 18; y: face.u * 8
            width: face.u * 40; height: face.u * 22
            radius: height / 2
            color: "#ffffff"
            opacity: 0.35
            rotation: -20
        }

        // Brows.
        Repeater {
            model: 2
            Rectangle {
                required property int index
                readonly property bool isLeft: index === 0
                visible: face.kind === "rage" || face.kind === "raised" || face.kind === "sob" || face.kind === "cry"
                width: face.u * 20; height: face.u * 5
                radius: height / 2
                color: "#5a3a0a"
                x: isLeft ? face.u * 22 : face.u * 58
                y: face.u * 24 - (face.kind === "raised" && !isLeft ? browLift.value * face.u : 0)
                rotation: face.kind === "rage" ? (isLeft ? 22 : -22)
                        : (face.kind === "sob" || face.kind === "cry") ? (isLeft ? -18 : 18)
                        : (isLeft ? 0 : -12)
            }
        }
        QtObject {
            id: browLift
            property real value: 6
            property SequentialAnimation run: SequentialAnimation {
                running: face.running && face.kind === "raised"
                loops: Animation.Infinite
                NumberAnimation { target: browLift; property: "value"; to: 12; duration: 260; easing.type: Easing.OutQuad }
                PauseAnimation { duration: 500 }
                NumberAnimation { target: browLift; property: "value"; to: 6; duration: 260; easing.type: Easing.InQuad }
                PauseAnimation { duration: 300 }
            }
        }

        // Open eyes.
        Repeater {
            model: 2
            Rectangle {
                required property int index
                visible: !face.eyesClosed && face.kind !== "sunglasses"
                width: face.kind === "astonished" ? face.u * 15 : face.u * 11
                height: face.kind === "astonished" ? face.u * 17 : face.u * 15
                radius: width / 2
                x: (index === 0 ? face.u * 32 : face.u * 68) - width / 2
                y: face.u * 40 - height / 2
                color: "#3b2508"
                Rectangle {
                    x: parent.width * 0.2; y: parent.height * 0.15
                    width: parent.width * 0.38; height: width
                    radius: width / 2
                    color: "#ffffff"
                    opacity: 0.9
                }
            }
        }
        // Closed eyes: arcs, happy (laughing, sweet) or sleepy.
        Shape {
            anchors.fill: parent
            visible: face.eyesClosed
            layer.enabled: true; layer.samples: 4
            ShapePath {
                strokeColor: "#3b2508"
                strokeWidth: face.u * 4.5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                startX: face.u * 23; startY: face.u * 42
                PathQuad { x: face.u * 41; y: face.u * 42; controlX: face.u * 32; controlY: face.u * (42 - 10 * (face.kind === "sleeping" ? -0.6 : 1)) }
                PathMove { x: face.u * 59; y: face.u * 42 }
                PathQuad { x: face.u * 77; y: face.u * 42; controlX: face.u * 68; controlY: face.u * (42 - 10 * (face.kind === "sleeping" ? -0.6 : 1)) }
            }
        }

        // Mouths. A wide open grin: laughing, sweet, stuck out.
        Shape {
            anchors.fill: parent
            visible: face.kind === "laughing" || face.kind === "sweet" || face.kind === "stuck out"
            layer.enabled: true; layer.samples: 4
            ShapePath {
                strokeColor: "#5a2a08"
                strokeWidth: face.u * 2.5
                fillColor: face.kind === "sweet" ? "transparent" : "#6b1d12"
                joinStyle: ShapePath.RoundJoin
                capStyle: ShapePath.RoundCap
                startX: face.kind === "sweet" ? face.u * 34 : face.u * 26
                startY: face.u * 60
                PathQuad {
                    x: face.kind === "sweet" ? face.u * 66 : face.u * 74; y: face.u * 60
                    controlX: face.u * 50
                    controlY: face.kind === "sweet" ? face.u * 74 : face.u * 90
                }
                PathLine { x: face.kind === "sweet" ? face.u * 66 : face.u * 26; y: face.u * 60 }
            }
        }
        // The tongue of "stuck out".
        Rectangle {
            visible: face.kind === "stuck out"
            x: face.u * 44; y: face.u * 66
            width: face.u * 16; height: face.u * 20
            radius: width / 2
            color: "#ff5a7a"
            border.color: "#b3264a"
            border.width: face.u * 1.5
            transformOrigin: Item.Top
            rotation: tongue.value
        }
        QtObject {
            id: tongue
            property real value: 0
            property SequentialAnimation run: SequentialAnimation {
                running: face.running && face.kind === "stuck out"
                loops: Animation.Infinite
                NumberAnimation { target: tongue; property: "value"; to: 14; duration: 180 }
                NumberAnimation { target: tongue; property: "value"; to: -14; duration: 360 }
                NumberAnimation { target: tongue; property: "value"; to: 0; duration: 180 }
            }
        }
        // A small "o" (astonished, sleeping), a frown (cry, sob, rage), a smirk (raised, nerd, sunglasses).
        Rectangle {
            visible: face.kind === "astonished" || face.kind === "sleeping"
            width: face.kind === "astonished" ? face.u * 18 : face.u * 10
            height: face.kind === "astonished" ? face.u * 22 * mouthPop.value : face.u * 8
            radius: width / 2
            x: face.u * 50 - width / 2
            y: face.u * 72 - height / 2
            color: "#6b1d12"
            border.color: "#5a2a08"
            border.width: face.u * 2
        }
        QtObject {
            id: mouthPop
            property real value: 1
            property SequentialAnimation run: SequentialAnimation {
                running: face.running && face.kind === "astonished"
                loops: Animation.Infinite
                NumberAnimation { target: mouthPop; property: "value"; to: 1.25; duration: 220; easing.type: Easing.OutBack }
                NumberAnimation { target: mouthPop; property: "value"; to: 0.9; duration: 400 }
                PauseAnimation { duration: 300 }
            }
        }
        Shape {
            anchors.fill: parent
            layer.enabled: true; layer.samples: 4
            visible: face.kind === "cry" || face.kind === "sob" || face.kind === "rage" || face.kind === "raised"
                     || face.kind === "nerd" || face.kind === "sunglasses"
            ShapePath {
                id: lowMouth
                readonly property bool frown: face.kind === "cry" || face.kind === "sob" || face.kind === "rage"
                strokeColor: "#5a2a08"
                strokeWidth: face.u * 4.5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                startX: face.u * (face.kind === "raised" ? 38 : 34)
                startY: face.u * (frown ? 76 : 68)
                PathQuad {
                    x: face.u * 66
                    y: face.u * (face.kind === "raised" ? 64 : (lowMouth.frown ? 76 : 68))
                    controlX: face.u * 50
                    controlY: face.u * (lowMouth.frown ? 64 : 80)
                }
            }
        }

        // Glasses: round frames for the nerd, dark lenses with a glint for sunglasses.
        Item {
            anchors.fill: parent
            visible: face.kind === "nerd" || face.kind === "sunglasses"
            Repeater {
                model: 2
                Rectangle {
                    required property int index
                    readonly property bool darkLens: face.kind === "sunglasses"
                    width: darkLens ? face.u * 30 : face.u * 24
                    height: darkLens ? face.u * 20 : face.u * 24
                    radius: darkLens ? face.u * 8 : width / 2
                    x: (index === 0 ? face.u * 32 : face.u * 68) - width / 2
                    y: face.u * 40 - height / 2
                    color: darkLens ? "#15181c" : "#33ffffff"
                    border.width: face.u * 3.5
                    border.color: "#15181c"
                    clip: true
                    Rectangle {
                        visible: parent.darkLens
                        width: parent.width * 0.25
                        height: parent.height * 2
                        y: -parent.height * 0.5
                        x: glint.value * parent.width * 1.6 - width
                        rotation: 25
                        color: "#ffffff"
                        opacity: 0.45
                    }
                }
            }
            Rectangle {
                x: face.u * 44; y: face.u * 37
                width: face.u * 12; height: face.u * 3.5
                color: "#15181c"
            }
        }
        QtObject {
            id: glint
            property real value: 0
            property SequentialAnimation run: SequentialAnimation {
                running: face.running && face.kind === "sunglasses"
                loops: Animation.Infinite
                NumberAnimation { target: glint; property: "value"; from: 0; to: 1; duration: 700; easing.type: Easing.InOutQuad }
                PauseAnimation { duration: 700 }
            }
        }
        // The nerd's buck teeth.
        Rectangle {
            visible: face.kind === "nerd"
            x: face.u * 44; y: face.u * 70
            width: face.u * 12; height: face.u * 9
            radius: face.u * 2
            color: "#ffffff"
            border.color: "#5a2a08"
            border.width: face.u * 1.2
            Rectangle { anchors.centerIn: parent; width: face.u * 1.2; height: parent.height; color: "#5a2a08" }
        }

        // Blush of "sweet".
        Repeater {
            model: face.kind === "sweet" ? 2 : 0
            Rectangle {
                required property int index
                width: face.u * 16; height: face.u * 9
                radius: height / 2
                x: (index === 0 ? face.u * 24 : face.u * 76) - width / 2
                y: face.u * 54
                color: "#ff6f91"
                opacity: 0.6
            }
        }

        // The grawlix bar of "symbol": a black bar with jumping marks in place of the mouth.
        Rectangle {
            visible: face.kind === "symbol"
            x: face.u * 24; y: face.u * 60
            width: face.u * 52; height: face.u * 22
            radius: face.u * 5
            color: "#1a1a1a"
            Row {
                anchors.centerIn: parent
                spacing: face.u * 3
                Repeater {
                    model: 4
                    Shape {
                        id: mark
                        required property int index
                        width: face.u * 9; height: face.u * 12
                        y: (index % 2 === 0 ? -1 : 1) * symbolHop.value * face.u
                        layer.enabled: true; layer.samples: 4
                        ShapePath {
                            strokeColor: ["#ff5a5f", "#f2c14e", "#4aa3df", "#3fc486"][mark.index]
                            strokeWidth: face.u * 2.4
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            startX: 0; startY: mark.height * 0.5
                            PathLine { x: mark.width; y: mark.height * 0.5 }
                            PathMove { x: mark.width * 0.5; y: 0 }
                            PathLine { x: mark.width * 0.5; y: mark.height }
                            PathMove { x: 0; y: 0 }
                            PathLine { x: mark.width; y: mark.height }
                        }
                    }
                }
            }
        }
        QtObject {
            id: symbolHop
            property real value: 0
            property SequentialAnimation run: SequentialAnimation {
                running: face.running && face.kind === "symbol"
                loops: Animation.Infinite
                NumberAnimation { target: symbolHop; property: "value"; to: 2.5; duration: 120 }
                NumberAnimation { target: symbolHop; property: "value"; to: -2.5; duration: 240 }
                NumberAnimation { target: symbolHop; property: "value"; to: 0; duration: 120 }
            }
        }

        // Tears: one falling drop (cry), two streams (sob).
        Rectangle {
            visible: face.kind === "cry"
            width: face.u * 10; height: face.u * 14
            radius: width / 2
            x: face.u * 24
            y: face.u * 46 + tear.value * face.u * 40
            opacity: 1 - tear.value * 0.8
            color: "#6ec6ff"
            border.color: "#2f86c8"
            border.width: face.u * 1.2
        }
        QtObject {
            id: tear
            property real value: 0
            property NumberAnimation run: NumberAnimation {
                target: tear; property: "value"; from: 0; to: 1
                duration: 900; easing.type: Easing.InQuad
                loops: Animation.Infinite
                running: face.running && face.kind === "cry"
            }
        }
        Repeater {
            model: face.kind === "sob" ? 2 : 0
            Rectangle {
                required property int index
                width: face.u * 9
                height: face.u * (36 + 10 * streams.value)
                radius: width / 2
                x: (index === 0 ? face.u * 32 : face.u * 68) - width / 2
                y: face.u * 46
                color: "#6ec6ff"
                opacity: 0.9
            }
        }
        QtObject {
            id: streams
            property real value: 0
            property SequentialAnimation run: SequentialAnimation {
                running: face.running && face.kind === "sob"
                loops: Animation.Infinite
                NumberAnimation { target: streams; property: "value"; to: 1; duration: 300 }
                NumberAnimation { target: streams; property: "value"; to: 0; duration: 300 }
            }
        }

        // Steam of "rage".
        Repeater {
            model: face.kind === "rage" ? 2 : 0
            Rectangle {
                required property int index
                width: face.u * 14; height: width
                radius: width / 2
                x: (index === 0 ? -face.u * 4 : face.u * 90) + (index === 0 ? -1 : 1) * steam.value * face.u * 10
                y: face.u * 10 - steam.value * face.u * 14
                color: "#ffffff"
                opacity: 0.8 * (1 - steam.value)
                scale: 0.6 + steam.value
            }
        }
        QtObject {
            id: steam
            property real value: 0
            property NumberAnimation run: NumberAnimation {
                target: steam; property: "value"; from: 0; to: 1; duration: 700
                loops: Animation.Infinite
                running: face.running && face.kind === "rage"
            }
        }
    }

    // Sleep marks rising from the face.
    Repeater {
        model: face.kind === "sleeping" ? 3 : 0
        Shape {
            id: zed
            required property int index
            readonly property real phase: (sleep.value + index / 3) % 1
            width: face.u * (10 + index * 3); height: width
            x: face.u * 70 + phase * face.u * 24
            y: face.u * 10 - phase * face.u * 30
            opacity: phase < 0.8 ? 1 : (1 - phase) * 5
            layer.enabled: true; layer.samples: 4
            ShapePath {
                strokeColor: "#cfe3ff"
                strokeWidth: face.u * 2.6
                fillColor: "transparent"
                joinStyle: ShapePath.RoundJoin
                capStyle: ShapePath.RoundCap
                startX: 0; startY: 0
                PathLine { x: zed.width; y: 0 }
                PathLine { x: 0; y: zed.height }
                PathLine { x: zed.width; y: zed.height }
            }
        }
    }
    QtObject {
        id: sleep
        property real value: 0
        property NumberAnimation run: NumberAnimation {
            target: sleep; property: "value"; from: 0; to: 1; duration: 2400
            loops: Animation.Infinite
            running: face.running && face.kind === "sleeping"
        }
    }

    // Hearts floating up from "sweet".
    Repeater {
        model: face.kind === "sweet" ? 2 : 0
        Shape {
            id: heart
            required property int index
            readonly property real phase: (hearts.value + index * 0.5) % 1
            width: face.u * 18; height: width
            x: (index === 0 ? -face.u * 6 : face.u * 84) + Math.sin(phase * 6.28) * face.u * 4
            y: face.u * 30 - phase * face.u * 40
            opacity: 1 - phase
            layer.enabled: true; layer.samples: 4
            ShapePath {
                fillColor: "#ff4f7b"
                strokeColor: "#c2185b"
                strokeWidth: face.u * 1
                startX: heart.width / 2; startY: heart.height * 0.9
                PathCubic { x: heart.width / 2; y: heart.height * 0.3; control1X: -heart.width * 0.2; control1Y: heart.height * 0.45; control2X: heart.width * 0.2; control2Y: -heart.height * 0.1 }
                PathCubic { x: heart.width / 2; y: heart.height * 0.9; control1X: heart.width * 0.8; control1Y: -heart.height * 0.1; control2X: heart.width * 1.2; control2Y: heart.height * 0.45 }
            }
        }
    }
    QtObject {
        id: hearts
        property real value: 0
        property NumberAnimation run: NumberAnimation {
            target: hearts; property: "value"; from: 0; to: 1; duration: 1600
            loops: Animation.Infinite
            running: face.running && face.kind === "sweet"
        }
    }

    // The whole face moves with its mood: shakes with laughter, trembles with rage, breathes in
    // sleep, bobs otherwise.
    SequentialAnimation {
        running: face.running
        loops: Animation.Infinite
        alwaysRunToEnd: false
        NumberAnimation {
            target: body; property: "rotation"
            to: face.kind === "laughing" ? 8 : face.kind === "rage" ? 3 : 0
            duration: face.kind === "rage" ? 50 : 140
        }
        NumberAnimation {
            target: body; property: "rotation"
            to: face.kind === "laughing" ? -8 : face.kind === "rage" ? -3 : 0
            duration: face.kind === "rage" ? 100 : 280
        }
        NumberAnimation {
            target: body; property: "scale"
            to: face.kind === "sleeping" ? 1.04 : face.kind === "laughing" || face.kind === "rage" ? 1 : 1.06
            duration: face.kind === "sleeping" ? 900 : 200
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: body; property: "scale"; to: 1
            duration: face.kind === "sleeping" ? 900 : 200
            easing.type: Easing.InOutQuad
        }
    }
}
