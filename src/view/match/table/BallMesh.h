#pragma once

#include <QtQuick3D/qquick3dgeometry.h>

namespace Pellucor {

/// A ball's sphere, radius 50 like Qt Quick 3D's own "#Sphere" and wrapped the same way (u once
/// round the equator, v pole to pole), with as many faces as the quality level affords: the
/// built-in sphere's detail cost a third of each frame under a software rasteriser, for balls
/// that cover a few hundred pixels each. Registered for QML by ClientWindow::RegisterTypes.
class BallMesh : public QQuick3DGeometry
{
    Q_OBJECT
    /// Faces round the equator; the poles get half as many rings.
    Q_PROPERTY(int segments READ Segments WRITE SetSegments NOTIFY segmentsChanged)

public:
    explicit BallMesh(QQuick3DObject* parent = nullptr);

    int Segments() const { return segments_; }
    void SetSegments(int segments);

Q_SIGNALS:
    void segmentsChanged();

private:
    void Build();

    int segments_ = 32;
};

} // namespace Pellucor
