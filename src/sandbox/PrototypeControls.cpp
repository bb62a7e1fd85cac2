/*
 * Holds the widgets of one prototype table and publishes them through the app's UiRoot. The
 * constructor builds the touch layer and sets the captions, Awake publishes the set that the kind
 * selects, and OnDestroy drops the publications.
 */
#include "sandbox/PrototypeControls.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"

namespace Pellucor::Sandbox {

PrototypeControls::PrototypeControls(App& app, Kind kind)
    : kind_(kind), touch_(std::make_unique<UI::DirectCueStick>(app))
{
    strike.SetText(std::string_view("Strike"));
    spotOpen.SetText(std::string_view("Spin"));
    spotClose.SetText(std::string_view("Close"));
}

PrototypeControls::~PrototypeControls() = default;

void PrototypeControls::Awake()
{
    App& app = GetApp();
    auto* root = app.Service<UiRoot>();
    // Without a UiRoot nothing is published, but the widgets still exist and their accessors keep
    // working.
    if (!root)
        return;
    // The touch layer is published for both kinds; the blocks below add what belongs to one kind.
    publications_.push_back(root->Publish("prototype.touch", *touch_));
    if (kind_ == Kind::Guides) {
        publications_.push_back(root->Publish("prototype.cueBall", ballPointer_));
        publications_.push_back(root->Publish("prototype.slider", slider));
        publications_.push_back(root->Publish("prototype.strike", strike));
    }
    if (kind_ == Kind::Torque) {
        publications_.push_back(root->Publish("prototype.power", power));
        publications_.push_back(root->Publish("prototype.spotScreen", spotScreen));
        publications_.push_back(root->Publish("prototype.spotOpen", spotOpen));
        publications_.push_back(root->Publish("prototype.spotClose", spotClose));
        publications_.push_back(root->Publish("prototype.torque", torque));
    }
}

void PrototypeControls::OnDestroy()
{
    // The publications refer to widgets that are members of this component, so they are released
    // here while those widgets are still alive.
    publications_.clear();
}

} // namespace Pellucor::Sandbox
