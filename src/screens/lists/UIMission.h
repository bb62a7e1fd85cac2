#pragma once

#include <QString>
#include <QVariantMap>

#include <string>

namespace Pellucor {

class App;
class InvitationShare;

/// A mission row: its description, rewards, progress bar and the done and claimed marks, with
/// buttons that reach the invitation share and the product's page. No screen lists missions yet.
class UIMission
{
public:
    /// `share` (may be null) serves the share and rate buttons; it must outlive the row.
    UIMission(App& app, InvitationShare* share) : app_(app), share_(share) {}

    std::string code;
    std::string id;
    QString description;
    QString rewardXp;
    QString rewardPoint;
    QString progress;
    /// The progress bar, 0..1.
    double progressFill = 0;
    bool claimed = false;
    bool complated = false; // spelled so

    void SetData(const std::string& missionId, const std::string& text, bool done, double xp, double points,
                 double progressNow, double maximum, bool isClaimed);
    void ButtonShare();
    void ButtonRate();
    void ButtonClaim();

    /// {id, description, rewardXp, rewardPoint, progress, fill, done, claimed}
    QVariantMap Row() const;

private:
    App& app_;
    InvitationShare* share_;
};

} // namespace Pellucor
