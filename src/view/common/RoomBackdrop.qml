import QtQuick
import QtQuick.Shapes
import Pellucor.View

// A dark room with one lamp over a pool table: the mood behind the menus. Fills its parent and
// keeps the table in proportion at any width.
Item {
    id: room

    property bool showTable: true
    property bool showBalls: true

    // The table is measured in `u`, the height of a 16:9 frame that fits the canvas, and stands on
    // its bottom edge: a wider window adds room around it, a taller one adds room above it.
    readonly property real u: Math.min(height, width * 9 / 16)
    readonly property real cx: width / 2
    readonly property real nearY: height - u * 0.13
    readonly property real farY: nearY - u * 0.37
    readonly property real nearHalf: u * 0.7
    readonly property real farHalf: u * 0.45
    readonly property real railNear: u * 0.05
    readonly property real railFar: u * 0.032

    // Linear interpolation down the table, 0 far edge .. 1 near edge.
    function edgeY(t) { return farY + (nearY - farY) * t; }
    function halfAt(t) { return farHalf + (nearHalf - farHalf) * t; }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.roomDark }
            GradientStop { position: 0.55; color: Theme.roomWarm }
            GradientStop { position: 1; color: Theme.roomDeep }
        }
    }

    // The lamp's light on the air and the far wall.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: room.cx; centerY: room.height * 0.18
                centerRadius: room.u * 0.95
                focalX: room.cx; focalY: room.height * 0.1
                GradientStop { position: 0; color: "#55ffe9b8" }
                GradientStop { position: 0.35; color: "#1effd98a" }
                GradientStop { position: 1; color: "#00000000" }
            }
            startX: 0; startY: 0
            PathLine { x: room.width; y: 0 }
            PathLine { x: room.width; y: room.height }
            PathLine { x: 0; y: room.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // The lamp: a long shade over the table, lit from inside.
    Item {
        id: lamp
        width: room.u * 0.9
        height: room.u * 0.07
        x: room.cx - width / 2
        y: room.height * 0.06
        Rectangle {
            x: parent.width * 0.5 - 1; y: -room.height; width: 2; height: room.height; color: "#101010"
        }
        Rectangle {
            anchors.fill: parent
            radius: height * 0.35
            gradient: Gradient {
                GradientStop { position: 0; color: "#2b2f22" }
                GradientStop { position: 0.7; color: "#161a12" }
                GradientStop { position: 1; color: "#0b0d08" }
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 10; rightMargin: 10 }
            height: 5
            radius: 2.5
            color: Theme.lampLight
            opacity: 0.9
        }
    }

    Item {
        id: table
        anchors.fill: parent
        visible: room.showTable

        // Shadow of the table on the floor: a circle of soft dark, stretched wide.
        Shape {
            readonly property real r: room.u * 0.2
            x: room.cx - r
            y: room.nearY - r * 0.4
            width: r * 2
            height: r * 2
            transform: Scale { origin.x: room.u * 0.2; origin.y: room.u * 0.2; xScale: room.nearHalf * 1.35 / (room.u * 0.2) }
            ShapePath {
                strokeWidth: 0
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: room.u * 0.2; centerY: room.u * 0.2
                    centerRadius: room.u * 0.2
                    focalX: room.u * 0.2; focalY: room.u * 0.2
                    GradientStop { position: 0; color: "#b0000000" }
                    GradientStop { position: 0.6; color: "#50000000" }
                    GradientStop { position: 1; color: "#00000000" }
                }
                PathAngleArc {
                    centerX: room.u * 0.2; centerY: room.u * 0.2
                    radiusX: room.u * 0.2; radiusY: room.u * 0.2
                    startAngle: 0; sweepAngle: 360
                }
            }
        }

        // The rails and the cloth are smoothed together, in one multisampled layer that covers the
        // table only: a layer of the whole window for each of them held some 30 MB.
        Item {
            id: tableTop
            readonly property real edge: room.cx - room.nearHalf - room.railNear * 1.6 - 4
            x: edge
            y: room.farY - room.railFar - 4
            width: 2 * (room.cx - edge)
            height: room.nearY + room.railNear * 2.2 + 4 - y
            layer.enabled: true
            layer.samples: 4
            // The shapes below are drawn in the room's own coordinates.
            Item {
                x: -tableTop.x
                y: -tableTop.y
                width: room.width
                height: room.height
                // Wooden rails: the outer trapezoid, darker toward the player.
                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeWidth: 2
                        strokeColor: Theme.woodDark
                        joinStyle: ShapePath.RoundJoin
                        fillGradient: LinearGradient {
                            x1: 0; y1: room.farY - room.railFar
                            x2: 0; y2: room.nearY + room.railNear
                            GradientStop { position: 0; color: Theme.woodLight }
                            GradientStop { position: 0.5; color: Theme.wood }
                            GradientStop { position: 1; color: Theme.woodDark }
                        }
                        startX: room.cx - room.farHalf - room.railFar * 1.6; startY: room.farY - room.railFar
                        PathLine { x: room.cx + room.farHalf + room.railFar * 1.6; y: room.farY - room.railFar }
                        PathLine { x: room.cx + room.nearHalf + room.railNear * 1.6; y: room.nearY + room.railNear }
                        PathLine { x: room.cx - room.nearHalf - room.railNear * 1.6; y: room.nearY + room.railNear }
                        PathLine { x: room.cx - room.farHalf - room.railFar * 1.6; y: room.farY - room.railFar }
                    }
                    // The apron below the near rail.
                    ShapePath {
                        strokeWidth: 0
                        strokeColor: "transparent"
                        fillGradient: LinearGradient {
                            x1: 0; y1: room.nearY + room.railNear
                            x2: 0; y2: room.nearY + room.railNear * 2.2
                            GradientStop { position: 0; color: Theme.woodDark }
                            GradientStop { position: 1; color: "#1a0d06" }
                        }
                        startX: room.cx - room.nearHalf - room.railNear * 1.6; startY: room.nearY + room.railNear
                        PathLine { x: room.cx + room.nearHalf + room.railNear * 1.6; y: room.nearY + room.railNear }
                        PathLine { x: room.cx + room.nearHalf + room.railNear * 1.3; y: room.nearY + room.railNear * 2.2 }
                        PathLine { x: room.cx - room.nearHalf - room.railNear * 1.3; y: room.nearY + room.railNear * 2.2 }
                    }
                }

                // The cloth, brightest under the lamp.
                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeWidth: 3
                        strokeColor: Theme.feltShadow
                        fillGradient: RadialGradient {
                            centerX: room.cx; centerY: room.edgeY(0.4)
                            centerRadius: room.nearHalf * 1.05
                            focalX: room.cx; focalY: room.edgeY(0.35)
                            GradientStop { position: 0; color: Theme.feltLit }
                            GradientStop { position: 0.55; color: Theme.felt }
                            GradientStop { position: 1; color: Theme.feltShadow }
                        }
                        startX: room.cx - room.farHalf; startY: room.farY
                        PathLine { x: room.cx + room.farHalf; y: room.farY }
                        PathLine { x: room.cx + room.nearHalf; y: room.nearY }
                        PathLine { x: room.cx - room.nearHalf; y: room.nearY }
                        PathLine { x: room.cx - room.farHalf; y: room.farY }
                    }
                    // The head string, faint.
                    ShapePath {
                        strokeWidth: 1.5
                        strokeColor: "#33ffffff"
                        fillColor: "transparent"
                        startX: room.cx - room.halfAt(0.72); startY: room.edgeY(0.72)
                        PathLine { x: room.cx + room.halfAt(0.72); y: room.edgeY(0.72) }
                    }
                }
            }
        }

        // Sights on the long rails: three between each pair of pockets.
        Repeater {
            model: [0.125, 0.25, 0.375, 0.625, 0.75, 0.875]
            Item {
                required property real modelData
                anchors.fill: parent
                readonly property real t: modelData
                readonly property real rail: room.railFar + (room.railNear - room.railFar) * t
                Rectangle {
                    width: 6; height: 6; radius: 3; color: Theme.sight
                    x: room.cx - room.halfAt(t) - parent.rail * 0.8 - 3
                    y: room.edgeY(t) - 3
                }
                Rectangle {
                    width: 6; height: 6; radius: 3; color: Theme.sight
                    x: room.cx + room.halfAt(t) + parent.rail * 0.8 - 3
                    y: room.edgeY(t) - 3
                }
            }
        }
        Repeater {
            model: [0.25, 0.5, 0.75]
            Item {
                required property real modelData
                anchors.fill: parent
                Rectangle {
                    width: 6; height: 5; radius: 2.5; color: Theme.sight
                    x: room.cx + (modelData - 0.5) * 2 * room.farHalf - 3
                    y: room.farY - room.railFar * 0.55 - 2.5
                }
                Rectangle {
                    width: 7; height: 6; radius: 3; color: Theme.sight
                    x: room.cx + (modelData - 0.5) * 2 * room.nearHalf - 3.5
                    y: room.nearY + room.railNear * 0.5 - 3
                }
            }
        }

        // Pockets: corners and the middle of each long rail.
        Repeater {
            model: [
                { t: 0, side: -1 }, { t: 0, side: 1 },
                { t: 0.5, side: -1 }, { t: 0.5, side: 1 },
                { t: 1, side: -1 }, { t: 1, side: 1 }
            ]
            Rectangle {
                required property var modelData
                readonly property bool middle: modelData.t === 0.5
                readonly property real size: (room.railFar + (room.railNear - room.railFar) * modelData.t) * (middle ? 1.15 : 1.4)
                width: size * (middle ? 1.1 : 1.3)
                height: size
                radius: height / 2
                // Corner pockets sit on the cloth's corners; the middle ones cut into the long rails.
                x: room.cx + modelData.side * (room.halfAt(modelData.t) + (middle ? size * 0.3 : 0)) - width / 2
                y: room.edgeY(modelData.t) - height / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: "#000000" }
                    GradientStop { position: 1; color: "#141414" }
                }
                border.width: 2
                border.color: "#24160c"
            }
        }

        // A rack at the foot spot and the cue ball behind the head string.
        Item {
            id: balls
            anchors.fill: parent
            visible: room.showBalls
            // By rack position; the 8-ball sits in the middle of the third row.
            readonly property var colors: ["#f2c230", "#1f5fbf", "#ee7a22", "#7c2a22", "#151515",
                                           "#d7362f", "#1f8a4c", "#6a3fa0", "#f2c230", "#d7362f",
                                           "#1f5fbf", "#ee7a22", "#6a3fa0", "#7c2a22", "#1f8a4c"]
            readonly property real r: room.u * 0.018
            Repeater {
                // Five rows, apex toward the player.
                model: 15
                Ball {
                    required property int index
                    readonly property int row: index < 1 ? 0 : index < 3 ? 1 : index < 6 ? 2 : index < 10 ? 3 : 4
                    readonly property int first: row * (row + 1) / 2
                    readonly property int col: index - first
                    readonly property real t: 0.3 - row * 0.035
                    readonly property real spread: balls.r * 2.02 * (0.8 + 0.2 * (1 - (0.3 - t)))
                    radius: balls.r * (0.86 + 0.14 * t / 0.3)
                    color: balls.colors[index]
                    x: room.cx + (col - row / 2) * spread - radius
                    y: room.edgeY(t) - radius
                    z: row === 0 ? 5 : 5 - row
                }
            }
            Ball {
                radius: balls.r * 1.08
                color: "#f7f4ea"
                x: room.cx - room.halfAt(0.8) * 0.18 - radius
                y: room.edgeY(0.8) - radius
            }
        }
    }

    // Vignette: the room falls off into dark at the edges.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: room.cx; centerY: room.height * 0.45
                centerRadius: Math.max(room.width, room.height) * 0.8
                focalX: room.cx; focalY: room.height * 0.45
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 0.6; color: "#22000000" }
                GradientStop { position: 1; color: "#cc000000" }
            }
            startX: 0; startY: 0
            PathLine { x: room.width; y: 0 }
            PathLine { x: room.width; y: room.height }
            PathLine { x: 0; y: room.height }
            PathLine { x: 0; y: 0 }
        }
    }
}
