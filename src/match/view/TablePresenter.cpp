/*
 * Copies the state of the match's managers into the view objects that the picture reads. Awake
 * makes the ball views, Start fills the fixed geometry before it publishes anything, and from then
 * on LateUpdate refreshes the views, with a Changes in each step to decide whether changed() is
 * sent. Balls take a longer path: FixedUpdate records the last two poses of each in tracks_, and
 * PresentBalls blends them by the clock. During a refresh, a manager that does not exist leaves
 * its part of the views at the last values, and an entry set in sources goes before the matching
 * manager.
 */
#include "match/view/TablePresenter.h"

#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/device/SettingsKeys.h"
#include "match/aim/Aimer.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/cue/StrikeMath.h"
#include "match/game/BilliardDataManager.h"
#include "match/game/Equipment.h"
#include "match/rules/BoardManager.h"
#include "match/rules/BoardTable.h"
#include "match/rules/PocketCall.h"
#include "match/rules/PocketInfo.h"
#include "match/table/TableLayout.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <string>

namespace Pellucor::Game {
namespace {

/// Assigns and remembers whether anything changed, so that each state object notifies at most once a
/// frame and only when it has news.
struct Changes
{
    bool any = false;
    // The value is cast to the field's type before the comparison, so one that loses precision
    // when stored is compared as it was stored. Compared uncast, a double kept in a float field
    // could differ from its own copy on every frame and notify each time.
    template <class T, class U>
    void Set(T& field, const U& value)
    {
        const T v = static_cast<T>(value);
        if (field != v) {
            field = v;
            any = true;
        }
    }
};

// The physics plane is two-dimensional: its y is the table's z, hence the az and bz keys. Aim
// points follow the same convention further down.
QVariantMap Segment(Physics::Vec2 a, Physics::Vec2 b)
{
    return {{"ax", a.x}, {"az", a.y}, {"bx", b.x}, {"bz", b.y}};
}

// Exact equality is meant here. A track holds copies of the object's own values, so an untouched
// ball matches to the last bit, and even a tiny correction made outside the physics step shows up
// as a difference.
bool SamePose(glm::vec3 a, glm::vec3 b, glm::quat ra, glm::quat rb)
{
    return a == b && ra == rb;
}

} // namespace

TablePresenter* TablePresenter::Instance(App& app)
{
    return app.Singletons().Get<TablePresenter>();
}

// Ball() dereferences its entry without a check, so it may be called only after this has run. The
// camera callbacks capture this, and camera_ is a member, so they live no longer than the
// presenter's own fields.
void TablePresenter::Awake()
{
    GetApp().Singletons().Set(this);
    for (int i = 0; i < kBallCount; ++i)
        balls_[static_cast<std::size_t>(i)] = std::make_unique<BallView>(i);
    camera_.onSwitch = [this] { SwitchCamera(); };
    camera_.onZoom = [this](double factor) { Zoom(factor); };
}

// The order matters. Most of the geometry properties are declared CONSTANT and have no change
// signal, so they must hold their final values before a reader can see them. The direct
// LateUpdate() call then fills the moving state at once, without waiting for the first regular
// one.
void TablePresenter::Start()
{
    FillGeometry();
    PublishAll();
    LateUpdate();
}

void TablePresenter::OnDestroy()
{
    publications_.clear();
    GetApp().Singletons().ClearIf(this);
}

// Without a UiRoot nothing is published, yet LateUpdate still keeps the views current, so the
// accessors work the same.
void TablePresenter::PublishAll()
{
    auto* root = GetApp().Service<UiRoot>();
    if (!root)
        return;
    for (int i = 0; i < kBallCount; ++i)
        publications_.push_back(
            root->Publish("table.balls." + std::to_string(i), *balls_[static_cast<std::size_t>(i)]));
    publications_.push_back(root->Publish("table.stick", stick_));
    publications_.push_back(root->Publish("table.aim", aim_));
    publications_.push_back(root->Publish("table.markers", markers_));
    publications_.push_back(root->Publish("table.camera", camera_));
    publications_.push_back(root->Publish("table.setup", setup_));
}

// With no physics, a default spec is used and the layout is made from that same spec, so the sizes
// and the positions still belong together. No signal is sent from here.
void TablePresenter::FillGeometry()
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    const Table::TableSpec numbers = physics ? physics->Numbers() : Table::TableSpec{};
    const Table::TableLayout layout = physics ? physics->Layout() : Table::MakeLayout(numbers);
    setup_.length = numbers.length;
    setup_.width = numbers.width;
    setup_.ballRadius = layout.ballRadius;
    setup_.restHeight = layout.restHeight;
    setup_.cushionDepth = numbers.cushion.depth;
    setup_.noseHeight = numbers.cushion.noseHeight;
    setup_.headStringX = layout.headStringX;
    setup_.footSpotX = layout.footSpot.x;
    setup_.trayStartX = layout.trayStart.x;
    setup_.trayStartZ = layout.trayStart.z;
    setup_.trayEndX = layout.trayEnd.x;
    setup_.trayEndZ = layout.trayEnd.z;
    // Only a starting value: PresentSetup replaces it with the tray's present place as soon as a
    // BoardTable exists.
    setup_.trayX = layout.trayEnd.x;
    QVariantList pockets;
    for (const Table::Pocket& pocket : layout.pockets) {
        const Table::PocketSpec& p = pocket.side ? numbers.side : numbers.corner;
        pockets.push_back(QVariantMap{{"x", pocket.centre.x},
                                      {"z", pocket.centre.z},
                                      {"side", pocket.side},
                                      {"holeRadius", p.holeRadius},
                                      {"linerRadius", p.linerRadius},
                                      {"mouth", p.mouth}});
    }
    setup_.pockets = pockets;
    // The walls come as the six noses, then per pocket its two facings and its liner pieces.
    QVariantList noses, facings;
    int pocket = -1;
    bool facingA = false;
    for (const Physics::WallDef& wall : Table::MakeWalls(numbers)) {
        // Walls with another key are dropped before the counting below. If one got through, it
        // would take a nose's place or shift the pairing of the facings.
        if (wall.userKey != Table::Keys::kCushion)
            continue;
        if (noses.size() < 6) {
            noses.push_back(Segment(wall.a, wall.b));
            continue;
        }
        // Facings come in pairs, and the first of each pair moves on to the next pocket. Counting
        // starts at -1, so the seventh cushion wall makes pocket 0, the eighth stays on 0, the
        // ninth makes 1, and the twelfth facing ends on 5. This relies on the order in which
        // MakeWalls lists them.
        facingA = !facingA;
        if (facingA)
            ++pocket;
        QVariantMap facing = Segment(wall.a, wall.b);
        facing.insert("pocket", pocket);
        facings.push_back(facing);
    }
    setup_.noses = noses;
    setup_.facings = facings;
}

