import QtQuick
import Pellucor.View

// The early prototypes' touch layer: every press, drag and release over the table, with the pointer's
// screen position counted from the lower left corner of the canvas and the table point under it.
MouseArea {
    id: area

    // The logic's touch layer (prototype.touch), or null.
    property var touch: null
    // function(item, x, y) -> [x, y, z] or []
    property var pointOf: null
    // The pointer on the cue ball itself (prototype.cueBall), or null, and the camera's ray through a
    // point: function(item, x, y) -> [origin, direction] or []. The ball hears each event first, as the
    // object under the pointer, then the touch layer.
    property var ball: null
    property var rayOf: null
    readonly property real dragThreshold: 10

    property bool dragging: false
    property real startX: 0
    property real startY: 0

    enabled: touch !== null && touch.shown
    preventStealing: true

    function point(x, y) {
        return area.pointOf ? area.pointOf(area, x, y) : [];
    }
    onPressed: mouse => {
        dragging = false;
        startX = mouse.x;
        startY = mouse.y;
        if (area.ball && area.rayOf)
            area.ball.pointerDown(area.rayOf(area, mouse.x, mouse.y));
        touch.press(mouse.x, area.height - mouse.y, point(mouse.x, mouse.y));
    }
    onPositionChanged: mouse => {
        if (!dragging) {
            if (Math.hypot(mouse.x - startX, mouse.y - startY) < dragThreshold)
                return;
            dragging = true;
            touch.dragStart(startX, area.height - startY);
        }
        const p = point(mouse.x, mouse.y);
        if (area.ball)
            area.ball.drag(p);
        touch.drag(mouse.x, area.height - mouse.y, p);
    }
    function finish() {
        if (area.ball)
            area.ball.pointerUp();
        if (dragging)
            touch.dragEnd();
        touch.release();
        dragging = false;
    }
    onReleased: finish()
    onCanceled: finish()
}
