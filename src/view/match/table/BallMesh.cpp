/*
 * Builds a sphere as a grid of rings and columns, with interleaved vertices and 16-bit triangle
 * indices. The constructor builds it once, and SetSegments rebuilds it when the clamped count
 * really changes.
 */
#include "view/match/table/BallMesh.h"

#include <QByteArray>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Pellucor {

namespace {
constexpr float kRadius = 50.0f;
} // namespace

BallMesh::BallMesh(QQuick3DObject* parent) : QQuick3DGeometry(parent)
{
    Build();
}

void BallMesh::SetSegments(int segments)
{
    // The upper bound also keeps the indices within 16 bits: 128 segments make 65 * 129 = 8385
    // vertices.
    segments = std::clamp(segments, 8, 128);
    if (segments == segments_)
        return;
    segments_ = segments;
    Build();
    Q_EMIT segmentsChanged();
}

void BallMesh::Build()
{
    const int around = segments_;
    const int rings = std::max(4, segments_ / 2);
    struct Vertex
    {
        float x, y, z, nx, ny, nz, u, v;
    };
    // One seam column twice (u = 0 and u = 1), so the wrap has no stretched strip.
    QByteArray vertices(static_cast<qsizetype>((rings + 1) * (around + 1) * sizeof(Vertex)),
                        Qt::Uninitialized);
    // The buffer starts uninitialised, so the loops must write exactly (rings + 1) * (around + 1)
    // vertices. For 32 segments that is 17 * 33 = 561, at 32 bytes each.
    auto* vertex = reinterpret_cast<Vertex*>(vertices.data());
    for (int r = 0; r <= rings; ++r) {
        // Runs from 0 at the top pole (y = 1) to pi at the bottom. At a pole the ring shrinks to a
        // point, yet its vertices stay separate because their u differs.
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        const float ring = std::sin(polar);
        const float y = std::cos(polar);
        for (int a = 0; a <= around; ++a) {
            const float u = static_cast<float>(a) / static_cast<float>(around);
            const float turn = 2.0f * std::numbers::pi_v<float> * u;
            const float x = ring * std::sin(turn);
            const float z = ring * std::cos(turn);
            *vertex++ = {x * kRadius, y * kRadius, z * kRadius, x, y, z, u, static_cast<float>(r) / rings};
        }
    }
    QByteArray indices(static_cast<qsizetype>(rings * around * 6 * sizeof(std::uint16_t)), Qt::Uninitialized);
    auto* index = reinterpret_cast<std::uint16_t*>(indices.data());
    for (int r = 0; r < rings; ++r)
        for (int a = 0; a < around; ++a) {
            // With 32 columns, r = 1 and a = 2 give top 35 and bottom 68, hence triangles 35, 68,
            // 36 and 36, 68, 69. Both run counter-clockwise seen from outside, which makes the
            // outside the front face.
            const auto top = static_cast<std::uint16_t>(r * (around + 1) + a);
            const auto bottom = static_cast<std::uint16_t>(top + around + 1);
            *index++ = top;
            *index++ = bottom;
            *index++ = static_cast<std::uint16_t>(top + 1);
            *index++ = static_cast<std::uint16_t>(top + 1);
            *index++ = bottom;
            *index++ = static_cast<std::uint16_t>(bottom + 1);
        }

    // Drops the previous attributes; without it a rebuild would add them a second time.
    clear();
    setStride(sizeof(Vertex));
    setPrimitiveType(QQuick3DGeometry::PrimitiveType::Triangles);
    addAttribute(QQuick3DGeometry::Attribute::PositionSemantic, 0, QQuick3DGeometry::Attribute::F32Type);
    // Offsets are in bytes and must follow Vertex: position at 0, normal at 12, texture coordinate
    // at 24.
    addAttribute(QQuick3DGeometry::Attribute::NormalSemantic, 3 * sizeof(float),
                 QQuick3DGeometry::Attribute::F32Type);
    addAttribute(QQuick3DGeometry::Attribute::TexCoord0Semantic, 6 * sizeof(float),
                 QQuick3DGeometry::Attribute::F32Type);
    addAttribute(QQuick3DGeometry::Attribute::IndexSemantic, 0, QQuick3DGeometry::Attribute::U16Type);
    setVertexData(vertices);
    setIndexData(indices);
    setBounds(QVector3D(-kRadius, -kRadius, -kRadius), QVector3D(kRadius, kRadius, kRadius));
    update();
}

} // namespace Pellucor
