import QtQuick
import QtQuick3D

// The aim guide just above the cloth: the line from the cue ball to the contact, the ghost ball there (or
// the restricted marker when the ball may not be hit first), and where both balls go afterwards.
Node {
    id: guide

    property var state: null
    property real radius: 0.11
    property real unit: 100
    required property Texture ring
    required property Texture restricted

    readonly property bool shown: state ? state.shown : false
    readonly property real lift: 0.006

    component Segment: Model {
        property real ax
        property real az
        property real bx
        property real bz
        property real thickness: 0.018
        property color colour: "#ffffff"
        property real alpha: 0.85
        readonly property real len: Math.hypot(bx - ax, bz - az)
        source: "#Cube"
        visible: len > 0.001
        position: Qt.vector3d((ax + bx) / 2 * guide.unit, guide.lift * guide.unit, (az + bz) / 2 * guide.unit)
        eulerRotation.y: Math.atan2(-(bz - az), bx - ax) * 180 / Math.PI
        scale: Qt.vector3d(len * guide.unit / 100, 0.002 * guide.unit / 100, thickness * guide.unit / 100)
        castsShadows: false
        receivesShadows: false
        materials: DefaultMaterial {
            lighting: DefaultMaterial.NoLighting
            diffuseColor: colour
            opacity: alpha
        }
    }

    visible: shown

    Segment {
        ax: guide.state ? guide.state.fromX : 0
        az: guide.state ? guide.state.fromZ : 0
        bx: guide.state ? guide.state.toX : 0
        bz: guide.state ? guide.state.toZ : 0
    }
    Segment {
        visible: guide.state !== null && guide.state.cueLineShown && len > 0.001
        ax: guide.state ? guide.state.cueFromX : 0
        az: guide.state ? guide.state.cueFromZ : 0
        bx: guide.state ? guide.state.cueToX : 0
        bz: guide.state ? guide.state.cueToZ : 0
        thickness: 0.014
        alpha: 0.55
    }
    Segment {
        visible: guide.state !== null && guide.state.objectLineShown && len > 0.001
        ax: guide.state ? guide.state.objectFromX : 0
        az: guide.state ? guide.state.objectFromZ : 0
        bx: guide.state ? guide.state.objectToX : 0
        bz: guide.state ? guide.state.objectToZ : 0
        thickness: 0.016
        colour: "#ffe08a"
        alpha: 0.8
    }

    // The ghost ball: where the cue ball's centre will be at the contact.
    Node {
        visible: guide.state !== null && guide.state.ghostShown
        position: guide.state ? Qt.vector3d(guide.state.markerX * guide.unit, guide.state.height * guide.unit,
                                            guide.state.markerZ * guide.unit)
                              : Qt.vector3d(0, 0, 0)
        Model {
            source: "#Sphere"
            scale: Qt.vector3d(guide.radius * guide.unit / 50, guide.radius * guide.unit / 50, guide.radius * guide.unit / 50)
            castsShadows: false
            receivesShadows: false
            materials: DefaultMaterial {
                lighting: DefaultMaterial.NoLighting
                diffuseColor: "#ffffff"
                opacity: 0.16
            }
        }
        Model {
            source: "#Rectangle"
            y: (guide.lift - (guide.state ? guide.state.height : 0)) * guide.unit + 0.3
            eulerRotation.x: -90
            scale: Qt.vector3d(guide.radius * guide.unit * 2.1 / 100, guide.radius * guide.unit * 2.1 / 100, 1)
            castsShadows: false
            receivesShadows: false
            materials: MarkMaterial {
                baseColor: "#ffffff"
                baseColorMap: guide.ring
                opacity: 0.95
            }
        }
    }

    // The restricted marker: the first ball met may not be hit first.
    Model {
        visible: guide.state !== null && guide.state.restrictedShown
        source: "#Rectangle"
        position: guide.state ? Qt.vector3d(guide.state.markerX * guide.unit, (guide.state.height + guide.radius + 0.01) * guide.unit,
                                            guide.state.markerZ * guide.unit)
                              : Qt.vector3d(0, 0, 0)
        eulerRotation.x: -90
        scale: Qt.vector3d(guide.radius * guide.unit * 2.2 / 100, guide.radius * guide.unit * 2.2 / 100, 1)
        castsShadows: false
        receivesShadows: false
        materials: MarkMaterial {
            baseColor: "#ff4d4d"
            baseColorMap: guide.restricted
        }
    }
}