// The factor multiplies the present zoom, so calls add up until a limit stops them. With limits of
// 0.5 and 2, for example, a zoom of 1.6 times 1.5 would be 2.4 and is kept at 2; a further factor
// above 1 then changes nothing and sends no signal.
void TablePresenter::Zoom(double factor)
{
    if (!std::isfinite(factor) || factor <= 0.0)
        return;
    const double zoom = std::clamp(camera_.zoom * factor, camera_.minZoom, camera_.maxZoom);
    if (zoom != camera_.zoom) {
        camera_.zoom = zoom;
        Q_EMIT camera_.changed();
    }
}

// Copies the manager's camera state straight after the request, rather than leaving it to the next
// LateUpdate.
void TablePresenter::SwitchCamera()
{
    if (auto* stick = CueStickManager::Instance(GetApp()))
        stick->CameraTransition();
    PresentCamera();
}

void TablePresenter::FixedUpdate()
{
    // Runs after the table's own step (its object comes first in the scene): the pose each ball took in
    // this step.
    const auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics)
        return;
    for (int i = 0; i < kBallCount; ++i) {
        Track& track = tracks_[static_cast<std::size_t>(i)];
        const SceneObject* object = physics->BallObject(i);
        // Forgetting the track of an absent ball keeps it from sliding across the table from its
        // old place when it comes back.
        if (!object || !object->ActiveInHierarchy()) {
            track.known = false;
            continue;
        }
        const glm::vec3 position = object->Position();
        const glm::quat rotation = object->Rotation();
        // A ball seen for the first time gets the same pose twice, so it stands still for this
        // step. Later the old current pose moves down: after steps at x 0.10, 0.12 and 0.14,
        // previous is 0.12 and current 0.14. If several steps run within one frame, only the last
        // two remain.
        track.previous = track.known ? track.current : position;
        track.previousRotation = track.known ? track.currentRotation : rotation;
        track.current = position;
        track.currentRotation = rotation;
        track.known = true;
    }
}

void TablePresenter::LateUpdate()
{
    PresentBalls();
    PresentStick();
    PresentAim();
    PresentMarkers();
    PresentCamera();
    PresentSetup();
}

