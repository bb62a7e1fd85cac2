import QtQuick
import QtQuick3D
import Pellucor.Ui
import Pellucor.View

// One ball where the match shows it: its pose between physics steps, its painted face, a gloss that
// catches the lamps, a soft contact shadow and a short streak behind it while it runs.
Node {
    id: ball

    // The ball's published state (BallView), or null before the match publishes it.
    property var state: null
    property int ballSet: 1
    property real radius: 0.11
    property real unit: 100
    required property var look
    required property Texture blob
    required property Texture streak
    property bool mapShadows: true

    readonly property bool shown: state ? state.shown : false
    readonly property int number: state ? state.number : 0
    readonly property real px: state ? state.x : 0
    readonly property real py: state ? state.y : 0
    readonly property real pz: state ? state.z : 0
    readonly property real speed: state ? state.speed : 0

    // The direction of travel, from the last two frames' positions.
    property real lastX: 0
    property real lastZ: 0
    property real headingX: 1
    property real headingZ: 0
    onPxChanged: follow()
    onPzChanged: follow()
    function follow() {
        const dx = px - lastX, dz = pz - lastZ;
        const d = Math.hypot(dx, dz);
        if (d > 1e-5 && d < 1.0) {
            headingX = dx / d;
            headingZ = dz / d;
        }
        lastX = px;
        lastZ = pz;
    }

    visible: shown

    Node {
        position: Qt.vector3d(ball.px * ball.unit, ball.py * ball.unit, ball.pz * ball.unit)
        rotation: ball.state ? Qt.quaternion(ball.state.qw, ball.state.qx, ball.state.qy, ball.state.qz)
                             : Qt.quaternion(1, 0, 0, 0)
        Model {
            geometry: BallMesh { segments: ball.mapShadows ? 48 : 24 }
            // Turned so that a ball at rest in its home pose shows a number on top.
            eulerRotation.z: 90
            scale: Qt.vector3d(ball.radius * ball.unit / 50, ball.radius * ball.unit / 50, ball.radius * ball.unit / 50)
            castsShadows: ball.mapShadows
            receivesShadows: false
            materials: PrincipledMaterial {
                baseColorMap: Texture {
                    textureData: TablePicture {
                        kind: "ball"
                        number: ball.number
                        colour: ball.look.ballColor(ball.ballSet, ball.number)
                        white: ball.look.ballWhiteOf(ball.ballSet)
                        fontFamily: Theme.fontFamily
                    }
                }
                roughness: ball.look.glossOf(ball.ballSet)
                specularAmount: 1.0
                metalness: 0
            }
        }
    }

    // Contact shadow: soft and round, always under the ball on the cloth (the lamp hangs straight above).
    Model {
        source: "#Rectangle"
        visible: !ball.mapShadows && ball.py < ball.radius * 2
        position: Qt.vector3d(ball.px * ball.unit + 1.5, 0.25, ball.pz * ball.unit + 2.5)
        eulerRotation.x: -90
        scale: Qt.vector3d(ball.radius * ball.unit * 2.6 / 100, ball.radius * ball.unit * 2.6 / 100, 1)
        castsShadows: false
        receivesShadows: false
        materials: MarkMaterial {
            baseColor: "#000000"
            baseColorMap: ball.blob
            opacity: 0.75
        }
    }

    // A streak along the cloth behind a running ball, longer the faster it goes.
    Model {
        readonly property real len: Math.min(1.2, ball.speed * 0.09)
        source: "#Rectangle"
        visible: ball.speed > 1.2 && ball.py < ball.radius * 2
        position: Qt.vector3d((ball.px - ball.headingX * len / 2) * ball.unit, 0.4,
                              (ball.pz - ball.headingZ * len / 2) * ball.unit)
        eulerRotation: Qt.vector3d(-90, Math.atan2(-ball.headingZ, ball.headingX) * 180 / Math.PI, 0)
        scale: Qt.vector3d(len * ball.unit / 100, ball.radius * ball.unit * 1.6 / 100, 1)
        castsShadows: false
        receivesShadows: false
        materials: MarkMaterial {
            baseColor: "#ffffff"
            baseColorMap: ball.streak
            opacity: Math.min(0.35, (ball.speed - 1.2) * 0.08)
        }
    }
}
