#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiPublication.h"
#include "match/balls/BallSet.h"
#include "match/view/AimView.h"
#include "match/view/BallView.h"
#include "match/view/CameraView.h"
#include "match/view/MarkersView.h"
#include "match/view/StickView.h"
#include "match/view/TableSetView.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Pellucor::Game {

/// What a table without the match's own managers (the sandbox, the prototypes) shows: each source, when
/// set, is read in place of the match's stick, cue ball in hand or aim guide. Metres and degrees, as the
/// views say.
struct StickPose
{
    glm::vec3 pivot{0.0f};
    float yaw = 0.0f;
    float drawBack = 0.0f;
    bool shown = false;
    glm::vec2 contact{0.0f}; ///< the tip's contact across the aim: right, up
};
struct HandPose
{
    bool markerShown = false;
    glm::vec3 marker{0.0f};
    bool clear = true;
    bool headStringShown = false;
};
struct GuidePose
{
    bool shown = false;
    float height = 0.0f;
    glm::vec2 aimFrom{0.0f}, aimTo{0.0f}, marker{0.0f};
    bool ghostShown = false;
    std::optional<std::pair<glm::vec2, glm::vec2>> cueLine, objectLine;
};
struct TableSources
{
    std::function<StickPose()> stick;
    std::function<HandPose()> hand;
    std::function<GuidePose()> guide;
};

/// Hands the 3D table what the match holds, once a frame: every ball's pose between the last two physics
/// steps, the stick and its draw-back, the aim guide, the markers, the camera and the equipment. Published
/// through the App's UiRoot as "table.balls.<0..15>", "table.stick", "table.aim", "table.markers",
/// "table.camera" and "table.setup"; on a peer without a UiRoot it only keeps its state.
class TablePresenter : public Component
{
public:
    static TablePresenter* Instance(App& app);

    const BallView& Ball(int index) const { return *balls_[static_cast<std::size_t>(index)]; }
    const StickView& Stick() const { return stick_; }
    const AimView& Aim() const { return aim_; }
    const MarkersView& Markers() const { return markers_; }
    CameraView& Camera() { return camera_; }
    const TableSetView& Setup() const { return setup_; }

    /// Multiplies the camera zoom, kept within its limits. Not a positive finite number: ignored.
    void Zoom(double factor);
    void SwitchCamera();

    TableSources sources;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Track
    {
        glm::vec3 previous{0.0f}, current{0.0f};
        glm::quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f}, currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool known = false;
    };
    void PublishAll();
    void FillGeometry();
    void PresentBalls();
    void PresentStick();
    void PresentAim();
    void PresentMarkers();
    void PresentCamera();
    void PresentSetup();

    std::array<std::unique_ptr<BallView>, kBallCount> balls_;
    std::array<Track, kBallCount> tracks_{};
    StickView stick_;
    AimView aim_;
    MarkersView markers_;
    CameraView camera_;
    TableSetView setup_;
    int qualityLook_ = 0; ///< frames until the stored quality level is read again
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor::Game
