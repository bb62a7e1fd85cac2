/*
 * Turns the position of a scroll bar into a snapping row of cards. Pointer callbacks set held_,
 * and Update hands it to Step once a frame. Step spreads the children evenly over 0..1, then
 * either records the bar in scroll_pos or pulls the bar toward the child whose window holds
 * scroll_pos; it eases the sizes, and PublishRows copies the outcome into the lists. A knob click
 * reaches GoTo, which only moves scroll_pos and leaves the motion to later steps.
 */
#include "screens/lobby/SwipeLayout.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"

#include <QVariantMap>

#include <algorithm>

namespace Pellucor {

void SwipeLayout::Awake()
{
    scrollbar.SetRange(0, 1);
    QObject::connect(&scrollbar, &UiValue::moved, [this](double value) {
        held_ = true;
        scrollbar.SetValue(value);
    });
    QObject::connect(&scrollbar, &UiValue::released, [this](double) { held_ = false; });
    QObject::connect(&knobs, &UiList::activated, [this](int i, const QString& action) {
        if (action != "click")
            return;
        // The knob of that card acts; a carousel without knob objects glides there itself.
        bool handled = false;
        if (auto* scene = Object().OwnerScene())
            scene->ForEachObject([&](SceneObject& object) {
                if (auto* knob = object.GetComponent<Knob>(); knob && knob->Card() == i) {
                    knob->OnKnobClicked();
                    handled = true;
                }
            });
        if (!handled)
            GoTo(i);
    });
    // Run one step before publishing, so that positions, sizes and rows are already filled in when
    // the view first sees them.
    Step(false);
    if (auto* root = GetApp().Service<UiRoot>(); root && !prefix_.empty()) {
        publications_.push_back(root->Publish(prefix_ + ".scroll", scrollbar));
        publications_.push_back(root->Publish(prefix_ + ".cards", cards));
        publications_.push_back(root->Publish(prefix_ + ".knobs", knobs));
    }
}

void SwipeLayout::OnDestroy()
{
    publications_.clear();
}

void SwipeLayout::Update()
{
    Step(held_);
}

// The window reaches half a spacing to each side of the child, both ends excluded. With three
// children d is 0.5, so child 1 at 0.5 owns the range between 0.25 and 0.75; exactly 0.25 belongs
// to no child.
bool SwipeLayout::InWindow(int i, float d) const
{
    const float at = pos[static_cast<std::size_t>(i)];
    return at - d / 2 < scroll_pos && scroll_pos < at + d / 2;
}

int SwipeLayout::ActiveChild() const
{
    const int n = static_cast<int>(pos.size());
    if (n == 1)
        return 0;
    const float d = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0;
    for (int i = 0; i < n; ++i)
        if (InWindow(i, d))
            return i;
    return -1;
}

// Ignored for an index without a position and while the pointer holds the bar, since a held step
// would overwrite scroll_pos with the bar's value anyway.
void SwipeLayout::GoTo(int i)
{
    if (i < 0 || i >= static_cast<int>(pos.size()) || held_)
        return;
    scroll_pos = pos[static_cast<std::size_t>(i)];
}

void SwipeLayout::Step(bool held)
{
    const int n = static_cast<int>(Object().Children().size());
    // One child has the whole bar to itself: every position is its window.
    const float d = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    // Rebuilt on every step, so children added or removed since the last frame are spaced anew:
    // three give 0, 0.5 and 1.
    pos.assign(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i)
        pos[static_cast<std::size_t>(i)] = n > 1 ? d * static_cast<float>(i) : 0.0f;

    if (held) {
        scroll_pos = static_cast<float>(scrollbar.Value());
    } else {
        for (int i = 0; i < n; ++i)
            if (n == 1 || InWindow(i, d)) {
                // The target follows from scroll_pos, not from the moving bar, so it stays the
                // same during the glide. With three children and a release at 0.6, child 1 is the
                // target and the bar goes from 0.6 to 0.585 in the first step.
                const double value = scrollbar.Value();
                scrollbar.SetValue(value + (pos[static_cast<std::size_t>(i)] - value) * 0.15);
            }
    }

    // Children that are new to the list start at the inactive size; the others keep the size they
    // had reached.
    sizes_.resize(static_cast<std::size_t>(n), inactiveSize);
    // A factor above 1 would overshoot the target and a negative one would move away from it. At
    // 0.1 an inactive 720 x 405 card that becomes active is 744 x 418.5 after one step.
    const float speed = std::clamp(resizeSpeed, 0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        const auto target = (n == 1 || InWindow(i, d)) ? activeSize : inactiveSize;
        auto& size = sizes_[static_cast<std::size_t>(i)];
        size.first += (target.first - size.first) * speed;
        size.second += (target.second - size.second) * speed;
    }
    PublishRows();
}

void SwipeLayout::PublishRows()
{
    const auto& children = Object().Children();
    const int active = ActiveChild();
    // Step has just resized sizes_ to the number of children, which is what makes indexing
    // children with the same i valid below.
    const int n = static_cast<int>(sizes_.size());
    // When the count changes, both lists first get empty rows, so that Row(i) and Update(i) have a
    // row to work on in the loop that follows.
    if (cards.Count() != n || knobs.Count() != n) {
        QList<QVariantMap> cardRows, knobRows;
        for (int i = 0; i < n; ++i) {
            cardRows.push_back({});
            knobRows.push_back({});
        }
        cards.SetRows(cardRows);
        knobs.SetRows(knobRows);
    }
    for (int i = 0; i < n; ++i) {
        const auto& size = sizes_[static_cast<std::size_t>(i)];
        const QVariantMap card{
            {"name", QString::fromStdString(children[static_cast<std::size_t>(i)]->Name())},
            {"width", static_cast<double>(size.first)},
            {"height", static_cast<double>(size.second)},
            {"active", i == active}};
        // This runs every frame, so a row is written only when its content differs from what the
        // list holds.
        if (cards.Row(i) != card)
            cards.Update(i, card);
        const QVariantMap knob{{"active", i == active}};
        if (knobs.Row(i) != knob)
            knobs.Update(i, knob);
    }
}

void Knob::Start()
{
    if (auto* scene = Object().OwnerScene())
        scene->ForEachObject([this](SceneObject& object) {
            // The search goes on past a tagged object that has no SwipeLayout, and stops looking
            // once one is found.
            if (!script && object.tag == kContentTag)
                script = GuardOf(object.GetComponent<SwipeLayout>());
        });
}

void Knob::OnKnobClicked()
{
    if (SwipeLayout* layout = script.Get())
        layout->GoTo(card_);
}

} // namespace Pellucor