void TablePresenter::PresentBalls()
{
    App& app = GetApp();
    const auto* physics = MatchPhysics::Instance(app);
    if (!physics)
        return;
    const Clock& clock = app.Time();
    // The fallback keeps the divisions below from dividing by zero when the clock has no fixed
    // step.
    const double step = clock.fixedDeltaTime > 0.0f ? clock.fixedDeltaTime : 0.02;
    // The share of a step that has passed since the last one: the picture runs that far behind the
    // physics, between its last two steps.
    const float alpha = static_cast<float>(std::clamp((clock.time - clock.fixedTime) / step, 0.0, 1.0));
    // As an example, with a step of 0.02 s and a clock 0.01 s past the last step, alpha is 0.5,
    // and a ball that went from x 0.10 to 0.12 is drawn at 0.11. The clamp keeps a late or early
    // clock from carrying a ball beyond its two known poses.
    for (int i = 0; i < kBallCount; ++i) {
        Track& track = tracks_[static_cast<std::size_t>(i)];
        BallView& view = *balls_[static_cast<std::size_t>(i)];
        const SceneObject* object = physics->BallObject(i);
        Changes c;
        const bool shown = object && object->ActiveInHierarchy();
        c.Set(view.shown, shown);
        if (shown) {
            const glm::vec3 now = object->Position();
            const glm::quat nowRotation = object->Rotation();
            // Placed between steps (in hand, a correction, shown again): no step to come from.
            if (!track.known || !SamePose(now, track.current, nowRotation, track.currentRotation)) {
                // With both poses equal, the blend gives this pose whatever alpha is, and the
                // speed below comes out as 0, so a ball put down by hand does not seem to roll.
                track.previous = track.current = now;
                track.previousRotation = track.currentRotation = nowRotation;
                track.known = true;
            }
            const glm::vec3 p = track.previous + (track.current - track.previous) * alpha;
            const glm::quat r =
                glm::normalize(glm::slerp(track.previousRotation, track.currentRotation, alpha));
            c.Set(view.x, p.x);
            c.Set(view.y, p.y);
            c.Set(view.z, p.z);
            c.Set(view.qw, r.w);
            c.Set(view.qx, r.x);
            c.Set(view.qy, r.y);
            c.Set(view.qz, r.z);
            // The speed comes from the whole last step and not from the blended pose, so it stays
            // the same for all frames between two steps: 0.02 m in 0.02 s is 1 m/s.
            c.Set(view.speed, glm::length(track.current - track.previous) / step);
        } else {
            // A hidden ball keeps its last pose in the view and only its speed is cleared, so
            // nothing goes on reading it as moving.
            c.Set(view.speed, 0.0);
        }
        if (c.any)
            Q_EMIT view.changed();
    }
}

void TablePresenter::PresentStick()
{
    App& app = GetApp();
    // A set source replaces the manager completely: the early return means that CueStickManager is
    // not asked at all. A StickPose has no cue number, so stick_.cue keeps its value here.
    if (sources.stick) {
        const StickPose pose = sources.stick();
        Changes c;
        c.Set(stick_.x, pose.pivot.x);
        c.Set(stick_.y, pose.pivot.y);
        c.Set(stick_.z, pose.pivot.z);
        c.Set(stick_.yaw, pose.yaw);
        c.Set(stick_.drawBack, pose.drawBack);
        c.Set(stick_.shown, pose.shown);
        c.Set(stick_.contactRight, pose.contact.x);
        c.Set(stick_.contactUp, pose.contact.y);
        if (c.any)
            Q_EMIT stick_.changed();
        return;
    }
    const auto* stick = CueStickManager::Instance(app);
    if (!stick)
        return;
    Changes c;
    const SceneObject* parent = stick->cueStickParent.Get();
    const SceneObject* body = stick->cueStick.Get();
    if (parent) {
        const glm::vec3 p = parent->Position();
        c.Set(stick_.x, p.x);
        c.Set(stick_.y, p.y);
        c.Set(stick_.z, p.z);
    }
    c.Set(stick_.yaw, stick->CurrentYaw());
    c.Set(stick_.drawBack, stick->prevSliderValue);
    // Both the parent and the stick itself must exist and be active. Without a parent the pivot
    // also stays where it was last.
    c.Set(stick_.shown, parent && body && parent->ActiveInHierarchy() && body->ActiveInHierarchy());
    // The strike's own contact: the stick shows where the cue will meet the ball.
    const glm::vec2 contact = ContactAcross(stick->torqueZValue, stick->torqueXValue, stick->ballRadius);
    c.Set(stick_.contactRight, contact.x);
    c.Set(stick_.contactUp, contact.y);
    // A shownCue of 1 takes the second seat's cue, and any other value takes the first's, so the
    // index cannot leave the two entries used here.
    if (const auto* data = Data::BilliardDataManager::Instance(app))
        c.Set(stick_.cue, ItemOrFirst(data->cues[data->shownCue == 1 ? 1 : 0], kCueCount));
    if (c.any)
        Q_EMIT stick_.changed();
}

