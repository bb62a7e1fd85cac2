/*
 * Keeps a fixed set of avatar and equipment rows and shows them through four UI lists. The
 * constructor creates the rows by key; backend replies then find their row by the record's "env"
 * text and fill it in. A click on a list travels back through the row to a backend request, which
 * by itself changes no row. The mark of the item in use moves when a list reply arrives or when
 * ChangeAvatar, ChangeCue, ChangeTable or ChangeBall is called. The lists hold copies, so changes
 * to rows appear only after Redraw.
 */
#include "screens/account/EquipmentView.h"

#include "online/backend/APIManager.h"
#include "online/backend/JsonNode.h"
#include "screens/account/AccountFormats.h"
#include "screens/account/AccountPart.h"
#include "screens/account/UIUserManager.h"

namespace Pellucor {
namespace {

// A template because UIAvatar and UIChange rows are handled alike: each only has to offer Row().
template <class Row>
QList<QVariantMap> RowsOf(const std::vector<Row>& rows)
{
    QList<QVariantMap> out;
    for (const Row& row : rows)
        out.append(row.Row());
    return out;
}

} // namespace

// Keys are the texts "1", "2" and so on, so key "3" sits at index 2. The cue, table and ball
// vectors are filled in one loop and must keep equal length and order, because later code uses one
// index for all three.
EquipmentView::EquipmentView(UIUserManager& owner) : owner_(owner)
{
    for (int key = 1; key <= kAvatars; ++key)
        avatarBtn.emplace_back(std::to_string(key));
    for (int key = 1; key <= kSets; ++key) {
        cueBtn.emplace_back(std::to_string(key), TypeChange::Cue);
        tableBtn.emplace_back(std::to_string(key), TypeChange::Table);
        ballBtn.emplace_back(std::to_string(key), TypeChange::Ball);
    }
    // Gives the lists their rows before any reply has come.
    Redraw();
    QObject::connect(&avatarList, &UiList::activated, [this](int index, const QString& action) {
        // The index comes from the UI, so it is checked before it reaches the vector.
        if (index < 0 || index >= static_cast<int>(avatarBtn.size()))
            return;
        UIAvatar& row = avatarBtn[static_cast<std::size_t>(index)];
        // A row with an empty id sends nothing, since the id is what the save request names the
        // avatar by.
        if (action == QLatin1String("use") && row.Use() && !row.id.empty())
            SelectAvatar(row);
        else if (action == QLatin1String("shop") && row.Locked())
            OpenShopAvatar();
    });
    QObject::connect(&cueList, &UiList::activated,
                     [this](int index, const QString& action) { Activate(index, action, cueBtn); });
    QObject::connect(&tableList, &UiList::activated,
                     [this](int index, const QString& action) { Activate(index, action, tableBtn); });
    QObject::connect(&ballList, &UiList::activated,
                     [this](int index, const QString& action) { Activate(index, action, ballBtn); });
}

// Shared by the three equipment lists. The `rows` argument decides which vector the index refers
// to, while the row's own typeChange later decides which request is sent.
void EquipmentView::Activate(int index, const QString& action, std::vector<UIChange>& rows)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    UIChange& row = rows[static_cast<std::size_t>(index)];
    if (action == QLatin1String("use") && row.Use() && !row.id.empty())
        ChangeButton(row);
    else if (action == QLatin1String("shop") && row.Locked())
        OpenShopButton();
}

// Every row is compared, so the previous mark is cleared in the same pass that sets the new one. A
// key outside the range, such as "9", leaves no row marked and shows "avatar/0" in both pictures.
void EquipmentView::ChangeAvatar(const std::string& key)
{
    for (UIAvatar& row : avatarBtn)
        row.IsUsed(row.env == key);
    const std::string picture = Account::ItemPicture("avatar", key, kAvatars);
    mainAvatarImg.SetSource(picture);
    avatarImg.SetSource(picture);
    Redraw();
}

void EquipmentView::Change(std::vector<UIChange>& rows, UiPicture& picture, const std::string& key)
{
    for (UIChange& row : rows)
        row.IsUsed(row.env == key);
    // The picture kind is read from the first row, so `rows` must not be empty; the constructor
    // fills each vector with kSets rows.
    picture.SetSource(Account::ItemPicture(UIChange::PictureKind(rows.front().typeChange), key, kSets));
    Redraw();
}

// Records whose key matches no row are skipped, and rows the reply does not mention keep what they
// had. An empty list still ends the wait.
void EquipmentView::SetListAvatars(const JsonNode& list)
{
    const APIManager* api = owner_.Api();
    for (int i = 0; i < list.Size(); ++i) {
        const JsonNode record = list.At(i);
        const std::string env = record["env"].Text();
        for (UIAvatar& row : avatarBtn) {
            if (row.env != env)
                continue;
            row.SetDataButton(record["id"].Text(), record["price"].Float(), record["owned"].Bool());
            // This only sets the mark and does not clear it on other rows; moving it from one
            // avatar to another is the work of ChangeAvatar.
            if (api && row.env == api->avatarEnv)
                row.IsUsed(true);
            break;
        }
    }
    avatarList.SetBusy(false);
    Redraw();
}

void EquipmentView::UpdateOwnAvatar(const JsonNode& data)
{
    const std::string env = data["env"].Text();
    for (UIAvatar& row : avatarBtn) {
        if (row.env == env) {
            row.UpdateBuyed(data);
            break;
        }
    }
    Redraw();
}

