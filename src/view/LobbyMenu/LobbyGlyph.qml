import QtQuick
import QtQuick.Shapes
import Pellucor.View

// The lobby bar's line drawings on a 48 x 48 grid: "shop", "trophy", "profile", "wallet", "mail",
// "friends". Any other name draws a ring.
Item {
    id: glyph

    property string kind: ""
    property color color: Theme.textPrimary

    readonly property var paths: ({
        "shop": "M10 18 L38 18 L35 42 L13 42 Z M17 18 L17 14 A7 7 0 0 1 31 14 L31 18",
        "trophy": "M15 8 L33 8 L33 18 A9 9 0 0 1 15 18 Z M15 11 L9 11 L9 14 A6 6 0 0 0 15 20 M33 11 L39 11 L39 14 A6 6 0 0 1 33 20 M24 27 L24 34 M19 34 L29 34 L29 40 L19 40 Z M14 40 L34 40",
        "profile": "M16 16 A8 8 0 1 0 32 16 A8 8 0 1 0 16 16 M9 42 A15 13 0 0 1 39 42 Z",
        "wallet": "M8 15 L36 15 A4 4 0 0 1 40 19 L40 38 A4 4 0 0 1 36 42 L12 42 A4 4 0 0 1 8 38 Z M10 15 L30 7 L33 15 M30 25 L40 25 L40 32 L30 32 Z",
        "mail": "M7 13 L41 13 L41 37 L7 37 Z M7 13 L24 27 L41 13",
        "friends": "M12 18 A6 6 0 1 0 24 18 A6 6 0 1 0 12 18 M27 16 A5 5 0 1 0 37 16 A5 5 0 1 0 27 16 M5 40 A13 11 0 0 1 31 40 M29 28 A11 9 0 0 1 43 38"
    })

    implicitWidth: 48
    implicitHeight: 48

    Shape {
        anchors.centerIn: parent
        width: 48
        height: 48
        scale: Math.min(glyph.width, glyph.height) / 48
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: glyph.color
            strokeWidth: 3.2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: glyph.paths[glyph.kind] !== undefined ? glyph.paths[glyph.kind] : "M10 24 A14 14 0 1 0 38 24 A14 14 0 1 0 10 24" }
        }
    }
}