void TablePresenter::PresentAim()
{
    App& app = GetApp();
    if (sources.guide) {
        const GuidePose pose = sources.guide();
        Changes c;
        c.Set(aim_.shown, pose.shown);
        // While the guide is hidden, its points are left alone. They are not seen, and copying
        // them would send signals for nothing.
        if (pose.shown) {
            c.Set(aim_.height, pose.height);
            c.Set(aim_.fromX, pose.aimFrom.x);
            c.Set(aim_.fromZ, pose.aimFrom.y);
            c.Set(aim_.toX, pose.aimTo.x);
            c.Set(aim_.toZ, pose.aimTo.y);
            c.Set(aim_.markerX, pose.marker.x);
            c.Set(aim_.markerZ, pose.marker.y);
            c.Set(aim_.ghostShown, pose.ghostShown);
            // A GuidePose has no notion of a restricted aim, so the flag is cleared in case the
            // manager's branch set it earlier.
            c.Set(aim_.restrictedShown, false);
            c.Set(aim_.cueLineShown, pose.cueLine.has_value());
            if (pose.cueLine) {
                c.Set(aim_.cueFromX, pose.cueLine->first.x);
                c.Set(aim_.cueFromZ, pose.cueLine->first.y);
                c.Set(aim_.cueToX, pose.cueLine->second.x);
                c.Set(aim_.cueToZ, pose.cueLine->second.y);
            }
            c.Set(aim_.objectLineShown, pose.objectLine.has_value());
            if (pose.objectLine) {
                c.Set(aim_.objectFromX, pose.objectLine->first.x);
                c.Set(aim_.objectFromZ, pose.objectLine->first.y);
                c.Set(aim_.objectToX, pose.objectLine->second.x);
                c.Set(aim_.objectToZ, pose.objectLine->second.y);
            }
        }
        if (c.any)
            Q_EMIT aim_.changed();
        return;
    }
    const auto* aimer = Aimer::Instance(app);
    const auto* stick = CueStickManager::Instance(app);
    if (!aimer)
        return;
    // The stick manager only narrows the condition: with no manager, or with no guide object set
    // on it, the aimer's own two flags decide. A strike in progress hides the guide.
    const SceneObject* guides = stick ? stick->guideLines.Get() : nullptr;
    const bool shown = aimer->m_isEnable && aimer->aimLineEnabled &&
                       (!guides || guides->ActiveInHierarchy()) && (!stick || !stick->strikeInProgress);
    Changes c;
    c.Set(aim_.shown, shown);
    if (shown) {
        const AimDrawing& d = aimer->drawing;
        c.Set(aim_.height, aimer->height);
        c.Set(aim_.fromX, d.aimFrom.x);
        c.Set(aim_.fromZ, d.aimFrom.y);
        c.Set(aim_.toX, d.aimTo.x);
        c.Set(aim_.toZ, d.aimTo.y);
        c.Set(aim_.markerX, d.marker.x);
        c.Set(aim_.markerZ, d.marker.y);
        c.Set(aim_.ghostShown, aimer->ghostShown);
        c.Set(aim_.restrictedShown, aimer->restrictedShown);
        // The aimer's switch alone is not enough: the drawing must hold a line too, because the
        // end points are read through the optional just below. The object line follows the same
        // rule.
        const bool cueLine = aimer->cueLineEnabled && d.cueLine.has_value();
        c.Set(aim_.cueLineShown, cueLine);
        if (cueLine) {
            c.Set(aim_.cueFromX, d.cueLine->first.x);
            c.Set(aim_.cueFromZ, d.cueLine->first.y);
            c.Set(aim_.cueToX, d.cueLine->second.x);
            c.Set(aim_.cueToZ, d.cueLine->second.y);
        }
        const bool objectLine = aimer->targetLineEnabled && d.objectLine.has_value();
        c.Set(aim_.objectLineShown, objectLine);
        if (objectLine) {
            c.Set(aim_.objectFromX, d.objectLine->first.x);
            c.Set(aim_.objectFromZ, d.objectLine->first.y);
            c.Set(aim_.objectToX, d.objectLine->second.x);
            c.Set(aim_.objectToZ, d.objectLine->second.y);
        }
    }
    if (c.any)
        Q_EMIT aim_.changed();
}

