import QtQuick
import QtQuick3D

// The material of a flat mark drawn from one of the table's pictures (a ring, a shadow, a streak):
// unlit, tinted by `baseColor`, and always blended. Left to learn from the picture whether it has
// clear parts, the renderer can draw the first frame of a mark that has just come up as an opaque
// square, its clear parts black.
PrincipledMaterial {
    lighting: PrincipledMaterial.NoLighting
    alphaMode: PrincipledMaterial.Blend
}