// One record stands for a whole set: "env" 4 fills the cue, table and ball rows at index 3 with
// the same id and marks them as owned. The used mark is decided for each kind separately, so a
// player can have cue 4 on with table 2.
void EquipmentView::SetListOwnBilliard(const JsonNode& list)
{
    const APIManager* api = owner_.Api();
    for (int r = 0; r < list.Size(); ++r) {
        const JsonNode record = list.At(r);
        const std::string env = record["env"].Text();
        const std::string id = record["id"].Text();
        for (std::size_t i = 0; i < ballBtn.size(); ++i) {
            if (cueBtn[i].env == env) {
                cueBtn[i].SetDataButton(id, true);
                if (api)
                    cueBtn[i].IsUsed(env == api->cueEnv);
            }
            if (tableBtn[i].env == env) {
                tableBtn[i].SetDataButton(id, true);
                if (api)
                    tableBtn[i].IsUsed(env == api->tableEnv);
            }
            if (ballBtn[i].env == env) {
                ballBtn[i].SetDataButton(id, true);
                if (api)
                    ballBtn[i].IsUsed(env == api->ballEnv);
                // Leaving the loop in the ball branch is enough, because the cue and table rows
                // with this key share the index and were handled just above.
                break;
            }
        }
    }
    cueList.SetBusy(false);
    tableList.SetBusy(false);
    ballList.SetBusy(false);
    Redraw();
}

// Walks the three vectors by one index like SetListOwnBilliard, but for a single record, and
// leaves the busy state alone.
void EquipmentView::UpdateOwnSetBilliard(const JsonNode& data)
{
    const std::string env = data["env"].Text();
    for (std::size_t i = 0; i < ballBtn.size(); ++i) {
        if (cueBtn[i].env == env)
            cueBtn[i].UpdateBuyed(data);
        if (tableBtn[i].env == env)
            tableBtn[i].UpdateBuyed(data);
        if (ballBtn[i].env == env) {
            ballBtn[i].UpdateBuyed(data);
            break;
        }
    }
    Redraw();
}

void EquipmentView::GetAvatarButton()
{
    owner_.PlayNew("ButtonGeneral");
    APIManager* api = owner_.Api();
    if (!api)
        return;
    // A guest is shown the notice instead, and no list comes to end the wait.
    avatarList.SetBusy(!api->IsGuest());
    // Called after the wait is set, so that an answer handled during the call can still end it.
    api->GetListAvatar();
}

// One request serves all three equipment lists, so they start waiting together and
// SetListOwnBilliard releases them together. The sound plays even when there is no session.
void EquipmentView::GetOwnedBilliard()
{
    APIManager* api = owner_.Api();
    if (api) {
        const bool waits = !api->IsGuest();
        cueList.SetBusy(waits);
        tableList.SetBusy(waits);
        ballList.SetBusy(waits);
        api->GetListUserBilliard();
    }
    owner_.PlayOne("ButtonGeneral");
}

// Two sounds are requested for one click: the general one here and "Yes" in ChangeAvatarButton.
// The latter also sends the key with the id, unlike the equipment requests.
void EquipmentView::SelectAvatar(UIAvatar& row)
{
    owner_.PlayOne("ButtonGeneral");
    ChangeAvatarButton(row.id, row.env);
}

void EquipmentView::ChangeAvatarButton(const std::string& id, const std::string& key)
{
    owner_.PlayNew("Yes");
    if (APIManager* api = owner_.Api())
        api->SaveChangeAvatar(id, key);
}

// Sends only the id of the chosen row; the type picks the request, as the same id is stored on the
// cue, table and ball rows of a set.
void EquipmentView::ChangeButton(UIChange& row)
{
    owner_.PlayOne("ButtonGeneral");
    switch (row.typeChange) {
    case TypeChange::Cue:
        ChangeCueButton(row.id);
        break;
    case TypeChange::Table:
        ChangeTableButton(row.id);
        break;
    case TypeChange::Ball:
        ChangeBallButton(row.id);
        break;
    }
}

void EquipmentView::ChangeCueButton(const std::string& id)
{
    if (APIManager* api = owner_.Api())
        api->UseCue(id);
}

void EquipmentView::ChangeTableButton(const std::string& id)
{
    if (APIManager* api = owner_.Api())
        api->UseTable(id);
}

void EquipmentView::ChangeBallButton(const std::string& id)
{
    if (APIManager* api = owner_.Api())
        api->UseBall(id);
}

void EquipmentView::OpenShopAvatar()
{
    owner_.PlayOne("ButtonGeneral");
    // The callback is optional, and calling an empty std::function would throw.
    if (openShop)
        openShop();
}

void EquipmentView::OpenShopButton()
{
    owner_.PlayOne("ButtonGeneral");
    if (openShop)
        openShop();
}

// Ends the wait on all four lists, since the caller does not say which request failed. The rows
// stay as they were.
void EquipmentView::StopWaiting()
{
    for (UiList* list : {&avatarList, &cueList, &tableList, &ballList})
        list->SetBusy(false);
}

// Replaces the full content of all four lists, whichever row changed. Code that edits a row must
// call this afterwards or the screen keeps the old copy.
void EquipmentView::Redraw()
{
    avatarList.SetRows(RowsOf(avatarBtn));
    cueList.SetRows(RowsOf(cueBtn));
    tableList.SetRows(RowsOf(tableBtn));
    ballList.SetRows(RowsOf(ballBtn));
}

// The names of the row vectors are bound to the UiList objects, because publishing needs a QObject
// and the vectors are not one.
void EquipmentView::Publish(UiRoot& root, std::vector<UiPublication>& publications)
{
    PublishAccount(root, publications,
                   {{"mainAvatarImg", &mainAvatarImg},
                    {"avatarImg", &avatarImg},
                    {"myCue", &myCue},
                    {"myTable", &myTable},
                    {"myBall", &myBall},
                    {"avatarBtn", &avatarList},
                    {"cueBtn", &cueList},
                    {"tableBtn", &tableList},
                    {"ballBtn", &ballList}});
}

} // namespace Pellucor
