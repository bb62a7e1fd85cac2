/*
 * Runs the shop from two fixed sets of rows, one for avatars and one for billiard sets, which are
 * matched to the session's records by their "env" key. Lists, purchase replies and refusals arrive
 * through news_, change the rows, and reach the views through Redraw. A purchase goes from a row
 * press to a panel that stores the row's key, then to BuyShop, which takes that key and sends the
 * request. The stored keys are the shared state: an empty one means that the panel's buy button
 * does nothing.
 */
#include "screens/shop/LobbyShop.h"

#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace Pellucor {

LobbyShop::LobbyShop(App& app, APIManager& session) : app_(app), session_(session), news_(session)
{
    // The keys are the numbers as text, "1" to "8" here and "2" to "6" below, because Fill and the
    // purchase replies compare them with a record's "env" as text.
    for (int key = 1; key <= kAvatars; ++key)
        avatarBuy.emplace_back(std::to_string(key), TypeBuy::Avatar);
    for (int key = kFirstSet; key <= kLastSet; ++key)
        setBilliardBuy.emplace_back(std::to_string(key), TypeBuy::Billiard);
    Redraw(avatarBuy, avatarList);
    Redraw(setBilliardBuy, setList);
    buyConfirm.SetText(QStringLiteral("Buy"));
    buyBilliard.SetText(QStringLiteral("Buy set"));
    RefreshBalance();

    // These handlers capture this. Members are destroyed in reverse order of declaration, so news_
    // goes before the rows, views and panels that the handlers touch.
    news_.Listen(&SessionNews::avatarListArrived, [this](const JsonNode& list) { ListShopAvatar(list); });
    news_.Listen(&SessionNews::shopBilliardsArrived,
                 [this](const JsonNode& list) { ListShopBilliard(list); });
    news_.Listen(&SessionNews::avatarBought, [this](const JsonNode& data) { UpdateShopAvatar(data); });
    news_.Listen(&SessionNews::billiardBought, [this](const JsonNode& data) { UpdateShopBilliard(data); });
    news_.Listen(&SessionNews::shopBalanceChanged, [this] { RefreshBalance(); });
    news_.OnRefusal([this] { Refused(); });
    Wire();
    Publish();
}

LobbyShop::~LobbyShop() = default;

void LobbyShop::Wire()
{
    QObject::connect(&buttonShop, &UiButton::clicked, [this] { ButtonShop(); });
    QObject::connect(&closeShop, &UiButton::clicked, [this] { CloseShop(); });
    QObject::connect(&buttonShopAvatar, &UiButton::clicked, [this] { ButtonShopAvatar(); });
    QObject::connect(&buttonShopBilliard, &UiButton::clicked, [this] { ButtonShopBilliard(); });
    // The action comes with an index from the view, so the row is looked up and tested again at
    // the press; a card drawn earlier may no longer be for sale.
    QObject::connect(&avatarList, &UiList::activated, [this](int index, const QString& action) {
        UIBuy* row = RowAt(avatarBuy, index);
        if (row && action == QLatin1String("buy") && row->Buyable())
            ShowConfirmBuyShop(*row);
    });
    QObject::connect(&setList, &UiList::activated, [this](int index, const QString& action) {
        UIBuy* row = RowAt(setBilliardBuy, index);
        // A set needs only a record here, not to be for sale, so the detail of an owned set can
        // still be opened.
        if (row && action == QLatin1String("buy") && row->HasRecord())
            ShowDetailPanel(row->dataBuy, *row);
    });
    // Each buy button has this one handler, bound once: it buys the item armed by its panel.
    QObject::connect(&buyConfirm, &UiButton::clicked, [this] {
        // The armed item is kept as a key and found again at the press. The return ends the
        // search, since BuyShop clears that key.
        for (UIBuy& row : avatarBuy)
            if (buySelect_ && row.GetEnv() == *buySelect_)
                return BuyShop(row);
    });
    QObject::connect(&buyBilliard, &UiButton::clicked, [this] {
        for (UIBuy& row : setBilliardBuy)
            if (buyDetailSelect_ && row.GetEnv() == *buyDetailSelect_)
                return BuyShop(row);
    });
    QObject::connect(&cancelBuy, &UiButton::clicked, [this] { CancelBuy(); });
    QObject::connect(&cancelBuyDetail, &UiButton::clicked, [this] { CancelBuyDetail(); });
    QObject::connect(&closeSuccessBuyAvatar, &UiButton::clicked, [this] { CloseSuccessBuyAvatar(); });
    QObject::connect(&closeSuccessBuyBilliard, &UiButton::clicked, [this] { CloseSuccessBuyBilliard(); });
}

