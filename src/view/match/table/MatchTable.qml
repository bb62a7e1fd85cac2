import QtQuick
import QtQuick3D
import Pellucor.Ui
import Pellucor.View

// The table in 3D: a dark room, lamps over the cloth, the table built from the match's own numbers, the
// balls, the cue and every mark of the match, seen from the top camera or along the stick.
Item {
    id: table

    required property UiRoot ui

    function published(name) {
        const state = (table.ui.revision, table.ui.lookup(name));
        return state === undefined ? null : state;
    }

    readonly property var setup: published("table.setup")
    readonly property var cameraState: published("table.camera")
    readonly property var stickState: published("table.stick")

    // "low" or "high": the stored setting, unless someone (the bench) sets it outright.
    property string quality: setup ? setup.quality : "high"
    readonly property bool high: quality !== "low"
    readonly property bool topView: cameraState ? cameraState.topView : true

    // Scene units per metre.
    readonly property real unit: 100
    readonly property real ballRadius: setup ? setup.ballRadius : 0.11
    readonly property real restHeight: setup ? setup.restHeight : 0.11

    // Between the top view and the stick camera.
    function switchCamera() {
        if (cameraState)
            cameraState.SwitchCamera();
    }
    // Above 1 moves the camera away, below 1 brings it closer; kept within the match's limits.
    function zoom(factor) {
        if (cameraState)
            cameraState.Zoom(factor);
    }
    // The point (metres, on the plane of the ball centres) under (x, y) of this item, or null when that
    // is not over the bed.
    function tablePoint(x, y) {
        if (!setup || !view)
            return null;
        const near = view.mapTo3DScene(Qt.vector3d(x, y, 0));
        const far = view.mapTo3DScene(Qt.vector3d(x, y, 1000));
        const plane = restHeight * unit;
        const dy = far.y - near.y;
        if (Math.abs(dy) < 1e-6)
            return null;
        const s = (plane - near.y) / dy;
        if (s < 0)
            return null;
        const px = (near.x + (far.x - near.x) * s) / unit;
        const pz = (near.z + (far.z - near.z) * s) / unit;
        if (!isFinite(px) || !isFinite(pz) || Math.abs(px) > setup.length / 2 || Math.abs(pz) > setup.width / 2)
            return null;
        return Qt.vector3d(px, restHeight, pz);
    }
    // The camera's ray through (x, y) of this item: [origin x, y, z, direction x, y, z] in metres, or [].
    function pointerRay(x, y) {
        if (!view)
            return [];
        const near = view.mapTo3DScene(Qt.vector3d(x, y, 0));
        const far = view.mapTo3DScene(Qt.vector3d(x, y, 1000));
        return [near.x / unit, near.y / unit, near.z / unit,
                (far.x - near.x) / unit, (far.y - near.y) / unit, (far.z - near.z) / unit];
    }
    // Where a world point (metres) shows in this item.
    function screenPoint(worldPoint) {
        if (!view)
            return Qt.point(NaN, NaN);
        const p = view.mapFrom3DScene(Qt.vector3d(worldPoint.x * unit, worldPoint.y * unit, worldPoint.z * unit));
        return Qt.point(p.x, p.y);
    }

    // Where a world point (metres) lies for the camera as it is posed now, worked out from the pose itself
    // so that it follows the camera in the same binding pass: {x, y} in this item and `ahead`, the distance
    // in front of the camera and `right`, the distance to the camera's right (for a point behind the camera,
    // whose x and y are then seen through the back).
    function project(wx, wy, wz) {
        const p = pose;
        const a = p.yaw * Math.PI / 180, t = p.pitch * Math.PI / 180;
        const dx = wx - p.x, dy = wy - p.y, dz = wz - p.z;
        const ahead = -Math.cos(t) * Math.sin(a) * dx + Math.sin(t) * dy - Math.cos(t) * Math.cos(a) * dz;
        const right = Math.cos(a) * dx - Math.sin(a) * dz;
        const up = Math.sin(t) * Math.sin(a) * dx + Math.cos(t) * dy + Math.sin(t) * Math.cos(a) * dz;
        const focal = height / 2 / Math.tan(fov / 2 * Math.PI / 180);
        const depth = Math.abs(ahead) < 1e-6 ? 1e-6 : ahead;
        return { x: width / 2 + focal * right / depth, y: height / 2 - focal * up / depth, ahead: ahead, right: right };
    }

    TableLook { id: tableLook }
    readonly property var dress: tableLook.table(setup ? setup.tableSet : 1)

    // ---- camera ------------------------------------------------------------------------------------------
    // The top camera looks straight down with +x to the right; it backs off until the table, its rails and
    // the tray fit, whatever the window's shape, and leaves a band at the top for the HUD.
    readonly property real fov: 38
    readonly property real zoomLevel: cameraState ? cameraState.zoom : 1
    readonly property real topDistance: {
        const t = Math.tan(fov / 2 * Math.PI / 180);
        const aspect = Math.max(0.5, width / Math.max(1, height));
        const halfX = setup ? setup.length / 2 + setup.cushionDepth + 0.42 + 1.0 : 5.1;
        const halfZ = setup ? setup.width / 2 + setup.cushionDepth + 0.42 + 0.75 : 3.1;
        return Math.max(halfZ / t, halfX / (t * aspect)) * zoomLevel;
    }
    readonly property real hudShift: -0.3
    // How far out from the centre line the tray's outer wall shows in the top view, in this item's
    // units: the HUD keeps the aiming wheel clear of it.
    readonly property real trayReach: {
        if (!setup || width <= 0 || height <= 0)
            return 0;
        const halfSeen = topDistance * Math.tan(fov / 2 * Math.PI / 180) * (width / height);
        return (Math.abs(setup.trayX) + ballRadius + 0.065) * (width / 2) / halfSeen;
    }

    // 0 shows the top camera, 1 the stick camera; it glides between them.
    property real blend: topView ? 0 : 1
    Behavior on blend {
        NumberAnimation { duration: 650; easing.type: Easing.InOutCubic }
    }
    // The intro: from low beside the foot rail round and up to the top view, once, as the match opens.
    property bool playIntro: true
    property real intro: playIntro ? 0 : 1
    SequentialAnimation {
        running: table.playIntro
        PauseAnimation { duration: 250 }
        NumberAnimation { target: table; property: "intro"; from: 0; to: 1; duration: 2600; easing.type: Easing.InOutQuad }
    }

    function wrap(angle) {
        let a = angle % 360;
        if (a > 180) a -= 360;
        if (a < -180) a += 360;
        return a;
    }
    // Camera poses: {x, y, z} in metres and {pitch, yaw} in degrees.
    function topPose() {
        return { x: 0, y: topDistance, z: hudShift * zoomLevel, pitch: -90, yaw: 0 };
    }
    function stickPose() {
        const s = stickState;
        const o = cameraState;
        const yaw = s ? s.yaw : 0;
        const a = yaw * Math.PI / 180;
        const dx = Math.cos(a), dz = -Math.sin(a);
        const k = zoomLevel;
        const back = o ? o.offsetZ * k : -3 * k;
        const up = o ? o.offsetY * k : 1.5 * k;
        const side = o ? o.offsetX * k : 0;
        const px = s ? s.x : 0, py = s ? s.y : restHeight, pz = s ? s.z : 0;
        const ahead = 1.6;
        return {
            x: px + dx * back - dz * side, y: py + up, z: pz + dz * back + dx * side,
            pitch: -Math.atan2(up, ahead - back) * 180 / Math.PI,
            yaw: yaw - 90
        };
    }
    function introPose(t) {
        const e = t * t * (3 - 2 * t);
        const top = topPose();
        const yaw = -140 * (1 - e);
        const r = 8.5 * (1 - e);
        const h = 1.4 + (top.y - 1.4) * e;
        const ya = yaw * Math.PI / 180;
        return {
            x: Math.sin(ya) * r, y: h, z: Math.cos(ya) * r + top.z * e,
            pitch: -12 + (-78) * e,
            yaw: yaw
        };
    }
    readonly property var pose: {
        const top = topPose();
        const b = blend;
        let p = top;
        if (b > 0) {
            const st = stickPose();
            p = {
                x: top.x + (st.x - top.x) * b, y: top.y + (st.y - top.y) * b, z: top.z + (st.z - top.z) * b,
                pitch: top.pitch + (st.pitch - top.pitch) * b,
                yaw: top.yaw + wrap(st.yaw - top.yaw) * b
            };
        }
        if (intro < 1) {
            const i = introPose(intro);
            const e = intro * intro * (3 - 2 * intro);
            p = {
                x: i.x + (p.x - i.x) * e, y: i.y + (p.y - i.y) * e, z: i.z + (p.z - i.z) * e,
                pitch: i.pitch + (p.pitch - i.pitch) * e, yaw: i.yaw + wrap(p.yaw - i.yaw) * e
            };
        }
        return p;
    }

    // The low level draws straight into the window beneath the 2D layers, which saves a pass and a
    // frame-sized texture; the high level draws into a texture of its own, which its multisampling
    // needs. A view's render mode is fixed once it exists, so a change of level makes a new view.
    // The render thread may still be drawing a view that goes, with this table or with a change of
    // level: the keeper deletes it only once the window has synchronised without it.
    property View3D view: null
    function makeView() {
        if (!setup)
            return;
        const old = view;
        view = viewComponent.createObject(table, { renderMode: high ? View3D.Offscreen : View3D.Underlay });
        viewKeeper.keep(view);
        if (old)
            viewKeeper.retire(old);
    }
    ViewKeeper { id: viewKeeper }
    onHighChanged: makeView()
    onSetupChanged: if (!view) makeView()

    Component {
        id: viewComponent
        View3D {
            anchors.fill: parent
            camera: camera

            environment: SceneEnvironment {
                backgroundMode: SceneEnvironment.Color
                clearColor: Theme.roomDeep
                antialiasingMode: table.high ? SceneEnvironment.MSAA : SceneEnvironment.NoAA
                antialiasingQuality: SceneEnvironment.High
                tonemapMode: SceneEnvironment.TonemapModeFilmic
                specularAAEnabled: table.high
            }

            PerspectiveCamera {
                id: camera
                fieldOfView: table.fov
                clipNear: 5
                clipFar: 6000
                position: Qt.vector3d(table.pose.x * table.unit, table.pose.y * table.unit, table.pose.z * table.unit)
                eulerRotation: Qt.vector3d(table.pose.pitch, table.pose.yaw, 0)
            }

            // Lamps: three shaded lamps over the length in high quality, the middle one casting soft shadows
            // (each shadowing lamp cost some 40 MB and a third of the frame under software rendering); in
            // low quality a single unshadowed lamp and painted contact shadows.
            Repeater3D {
                model: table.high ? [-2.3, 0, 2.3] : []
                delegate: SpotLight {
                    required property var modelData
                    position: Qt.vector3d(modelData * table.unit, 4.2 * table.unit, 0)
                    eulerRotation.x: -90
                    color: Theme.lampLight
                    brightness: 3.2
                    coneAngle: 62
                    innerConeAngle: 30
                    constantFade: 1
                    linearFade: 0
                    quadraticFade: 0.08
                    castsShadow: modelData === 0
                    shadowMapQuality: Light.ShadowMapQualityMedium
                    shadowFactor: 60
                    shadowFilter: 12
                    shadowBias: 8
                    shadowMapFar: 700
                }
            }
            SpotLight {
                visible: !table.high
                position: Qt.vector3d(0, 5.5 * table.unit, 0)
                eulerRotation.x: -90
                color: Theme.lampLight
                brightness: 4.2
                coneAngle: 70
                innerConeAngle: 40
                constantFade: 1
                linearFade: 0
                quadraticFade: 0.1
                castsShadow: false
            }
            // A faint fill from the room so that nothing turns fully black.
            DirectionalLight {
                eulerRotation: Qt.vector3d(-50, 30, 0)
                color: "#6d87a6"
                brightness: 0.18
                castsShadow: false
            }

            Loader3D {
                active: table.setup !== null
                sourceComponent: TableBody {
                    setup: table.setup
                    dress: table.dress
                    unit: table.unit
                    detailed: table.high
                }
            }

            Texture {
                id: blobTexture
                textureData: TablePicture { kind: "blob" }
            }
            Texture {
                id: ringTexture
                textureData: TablePicture { kind: "ring" }
            }
            Texture {
                id: restrictedTexture
                textureData: TablePicture { kind: "restricted" }
            }
            Texture {
                id: streakTexture
                textureData: TablePicture { kind: "streak" }
            }

            Loader3D {
                active: table.setup !== null
                sourceComponent: TableMarkers {
                    state: table.published("table.markers")
                    setup: table.setup
                    radius: table.ballRadius
                    unit: table.unit
                    ring: ringTexture
                }
            }

            AimGuide {
                state: table.published("table.aim")
                radius: table.ballRadius
                unit: table.unit
                ring: ringTexture
                restricted: restrictedTexture
            }

            Repeater3D {
                model: 16
                delegate: TableBall {
                    required property int index
                    state: table.published("table.balls." + index)
                    ballSet: table.setup ? table.setup.ballSet : 1
                    radius: table.ballRadius
                    unit: table.unit
                    look: tableLook
                    blob: blobTexture
                    streak: streakTexture
                    mapShadows: table.high
                }
            }

            CueStick {
                state: table.stickState
                radius: table.ballRadius
                unit: table.unit
                design: tableLook.cue(table.stickState ? table.stickState.cue : 1)
                mapShadows: table.high
            }
        }
    }
}
