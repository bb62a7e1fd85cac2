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
        touch.press(mouse.x, area.height - mouse.y, point(mouse.x, mouse.y));
    }
    onPositionChanged: mouse => {
        if (!dragging) {
            if (Math.hypot(mouse.x - startX, mouse.y - startY) < dragThreshold)
                return;
            dragging = true;
            touch.dragStart(startX, area.height - startY);
        }
        touch.drag(mouse.x, area.height - mouse.y, point(mouse.x, mouse.y));
    }
    function finish() {
        if (dragging)
            touch.dragEnd();
        touch.release();
        dragging = false;
    }
    onReleased: finish()
    onCanceled: finish()
}