void LobbyShop::Publish()
{
    // Without a UiRoot nothing is published, but the shop still keeps its state and answers the
    // session.
    auto* root = app_.Service<UiRoot>();
    if (!root)
        return;
    const std::pair<const char*, QObject*> named[] = {
        {"ButtonShop", &buttonShop},
        {"shopPanel", &shopPanel},
        {"CloseShop", &closeShop},
        {"ButtonShopAvatar", &buttonShopAvatar},
        {"ButtonShopBilliard", &buttonShopBilliard},
        {"shopAvatarTab", &shopAvatarTab},
        {"shopSetTab", &shopSetTab},
        {"shopBalance", &shopBalance},
        {"avatarBuy", &avatarList},
        {"setBilliardBuy", &setList},
        {"confirmBuyPanel", &confirmBuyPanel},
        {"confirmBuyImg", &confirmBuyImg},
        {"confirmBuyName", &confirmBuyName},
        {"confirmBuyPrice", &confirmBuyPrice},
        {"buyConfirm", &buyConfirm},
        {"CancelBuy", &cancelBuy},
        {"detailBuyBilliardPanel", &detailBuyBilliardPanel},
        {"nameSetBilliard", &nameSetBilliard},
        {"cueDetailBuy", &cueDetailBuy},
        {"tableDetailBuy", &tableDetailBuy},
        {"ballDetailBuy", &ballDetailBuy},
        {"priceSetBilliard", &priceSetBilliard},
        {"buyBilliard", &buyBilliard},
        {"detailOwned", &detailOwned},
        {"CancelBuyDetail", &cancelBuyDetail},
        {"successBuyAvatar", &successBuyAvatar},
        {"successBuyAvatarImg", &successBuyAvatarImg},
        {"CloseSuccessBuyAvatar", &closeSuccessBuyAvatar},
        {"successBuyBilliard", &successBuyBilliard},
        {"successBuyBilliardImg", &successBuyBilliardImg},
        {"successBuyBilliardName", &successBuyBilliardName},
        {"CloseSuccessBuyBilliard", &closeSuccessBuyBilliard},
    };
    // The returned publications are kept for as long as the shop lives; each name gets the
    // "lobby." prefix, as in "lobby.shopPanel".
    for (const auto& [name, state] : named)
        publications_.push_back(root->Publish(std::string("lobby.") + name, *state));
}

void LobbyShop::Sound(const char* name)
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, name);
}

void LobbyShop::Refused()
{
    // The callback carries no key and does not say which request failed, so both waits end and
    // every row's purchase mark is cleared.
    avatarList.SetBusy(false);
    setList.SetBusy(false);
    // A refused purchase leaves its item for sale, to be tried again with a new press.
    for (auto* rows : {&avatarBuy, &setBilliardBuy})
        for (UIBuy& row : *rows)
            row.buying = false;
    Redraw(avatarBuy, avatarList);
    Redraw(setBilliardBuy, setList);
    // This must come after the marks are cleared, because ShowDetailButton reads buying to choose
    // the button's text and whether it is shown.
    if (UIBuy* row = DetailRow())
        ShowDetailButton(*row);
}

void LobbyShop::ButtonShop()
{
    Sound("ButtonGeneral");
    RefreshBalance();
    shopPanel.Show();
    // Both lists are marked busy before the requests go out, so a reply that came at once would
    // still end the wait.
    avatarList.SetBusy(true);
    setList.SetBusy(true);
    session_.GetListAvatar();
    session_.GetListShopBilliards();
}

void LobbyShop::ButtonShopAvatar()
{
    Sound("ButtonGeneral");
    shopAvatarTab.Show();
    shopSetTab.Hide();
    avatarList.SetBusy(true);
    session_.GetListAvatar();
}

void LobbyShop::ButtonShopBilliard()
{
    // Only the tabs change here; the sets were requested when the shop was opened, while the
    // avatar tab asks for its list again.
    Sound("ButtonGeneral");
    shopAvatarTab.Hide();
    shopSetTab.Show();
}

