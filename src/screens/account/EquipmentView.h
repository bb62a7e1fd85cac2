#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPicture.h"
#include "screens/account/UIAvatar.h"
#include "screens/account/UIChange.h"

#include <functional>
#include <string>
#include <vector>

namespace Pellucor {

class JsonNode;
class UIUserManager;
class UiRoot;
class UiPublication;

/// The avatars and the equipment of the profile: one row per avatar key (1 to 8) and, in three
/// parallel arrays, one cue, table and ball-set row per set key (1 to 6), with the pictures of what
/// the player has on.
///
/// Publishes under "account.": `mainAvatarImg`, `avatarImg`, `myCue`, `myTable`, `myBall` (UiPicture),
/// `avatarBtn`, `cueBtn`, `tableBtn`, `ballBtn` (UiList of the rows' `Row()`; Activate(row, "use") puts
/// an owned item on, Activate(row, "shop") leads to the shop for one the player lacks).
class EquipmentView
{
public:
    static constexpr int kAvatars = 8;
    static constexpr int kSets = 6;

    explicit EquipmentView(UIUserManager& owner);

    UiPicture mainAvatarImg, avatarImg;
    UiPicture myCue, myTable, myBall;
    std::vector<UIAvatar> avatarBtn;
    std::vector<UIChange> cueBtn, tableBtn, ballBtn;
    UiList avatarList, cueList, tableList, ballList;

    /// What a locked row's shop button does once its sound is played: the scene opens the shop.
    std::function<void()> openShop;

    void ChangeAvatar(const std::string& key);
    void ChangeCue(const std::string& key) { Change(cueBtn, myCue, key); }
    void ChangeTable(const std::string& key) { Change(tableBtn, myTable, key); }
    void ChangeBall(const std::string& key) { Change(ballBtn, myBall, key); }
    void SetListAvatars(const JsonNode& list);
    void UpdateOwnAvatar(const JsonNode& data);
    void SetListOwnBilliard(const JsonNode& list);
    void UpdateOwnSetBilliard(const JsonNode& data);

    /// The avatar tab: asks for the avatar list.
    void GetAvatarButton();
    /// The equipment tab: asks for the owned sets.
    void GetOwnedBilliard();
    void SelectAvatar(UIAvatar& row);
    void ChangeAvatarButton(const std::string& id, const std::string& key);
    void ChangeButton(UIChange& row);
    void ChangeCueButton(const std::string& id);
    void ChangeTableButton(const std::string& id);
    void ChangeBallButton(const std::string& id);
    void OpenShopAvatar();
    void OpenShopButton();

    /// The lists stop waiting (the request was refused, or a guest asked).
    void StopWaiting();

    void Publish(UiRoot& root, std::vector<UiPublication>& publications);

private:
    void Change(std::vector<UIChange>& rows, UiPicture& picture, const std::string& key);
    void Activate(int index, const QString& action, std::vector<UIChange>& rows);
    void Redraw();

    UIUserManager& owner_;
};

} // namespace Pellucor
