import QtQuick
import QtQuick3D

// The table itself, built from the match's own numbers (metres, scaled by `unit`): the cloth bed, the
// cushions with their jaw facings, the wooden rails with sights, the six pockets and the tray.
Node {
    id: body

    required property var setup
    required property var dress
    property real unit: 100
    property bool detailed: true

    readonly property real halfLength: setup.length / 2
    readonly property real halfWidth: setup.width / 2
    readonly property real depth: setup.cushionDepth
    readonly property real railWidth: 0.42
    readonly property real cushionTop: setup.noseHeight + 0.03
    readonly property real railTop: cushionTop + 0.012
    readonly property real innerX: halfLength + depth
    readonly property real innerZ: halfWidth + depth
    readonly property real outerX: innerX + railWidth
    readonly property real outerZ: innerZ + railWidth

    // A box by its centre and size in metres.
    component Box: Model {
        property vector3d centre
        property vector3d size
        source: "#Cube"
        position: Qt.vector3d(centre.x * body.unit, centre.y * body.unit, centre.z * body.unit)
        scale: Qt.vector3d(size.x * body.unit / 100, size.y * body.unit / 100, size.z * body.unit / 100)
    }

    PrincipledMaterial {
        id: clothMaterial
        baseColor: body.dress.cloth
        roughness: 0.92
        specularAmount: 0.15
    }
    PrincipledMaterial {
        id: cushionMaterial
        baseColor: body.dress.cushion
        roughness: 0.85
        specularAmount: 0.2
    }
    PrincipledMaterial {
        id: woodMaterial
        baseColor: body.dress.wood
        roughness: body.dress.woodRough
        specularAmount: 0.7
    }
    PrincipledMaterial {
        id: apronMaterial
        baseColor: body.dress.apron
        roughness: 0.5
    }
    PrincipledMaterial {
        id: plateMaterial
        baseColor: body.dress.plate
        metalness: 0.85
        roughness: 0.3
    }
    PrincipledMaterial {
        id: holeMaterial
        baseColor: "#030303"
        roughness: 1.0
        specularAmount: 0
    }
    PrincipledMaterial {
        id: sightMaterial
        baseColor: body.dress.sight
        roughness: 0.25
    }
    PrincipledMaterial {
        id: floorMaterial
        baseColor: "#0e0a07"
        roughness: 0.95
        specularAmount: 0.05
    }

    // The room's floor, far enough below that only the table's shadow and the lamp's pool show on it.
    Model {
        source: "#Rectangle"
        y: -0.95 * body.unit
        eulerRotation.x: -90
        scale: Qt.vector3d(400, 400, 1)
        materials: floorMaterial
        receivesShadows: body.detailed
    }

    // Bed: the cloth reaches under the cushions to the rails.
    Box {
        centre: Qt.vector3d(0, -0.05, 0)
        size: Qt.vector3d(2 * body.innerX, 0.1, 2 * body.innerZ)
        materials: clothMaterial
        castsShadows: false
    }

    // Cushions: a block behind each nose, and one behind each jaw facing so that the jaws are cut at the
    // facing's angle.
    Repeater3D {
        model: body.setup.noses
        delegate: Box {
            required property var modelData
            readonly property real dx: modelData.bx - modelData.ax
            readonly property real dz: modelData.bz - modelData.az
            readonly property real len: Math.hypot(dx, dz)
            // Away from the bed: the side the table's middle is not on.
            readonly property real side: (-dz * -modelData.ax + dx * -modelData.az) > 0 ? -1 : 1
            readonly property real nx: -dz / len * side
            readonly property real nz: dx / len * side
            centre: Qt.vector3d((modelData.ax + modelData.bx) / 2 + nx * body.depth / 2, body.cushionTop / 2,
                                (modelData.az + modelData.bz) / 2 + nz * body.depth / 2)
            size: Qt.vector3d(len, body.cushionTop, body.depth)
            eulerRotation.y: Math.atan2(-dz, dx) * 180 / Math.PI
            materials: cushionMaterial
        }
    }
    Repeater3D {
        model: body.setup.facings
        delegate: Box {
            required property var modelData
            readonly property var pocket: body.setup.pockets[modelData.pocket]
            readonly property real dx: modelData.bx - modelData.ax
            readonly property real dz: modelData.bz - modelData.az
            readonly property real len: Math.hypot(dx, dz)
            readonly property real thick: 0.2
            // Behind the facing: the side the hole's centre and the mouth are not on.
            readonly property real mouthX: (body.setup.facings[modelData.pocket * 2].ax
                                            + body.setup.facings[modelData.pocket * 2 + 1].ax) / 2
            readonly property real mouthZ: (body.setup.facings[modelData.pocket * 2].az
                                            + body.setup.facings[modelData.pocket * 2 + 1].az) / 2
            readonly property real side: (-dz * (mouthX - modelData.ax) + dx * (mouthZ - modelData.az)) > 0 ? -1 : 1
            readonly property real nx: -dz / len * side
            readonly property real nz: dx / len * side
            centre: Qt.vector3d((modelData.ax + modelData.bx) / 2 + nx * thick / 2, body.cushionTop / 2,
                                (modelData.az + modelData.bz) / 2 + nz * thick / 2)
            size: Qt.vector3d(len, body.cushionTop, thick)
            eulerRotation.y: Math.atan2(-dz, dx) * 180 / Math.PI
            materials: cushionMaterial
        }
    }

    // Rails: the long ones run the whole length, the short ones fit between them.
    Repeater3D {
        model: [-1, 1]
        delegate: Node {
            required property var modelData
            Box {
                centre: Qt.vector3d(0, (body.railTop - 0.14) / 2, modelData * (body.innerZ + body.railWidth / 2))
                size: Qt.vector3d(2 * body.outerX, body.railTop + 0.14, body.railWidth)
                materials: woodMaterial
            }
            Box {
                centre: Qt.vector3d(modelData * (body.innerX + body.railWidth / 2), (body.railTop - 0.14) / 2, 0)
                size: Qt.vector3d(body.railWidth, body.railTop + 0.14, 2 * body.innerZ)
                materials: woodMaterial
            }
        }
    }
    // The apron and the body under the rails, a shade darker.
    Box {
        centre: Qt.vector3d(0, -0.42, 0)
        size: Qt.vector3d(2 * body.outerX - 0.08, 0.56, 2 * body.outerZ - 0.08)
        materials: apronMaterial
    }

    // Sights: three between each pair of pockets, as diamonds on the rail's middle line.
    Repeater3D {
        model: {
            const spots = [];
            const zRail = body.innerZ + body.railWidth / 2;
            const xRail = body.innerX + body.railWidth / 2;
            for (const k of [-3, -2, -1, 1, 2, 3])
                for (const s of [-1, 1])
                    spots.push({ x: k * body.setup.length / 8, z: s * zRail, along: true });
            for (const k of [-1, 0, 1])
                for (const s of [-1, 1])
                    spots.push({ x: s * xRail, z: k * body.setup.width / 4, along: false });
            return spots;
        }
        delegate: Node {
            required property var modelData
            position: Qt.vector3d(modelData.x * body.unit, (body.railTop + 0.002) * body.unit, modelData.z * body.unit)
            scale: modelData.along ? Qt.vector3d(1, 1, 1.7) : Qt.vector3d(1.7, 1, 1)
            Model {
                source: "#Cube"
                eulerRotation.y: 45
                scale: Qt.vector3d(0.045 * body.unit / 100, 0.004 * body.unit / 100, 0.045 * body.unit / 100)
                materials: sightMaterial
                castsShadows: false
            }
        }
    }

    // Pockets: the hole, flush with the cloth in the mouth, and its dark liner behind it, which rises to
    // the cushion tops where the jaws and rails leave it open.
    Repeater3D {
        model: body.setup.pockets
        delegate: Node {
            id: pocket
            required property var modelData
            readonly property real r: modelData.linerRadius
            readonly property real away: Math.hypot(modelData.x, modelData.z)
            // Unit vector from the middle of the table out through the pocket.
            readonly property real ux: away > 0 ? modelData.x / away : 0
            readonly property real uz: away > 0 ? modelData.z / away : 1
            position: Qt.vector3d(modelData.x * body.unit, 0, modelData.z * body.unit)
            Model {
                source: "#Cylinder"
                y: (0.002 - 0.4) / 2 * body.unit
                scale: Qt.vector3d(pocket.r * body.unit / 50, 0.402 * body.unit / 100, pocket.r * body.unit / 50)
                materials: holeMaterial
                castsShadows: false
                receivesShadows: false
            }
            Model {
                readonly property real top: body.cushionTop - 0.008
                source: "#Cylinder"
                position: Qt.vector3d(pocket.ux * pocket.r * 0.5 * body.unit, (top - 0.4) / 2 * body.unit,
                                      pocket.uz * pocket.r * 0.5 * body.unit)
                scale: Qt.vector3d(pocket.r * body.unit / 50, (top + 0.4) * body.unit / 100, pocket.r * body.unit / 50)
                materials: holeMaterial
                castsShadows: false
                receivesShadows: false
            }
        }
    }

    // The tray beyond the foot rail (or the head rail, on the aiming wheel's side): a wooden channel
    // the potted balls roll along, in the order they dropped.
    Node {
        id: tray
        readonly property real r: body.setup.ballRadius
        readonly property real startZ: Math.min(body.setup.trayEndZ, body.setup.trayStartZ) - r - 0.06
        readonly property real endZ: body.setup.trayEndZ + 2 * r * 15 + r + 0.06
        Box {
            centre: Qt.vector3d(body.setup.trayX, -0.03, (tray.startZ + tray.endZ) / 2)
            size: Qt.vector3d(2 * tray.r + 0.08, 0.06, tray.endZ - tray.startZ)
            materials: apronMaterial
        }
        Repeater3D {
            model: [-1, 1]
            delegate: Box {
                required property var modelData
                centre: Qt.vector3d(body.setup.trayX + modelData * (tray.r + 0.05), 0.03,
                                    (tray.startZ + tray.endZ) / 2)
                size: Qt.vector3d(0.03, 0.12, tray.endZ - tray.startZ)
                materials: woodMaterial
            }
        }
    }
}