void LobbyShop::CloseShop()
{
    // Read before the panels are hidden, so that closing a shop that is not open makes no sound.
    // Clearing the keys below leaves no item armed for the next opening.
    const bool open = shopPanel.Shown();
    buySelect_.reset();
    buyDetailSelect_.reset();
    detailShown_.reset();
    confirmBuyPanel.Hide();
    detailBuyBilliardPanel.Hide();
    shopPanel.Hide();
    if (open)
        Sound("Close");
}

void LobbyShop::ListShopAvatar(const JsonNode& list)
{
    avatarList.SetBusy(false);
    Fill(avatarBuy, avatarList, list);
}

void LobbyShop::ListShopBilliard(const JsonNode& list)
{
    setList.SetBusy(false);
    Fill(setBilliardBuy, setList, list);
}

void LobbyShop::Fill(std::vector<UIBuy>& rows, UiList& view, const JsonNode& list)
{
    // The rows lead, not the list: their order and number stay fixed, a record with an unknown key
    // is ignored, and of two records with "env" "3" the first one fills the row.
    for (UIBuy& row : rows)
        for (int i = 0; i < list.Size(); ++i) {
            const JsonNode record = list.At(i);
            if (record["env"].Text() == row.GetEnv()) {
                row.SetData(record);
                break;
            }
        }
    Redraw(rows, view);
}

void LobbyShop::Redraw(const std::vector<UIBuy>& rows, UiList& view)
{
    // A view with a different number of rows is filled whole; with equal counts only rows whose
    // content differs are sent. If just avatar "3" changed, only index 2 is updated.
    if (view.Count() != static_cast<int>(rows.size())) {
        QList<QVariantMap> all;
        for (const UIBuy& row : rows)
            all.push_back(row.Row());
        view.SetRows(all);
        return;
    }
    // Row by row, so the cards the player sees keep their state.
    for (int i = 0; i < view.Count(); ++i) {
        const QVariantMap row = rows[static_cast<std::size_t>(i)].Row();
        if (view.Row(i) != row)
            view.Update(i, row);
    }
}

