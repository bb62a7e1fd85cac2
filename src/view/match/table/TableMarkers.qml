import QtQuick
import QtQuick3D
import Pellucor.View

// Marks on the cloth: rings under the balls the seat on turn must pot, the cue ball in hand and the
// shaded area behind the head string, the pockets of the 8-ball call, and the flash of a ball dropping.
Node {
    id: marks

    property var state: null
    required property var setup
    property real radius: 0.11
    property real unit: 100
    required property Texture ring

    // A flat ring lying on the cloth, centred at (x, z) metres.
    component Ring: Model {
        property real cx
        property real cz
        property real size: 0.3
        property color colour: Theme.accent
        property real alpha: 0.9
        property real lift: 0.004
        source: "#Rectangle"
        position: Qt.vector3d(cx * marks.unit, lift * marks.unit, cz * marks.unit)
        eulerRotation.x: -90
        scale: Qt.vector3d(size * marks.unit / 100, size * marks.unit / 100, 1)
        castsShadows: false
        receivesShadows: false
        materials: MarkMaterial {
            baseColor: colour
            baseColorMap: marks.ring
            opacity: alpha
        }
    }

    // One pulse for every mark that breathes, so they move together.
    property real pulse: 0
    SequentialAnimation on pulse {
        running: marks.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 700; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 700; easing.type: Easing.InOutSine }
    }

    Repeater3D {
        model: marks.state ? marks.state.turnMarkers : []
        delegate: Ring {
            required property var modelData
            cx: modelData.x
            cz: modelData.z
            size: marks.radius * (3.3 + 0.3 * marks.pulse)
            colour: Theme.accentBright
            alpha: 0.6 + 0.4 * marks.pulse
        }
    }

    // Behind the head string while the break's ball is in hand: the rest of the bed is dimmed, and the
    // line itself is drawn.
    Node {
        visible: marks.state !== null && marks.state.headStringShown
        readonly property real left: -marks.setup.length / 2
        Model {
            source: "#Rectangle"
            readonly property real span: marks.setup.length / 2 - marks.setup.headStringX
            position: Qt.vector3d((marks.setup.headStringX + span / 2) * marks.unit, 0.003 * marks.unit, 0)
            eulerRotation.x: -90
            scale: Qt.vector3d(span * marks.unit / 100, marks.setup.width * marks.unit / 100, 1)
            castsShadows: false
            receivesShadows: false
            materials: DefaultMaterial {
                lighting: DefaultMaterial.NoLighting
                diffuseColor: "#000000"
                opacity: 0.32
            }
        }
        Model {
            source: "#Cube"
            position: Qt.vector3d(marks.setup.headStringX * marks.unit, 0.003 * marks.unit, 0)
            scale: Qt.vector3d(0.02 * marks.unit / 100, 0.002 * marks.unit / 100, marks.setup.width * marks.unit / 100)
            castsShadows: false
            materials: DefaultMaterial {
                lighting: DefaultMaterial.NoLighting
                diffuseColor: Theme.sight
                opacity: 0.7
            }
        }
    }

    // The cue ball in hand: a ring around it, green where it may lie and red where it may not.
    Ring {
        visible: marks.state !== null && marks.state.inHandShown
        cx: marks.state ? marks.state.inHandX : 0
        cz: marks.state ? marks.state.inHandZ : 0
        size: marks.radius * (3.2 + 0.3 * marks.pulse)
        colour: marks.state && !marks.state.inHandClear ? Theme.danger : Theme.cloth
        alpha: 0.95
        lift: 0.006
    }

    // The 8-ball call: every pocket glows while the choice is open; the called one keeps a bright ring.
    Repeater3D {
        model: marks.setup.pockets
        delegate: Node {
            id: pocketMark
            required property var modelData
            required property int index
            readonly property bool selected: marks.state !== null && marks.state.selectedPockets.length > index
                                             && marks.state.selectedPockets[index] === true
            readonly property int drops: marks.state !== null && marks.state.pocketDrops.length > index
                                         ? marks.state.pocketDrops[index] : 0
            Ring {
                visible: pocketMark.selected || (marks.state !== null && marks.state.pocketChoosing)
                cx: pocketMark.modelData.x
                cz: pocketMark.modelData.z
                lift: 0.2
                size: (pocketMark.modelData.linerRadius + 0.1) * 2 * (pocketMark.selected ? 1.0 + 0.08 * marks.pulse : 1.0)
                colour: pocketMark.selected ? Theme.accentBright : Theme.textPrimary
                alpha: pocketMark.selected ? 1.0 : 0.35 + 0.4 * marks.pulse
            }
            // A drop: a ring that spreads from the pocket and fades.
            Ring {
                id: burst
                property real t: 1
                visible: t < 1
                cx: pocketMark.modelData.x
                cz: pocketMark.modelData.z
                lift: 0.21
                size: (pocketMark.modelData.linerRadius * 2) * (1 + 1.6 * t)
                colour: Theme.accentBright
                alpha: (1 - t) * 0.9
            }
            NumberAnimation {
                id: burstAnimation
                target: burst
                property: "t"
                from: 0
                to: 1
                duration: 650
                easing.type: Easing.OutCubic
            }
            onDropsChanged: if (drops > 0) burstAnimation.restart()
        }
    }
}
