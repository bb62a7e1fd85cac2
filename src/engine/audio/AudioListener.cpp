/*
 * Hands the object's position to the backend on each late update, with forward and up obtained by
 * rotating the fixed axes -z and +y.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioBackend.h"
#include "engine/runtime/SceneObject.h"

namespace Pellucor {

void AudioListener::LateUpdate()
{
    AudioBackend* backend = AudioBackend::Of(GetApp());
    if (!backend)
        return;
    const glm::quat rotation = Object().Rotation();
    backend->SetListener(Object().Position(), rotation * glm::vec3(0, 0, -1), rotation * glm::vec3(0, 1, 0));
}

} // namespace Pellucor
