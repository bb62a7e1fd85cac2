import QtQuick
import QtQuick3D

// The cue: it turns with the stick about the cue ball and slides back with the power. Drawn from its tip
// backwards along -x of the stick (at yaw 0 the stick aims along +x), its butt raised a little.
Node {
    id: cue

    property var state: null
    property real radius: 0.11
    property real unit: 100
    required property var design
    property bool mapShadows: true

    // Where the tip meets the ball: right of the centre and above it as the shooter sees it (metres).
    readonly property real contactRight: state ? state.contactRight : 0
    readonly property real contactUp: state ? state.contactUp : 0
    // The ball's face at that point, then the gap and the draw-back behind it.
    readonly property real faceDistance: Math.sqrt(Math.max(0, radius * radius - contactRight * contactRight
                                                            - contactUp * contactUp))
    readonly property real tipDistance: faceDistance + (state ? state.tipGap + state.drawBack : 0.05)
    // Each piece: where it starts behind the tip and ends (metres), its radius, its colour and gloss.
    readonly property var pieces: [
        { from: 0.0, to: 0.016, r: 0.017, colour: "#2f6fae", rough: 0.9 },
        { from: 0.016, to: 0.05, r: 0.018, colour: "#f4f1ea", rough: 0.3 },
        { from: 0.05, to: 0.8, r: 0.02, colour: design.shaft, rough: 0.35 },
        { from: 0.8, to: 1.55, r: 0.023, colour: design.shaft, rough: 0.35 },
        { from: 1.55, to: 1.59, r: 0.026, colour: design.accent, rough: 0.2, metal: 0.8 },
        { from: 1.59, to: 2.25, r: 0.028, colour: design.butt, rough: 0.18 },
        { from: 2.25, to: 2.27, r: 0.03, colour: design.accent, rough: 0.2, metal: 0.8 },
        { from: 2.27, to: 2.85, r: 0.031, colour: design.wrap, rough: 0.8 },
        { from: 2.85, to: 2.87, r: 0.032, colour: design.accent, rough: 0.2, metal: 0.8 },
        { from: 2.87, to: 3.12, r: 0.033, colour: design.butt, rough: 0.18 },
        { from: 3.12, to: 3.16, r: 0.032, colour: "#0b0b0b", rough: 0.7 }
    ]

    visible: state ? state.shown : false
    position: state ? Qt.vector3d(state.x * unit, state.y * unit, state.z * unit) : Qt.vector3d(0, 0, 0)
    eulerRotation.y: state ? state.yaw : 0

    Node {
        // The stick's own frame has the aim along +x and the shooter's right along +z.
        y: cue.contactUp * cue.unit
        z: cue.contactRight * cue.unit

        Node {
            // The butt is raised about the tip, so the tip stays on the contact: the cue meets the ball
            // slightly from above.
            x: -cue.tipDistance * cue.unit
            eulerRotation.z: -4
            Repeater3D {
                model: cue.pieces
                delegate: Model {
                    required property var modelData
                    source: "#Cylinder"
                    x: -(modelData.from + modelData.to) / 2 * cue.unit
                    eulerRotation.z: 90
                    scale: Qt.vector3d(modelData.r * cue.unit / 50, (modelData.to - modelData.from) * cue.unit / 100,
                                       modelData.r * cue.unit / 50)
                    castsShadows: cue.mapShadows
                    receivesShadows: false
                    materials: PrincipledMaterial {
                        baseColor: modelData.colour
                        roughness: modelData.rough
                        metalness: modelData.metal === undefined ? 0 : modelData.metal
                    }
                }
            }
        }
    }
}
