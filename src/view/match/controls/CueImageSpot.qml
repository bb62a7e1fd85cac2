import QtQuick
import Pellucor.View

// A touch area larger than the spin picker's ball: every press, drag and release on it goes to the
// spot unchanged, in the ball's own coordinates from its centre.
MouseArea {
    id: area

    // The logic's spin spot (controls.spin), or null, and the ball it measures from.
    property var spin: null
    property Item ball: null

    preventStealing: true

    function local(mouse) {
        const target = area.ball ? area.ball : area;
        const p = area.mapToItem(target, mouse.x, mouse.y);
        return Qt.point(p.x - target.width / 2, p.y - target.height / 2);
    }
    onPressed: mouse => {
        const p = local(mouse);
        if (spin)
            spin.pointerDown(p.x, p.y);
    }
    onPositionChanged: mouse => {
        const p = local(mouse);
        if (spin)
            spin.drag(p.x, p.y);
    }
    onReleased: {
        if (spin)
            spin.pointerUp();
    }
    onCanceled: {
        if (spin)
            spin.pointerUp();
    }
}
