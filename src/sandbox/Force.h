#pragma once

#include "engine/ui/UiElement.h"
#include "match/controls/ForceSlider.h"

#include <QString>

namespace Pellucor::GameplayTest {

class GameplayTest;

/// The sandbox's power bar, an older form of the match's: the same pull and colours, but a pull counts
/// only after a press on the bar, a release strikes the sandbox's cue ball at once, and the bar stays.
/// Pointer heights come from the view in canvas units, y growing downward; the view's press on the bar
/// is `beginDrag`.
class Force : public UiElement
{
    Q_OBJECT
    Q_PROPERTY(double fill READ Fill NOTIFY fillChanged)
    Q_PROPERTY(double handleHeight READ HandleHeight NOTIFY fillChanged)
    Q_PROPERTY(double restHeight READ RestHeight CONSTANT)
    Q_PROPERTY(QString color READ Color NOTIFY fillChanged)

public:
    explicit Force(GameplayTest& gameplay);

    /// A press on the bar: the pointer-down, then the begin-drag.
    Q_INVOKABLE void beginDrag(double y);
    Q_INVOKABLE void drag(double y);
    Q_INVOKABLE void endDrag();

    void OnPointerDown() { dragStarted = true; }
    void OnBeginDrag(double y);
    void ResetTheForceSliderValues();

    double Fill() const { return state.fill; }
    double HandleHeight() const { return state.handleHeight; }
    double RestHeight() const { return imageSizeToSlideY; }
    QString Color() const;

    Hud::PowerBarState state;
    float imageSizeToSlideY = 400.0f; ///< canvas units: the fill image's height, the handle's rest
    float updatedYPosition = 0.0f;    ///< pointer height (up) at the previous drag event
    bool dragStarted = false;

Q_SIGNALS:
    void fillChanged();

private:
    GameplayTest& gameplay_;
};

} // namespace Pellucor::GameplayTest
