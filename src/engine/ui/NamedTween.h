#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiTween.h"

#include <string>

namespace Pellucor {

/// The named tweens of one scene object, published for its view under `publishName` (when set)
/// from the moment the object comes to life until it goes.
class NamedTween : public Component
{
public:
    explicit NamedTween(std::string publishName = {}) : publishName_(std::move(publishName)) {}

    UiTween& Tween() { return tween_; }
    const std::string& PublishName() const { return publishName_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string publishName_;
    UiTween tween_;
    UiPublication publication_;
};

} // namespace Pellucor
