import QtQuick
import Pellucor.View

// The table's touch area: a press, a drag past a small threshold, and the release, forwarded with the
// table point under the finger. One finger at a time, by mouse or by touch.
MouseArea {
    id: area

    // The logic's touch layer (controls.touchLayer), or null.
    property var touch: null
    // function(item, x, y) -> [x, y, z] or []
    property var pointOf: null
    // Canvas units a finger may wander before a touch counts as a drag, not a tap.
    readonly property real dragThreshold: 10

    signal zoomed(real up)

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
        if (touch)
            touch.pointerDown(mouse.x, mouse.y, point(mouse.x, mouse.y));
    }
    onPositionChanged: mouse => {
        if (!touch)
            return;
        if (!dragging) {
            if (Math.hypot(mouse.x - startX, mouse.y - startY) < dragThreshold)
                return;
            dragging = true;
            touch.beginDrag(startX, startY);
        }
        touch.drag(mouse.x, mouse.y, point(mouse.x, mouse.y));
    }
    function finish(x, y) {
        if (!touch)
            return;
        const p = point(x, y);
        if (dragging)
            touch.endDrag(x, y, p);
        touch.pointerUp(x, y, p);
        dragging = false;
    }
    onReleased: mouse => finish(mouse.x, mouse.y)
    onCanceled: finish(mouseX, mouseY)

    Connections {
        target: area.touch
        ignoreUnknownSignals: true
        function onZoomed(up) { area.zoomed(up); }
    }
}
