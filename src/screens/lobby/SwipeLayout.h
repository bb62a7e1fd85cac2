#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiValue.h"

#include <string>
#include <utility>
#include <vector>

namespace Pellucor {

/// A snapping carousel over the children of its object. The view moves the scroll bar while the
/// pointer drags it and lets it go; each frame the bar glides 15 % of the way to the child nearest to
/// where it was let go, and every child grows toward the active size or shrinks toward the inactive
/// one.
///
/// Publishes, under `prefix` ("lobby.carousel"): scroll (the bar, 0 first child .. 1 last), cards
/// (one row a child: {name, width, height, active}) and knobs (one row a child: {active}; "click").
class SwipeLayout : public Component
{
public:
    explicit SwipeLayout(std::string prefix = {}) : prefix_(std::move(prefix)) {}

    UiValue scrollbar;
    UiList cards;
    UiList knobs;
    /// The bar's value last read while the pointer was down.
    float scroll_pos = 0;
    std::vector<float> pos;
    std::pair<float, float> activeSize{960, 540};
    std::pair<float, float> inactiveSize{720, 405};
    float resizeSpeed = 0.1f;

    /// The sizes the children have now.
    const std::vector<std::pair<float, float>>& Sizes() const { return sizes_; }
    /// The child whose window holds `scroll_pos`, or -1.
    int ActiveChild() const;
    /// Glides to child `i`, as if the pointer had let the bar go there.
    void GoTo(int i);

    /// One frame of the carousel; `held` is whether the pointer drags it.
    void Step(bool held);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool InWindow(int i, float d) const;
    void PublishRows();

    std::string prefix_;
    std::vector<std::pair<float, float>> sizes_;
    bool held_ = false;
    std::vector<UiPublication> publications_;
};

/// A knob of the carousel: finds the carousel (the object tagged "Scroll View Content") when it
/// starts; a click glides the carousel to the knob's card.
class Knob : public Component
{
public:
    static constexpr const char* kContentTag = "Scroll View Content";
    explicit Knob(int card) : card_(card) {}

    Handle<SwipeLayout> script;
    void OnKnobClicked();
    int Card() const { return card_; }

protected:
    void Start() override;

private:
    int card_;
};

} // namespace Pellucor
