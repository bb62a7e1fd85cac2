#pragma once

#include "engine/runtime/Component.h"

namespace Pellucor {

/// The ear of the App's sound: puts the backend's listener where its object is, facing the object's
/// forward (-z) with its up (+y). Put one on the camera.
class AudioListener : public Component
{
protected:
    void LateUpdate() override;
};

} // namespace Pellucor
