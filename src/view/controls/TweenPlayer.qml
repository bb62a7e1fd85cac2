import QtQuick
import Pellucor.Ui

// Plays the named tweens that logic asks for. Give it the tween state and the animations by
// name: TweenPlayer { tween: state; animations: ({ "in": showIn, "out": showOut }) }
// A view that appears after the request still plays the current tween.
QtObject {
    id: player

    property UiTween tween: null
    property var animations: ({})

    property int _serial: -1

    function _stopAll() {
        for (const name in animations) {
            const anim = animations[name];
            if (anim && anim.running)
                anim.stop();
        }
    }
    function _sync() {
        if (!tween)
            return;
        const anim = animations[tween.tweenId];
        if (tween.serial !== _serial) {
            _serial = tween.serial;
            _stopAll();
            if (anim && tween.playing)
                anim.restart();
            return;
        }
        if (!anim)
            return;
        if (tween.playing && anim.paused)
            anim.resume();
        else if (!tween.playing && anim.running)
            anim.pause();
    }

    property Connections _follow: Connections {
        target: player.tween
        function onChanged() { player._sync(); }
    }
    onTweenChanged: _sync()
    onAnimationsChanged: _sync()
}
