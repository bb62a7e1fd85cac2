#pragma once

#include "engine/runtime/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

/// The scene named by `--scene NAME`, if the arguments give one. `error` is set, and nothing returned,
/// when the flag has no name.
std::optional<std::string> SceneFlag(const std::vector<std::string>& arguments, std::string& error);

/// Opens the `--scene` scene straight from the sign-in scene, as a guest: a practice scene starts a
/// practice match hosted here against the bot; any other scene just opens.
class DirectSceneLauncher : public Component
{
public:
    explicit DirectSceneLauncher(std::string scene) : scene_(std::move(scene)) {}

protected:
    void Start() override;

private:
    std::string scene_;
};

} // namespace Pellucor