UIBuy* LobbyShop::RowAt(std::vector<UIBuy>& rows, int index)
{
    // The bounds are tested before the cast, so a negative index gives null instead of a huge
    // unsigned one.
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

void LobbyShop::ShowConfirmBuyShop(UIBuy& row)
{
    // Arming replaces any earlier key, so the button buys the avatar whose picture, name and price
    // are set here.
    buySelect_ = row.GetEnv();
    confirmBuyImg.SetSource(row.Picture());
    confirmBuyName.SetText(row.nameText);
    confirmBuyPrice.SetText(row.priceText);
    confirmBuyPanel.Show();
    Sound("ButtonGeneral");
}

void LobbyShop::ShowDetailPanel(const JsonNode& record, UIBuy& row)
{
    Sound("ButtonGeneral");
    // A key that is not a number draws no picture rather than another item's.
    const int k = record["env"].IsNumeric() ? record["env"].Int() : 0;
    nameSetBilliard.SetText(record["name"].Text());
    cueDetailBuy.SetSource("cue/" + std::to_string(k));
    tableDetailBuy.SetSource("table/" + std::to_string(k));
    ballDetailBuy.SetSource("ball/" + std::to_string(k));
    priceSetBilliard.SetText(record["price"].Text());
    detailShown_ = row.GetEnv();
    // The row is passed straight in, because DetailRow finds nothing until the panel is shown on
    // the next line.
    ShowDetailButton(row);
    detailBuyBilliardPanel.Show();
}

void LobbyShop::ShowDetailButton(const UIBuy& row)
{
    // Only an item that can be bought arms the button; one on its way shows that it is, and an
    // owned one shows its mark instead.
    if (row.Buyable())
        buyDetailSelect_ = row.GetEnv();
    else
        buyDetailSelect_.reset();
    // While a purchase is on its way the button stays visible but cannot be pressed, and reads
    // "Buying". A row that is neither for sale, on its way nor owned shows neither button nor
    // mark.
    buyBilliard.SetShown(row.Buyable() || row.buying);
    buyBilliard.SetInteractable(row.Buyable());
    buyBilliard.SetText(row.buying ? QStringLiteral("Buying") : QStringLiteral("Buy set"));
    detailOwned.SetShown(row.Owned());
}

UIBuy* LobbyShop::DetailRow()
{
    // Being shown is tested as well as the key, so a reply that comes after the panel was closed
    // does not arm its button again.
    if (!detailShown_ || !detailBuyBilliardPanel.Shown())
        return nullptr;
    for (UIBuy& row : setBilliardBuy)
        if (row.GetEnv() == *detailShown_)
            return &row;
    return nullptr;
}

void LobbyShop::BuyShop(UIBuy& row)
{
    if (row.typeBuy == TypeBuy::Avatar) {
        // The row must be the armed one; a call for another row, or with nothing armed, does
        // nothing.
        if (!buySelect_ || *buySelect_ != row.GetEnv())
            return;
        // The exchange copies the key out and empties buySelect_ in one step, before the request,
        // so a second press finds nothing to buy.
        const std::string key = *std::exchange(buySelect_, std::nullopt);
        confirmBuyPanel.Hide();
        row.buying = true;
        Redraw(avatarBuy, avatarList);
        Sound("ButtonGeneral");
        session_.BuyAvatar(key);
    } else {
        if (!buyDetailSelect_ || *buyDetailSelect_ != row.GetEnv())
            return;
        const std::string key = *std::exchange(buyDetailSelect_, std::nullopt);
        // The detail panel stays open with its button disarmed until the reply says how it went.
        row.buying = true;
        // buying is set before the redraw, the button and the request. Set after the request, it
        // would overwrite the result of a refusal that came at once and leave the row waiting.
        Redraw(setBilliardBuy, setList);
        ShowDetailButton(row);
        Sound("ButtonGeneral");
        session_.BuyBilliard(key);
    }
}

void LobbyShop::CancelBuy()
{
    // The state is read before hiding, so only a real close makes a sound. Cancelling drops the
    // armed key and sends nothing to the session.
    const bool open = confirmBuyPanel.Shown();
    buySelect_.reset();
    confirmBuyPanel.Hide();
    if (open)
        Sound("Close");
}

void LobbyShop::CancelBuyDetail()
{
    const bool open = detailBuyBilliardPanel.Shown();
    buyDetailSelect_.reset();
    // With the shown key gone too, DetailRow gives null and later replies leave the detail button
    // alone.
    detailShown_.reset();
    detailBuyBilliardPanel.Hide();
    if (open)
        Sound("Close");
}

void LobbyShop::UpdateShopAvatar(const JsonNode& data)
{
    // The row is chosen by the key in the reply, not by buySelect_, which was emptied when the
    // request was sent.
    const std::string key = data["env"].Text();
    for (UIBuy& row : avatarBuy)
        if (row.GetEnv() == key) {
            row.UpdateBuyed(data);
            break;
        }
    Redraw(avatarBuy, avatarList);
    successBuyAvatarImg.SetSource("avatar/" + key);
    successBuyAvatar.Show();
    Sound("Success");
}

void LobbyShop::UpdateShopBilliard(const JsonNode& data)
{
    const std::string key = data["env"].Text();
    for (UIBuy& row : setBilliardBuy)
        if (row.GetEnv() == key) {
            row.UpdateBuyed(data);
            break;
        }
    Redraw(setBilliardBuy, setList);
    // The open panel may show a different set from the one just bought, so its own row is looked
    // up instead of using the bought one.
    if (UIBuy* row = DetailRow())
        ShowDetailButton(*row);
    successBuyBilliardImg.SetSource("set/" + key);
    successBuyBilliardName.SetText(data["name"].Text());
    successBuyBilliard.Show();
    Sound("Success");
}

void LobbyShop::CloseSuccessBuyAvatar()
{
    successBuyAvatar.Hide();
    Sound("Close");
}

void LobbyShop::CloseSuccessBuyBilliard()
{
    successBuyBilliard.Hide();
    Sound("Close");
}

std::string LobbyShop::BalanceText(double balance)
{
    // NaN and infinities have no sensible text here and are shown as "0".
    if (!std::isfinite(balance))
        balance = 0;
    // Whole hundredths, half away from zero, then the grouping and no trailing zeros.
    const double rounded = std::round(balance * 100) / 100;
    // The locale is fixed to English so the decimal mark is a point on every system, which the
    // trimming relies on. 1234.5 becomes "1,234.50" and then "1,234.5".
    QString text = QLocale(QLocale::English).toString(rounded, 'f', 2);
    // Two decimals are always written, so the point stops this loop before it reaches the whole
    // part: "1,000.00" becomes "1,000." and then "1,000".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative such as -0.001 rounds to negative zero, which must not show a minus sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.toStdString();
}

void LobbyShop::RefreshBalance()
{
    shopBalance.SetText(BalanceText(session_.balanceUSDT));
}

} // namespace Pellucor