void TablePresenter::PresentMarkers()
{
    App& app = GetApp();
    // One Changes spans the board, the ball in hand and the pocket call, so news from all three in
    // the same frame makes a single signal.
    Changes c;
    if (auto* board = BoardManager::Instance(app)) {
        // Only shown markers go in, so the list's length varies and an index in it says nothing
        // about the entry in ballsEffect.
        QVariantList turn;
        for (const auto& marker : board->ballsEffect)
            if (marker.shown)
                turn.push_back(QVariantMap{{"x", marker.position.x}, {"z", marker.position.z}});
        c.Set(markers_.turnMarkers, turn);
        QVariantList drops;
        for (int i = 0; i < Table::kPocketCount; ++i) {
            const SceneObject* child = board->Object().FindChild("Pocket" + std::to_string(i));
            const auto* info = child ? child->GetComponent<PocketInfo>() : nullptr;
            // A pocket without its object or component still adds a 0, so that index i stays
            // pocket i for the reader.
            drops.push_back(info ? info->effectIn.Serial() : 0);
        }
        c.Set(markers_.pocketDrops, drops);
    }
    if (sources.hand) {
        const HandPose pose = sources.hand();
        c.Set(markers_.inHandShown, pose.markerShown);
        if (pose.markerShown) {
            c.Set(markers_.inHandX, pose.marker.x);
            c.Set(markers_.inHandZ, pose.marker.z);
        }
        // Set even while the marker is hidden, unlike the position, which keeps its last spot
        // until the marker is shown again.
        c.Set(markers_.inHandClear, pose.clear);
        c.Set(markers_.headStringShown, pose.headStringShown);
    } else if (auto* hand = CueBallManager::Instance(app)) {
        const SceneObject* marker = hand->cueBallInHandCircle.Get();
        const bool shown = hand->markerShown && marker && marker->ActiveInHierarchy();
        c.Set(markers_.inHandShown, shown);
        if (shown) {
            c.Set(markers_.inHandX, marker->Position().x);
            c.Set(markers_.inHandZ, marker->Position().z);
        }
        c.Set(markers_.inHandClear, hand->noObstaclesFlag);
        c.Set(markers_.headStringShown, hand->headStringShadingShown);
    }
    if (auto* call = PocketCall::Instance(app)) {
        // The chooser has the pocket buttons over the pockets instead of the glow.
        c.Set(markers_.pocketChoosing, call->ChoosePocket8Ball.Shown() && !call->LocalChooses());
        QVariantList selected;
        // Hidden markers are kept as false here, unlike in the turn list, because the place in the
        // list names the pocket.
        for (const auto& marker : call->SelectedPocket8Ball)
            selected.push_back(marker.Shown());
        c.Set(markers_.selectedPockets, selected);
    }
    if (c.any)
        Q_EMIT markers_.changed();
}

// Zoom is left out on purpose of this copy: it belongs to the view itself and is changed through
// Zoom().
void TablePresenter::PresentCamera()
{
    const auto* stick = CueStickManager::Instance(GetApp());
    if (!stick)
        return;
    Changes c;
    c.Set(camera_.topView, stick->isOnTopCameraActive);
    c.Set(camera_.offsetX, stick->stickCameraOffset.x);
    c.Set(camera_.offsetY, stick->stickCameraOffset.y);
    c.Set(camera_.offsetZ, stick->stickCameraOffset.z);
    if (c.any)
        Q_EMIT camera_.changed();
}

void TablePresenter::PresentSetup()
{
    App& app = GetApp();
    Changes c;
    if (const auto* data = Data::BilliardDataManager::Instance(app)) {
        c.Set(setup_.tableSet, ItemOrFirst(data->tableSet, kTableCount));
        c.Set(setup_.ballSet, ItemOrFirst(data->ballSet, kBallSetCount));
        c.Set(setup_.cue1, ItemOrFirst(data->cues[0], kCueCount));
        c.Set(setup_.cue2, ItemOrFirst(data->cues[1], kCueCount));
    }
    if (const auto* table = app.Singletons().Get<BoardTable>())
        c.Set(setup_.trayX, table->Tray().end.x);
    // The stored level changes only from the settings screen: a look twice a second is enough.
    if (qualityLook_ <= 0) {
        const auto* prefs = app.Service<Prefs>();
        const int level = prefs ? prefs->GetInt(SettingsKeys::kQuality, app.qualityLevel) : app.qualityLevel;
        c.Set(setup_.quality, level <= 0 ? QStringLiteral("low") : QStringLiteral("high"));
        qualityLook_ = 30;
    }
    --qualityLook_;
    if (c.any)
        Q_EMIT setup_.changed();
}

} // namespace Pellucor::Game
