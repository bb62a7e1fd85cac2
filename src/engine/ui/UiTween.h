#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <string_view>

namespace Pellucor {

/// Named tweens of one piece of the screen ("in", "out"): logic says which to play, restart or
/// pause; QML owns the animations and runs them. Nothing reports back when a tween ends, so no
/// logic can wait on one.
///
/// The state is kept, not only announced, so that a view created after the request still shows
/// it: `tweenId` is the last tween asked for, `playing` whether it should run, and `serial`
/// counts restarts (a view restarts its animation whenever `serial` changes).
class UiTween : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(QString tweenId READ TweenId NOTIFY changed)
    Q_PROPERTY(bool playing READ Playing NOTIFY changed)
    Q_PROPERTY(int serial READ Serial NOTIFY changed)

public:
    explicit UiTween(QObject* parent = nullptr) : QObject(parent) {}

    const QString& TweenId() const { return tweenId_; }
    bool Playing() const { return playing_; }
    int Serial() const { return serial_; }

    /// Plays `id` from its start, whatever was playing.
    void Restart(std::string_view id);
    /// Resumes `id` where it was paused, or starts it when another tween was current.
    void Play(std::string_view id);
    /// Pauses the current tween where it is.
    void Pause();

Q_SIGNALS:
    void changed();

private:
    QString tweenId_;
    bool playing_ = false;
    int serial_ = 0;
};

} // namespace Pellucor
