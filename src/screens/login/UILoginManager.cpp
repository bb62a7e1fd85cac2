#include "screens/login/UILoginManager.h"

#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/SettingsKeys.h"
#include "online/auth/AuthManager.h"
#include "online/backend/APIManager.h"

#include <QUrl>

#include <utility>

namespace Pellucor {

namespace {

/// Links longer than this are not read at all: a referral link is a few dozen bytes.
constexpr std::size_t kMaxLinkBytes = 4096;

/// The link the program was launched through is acted on once per run, not on every return to the
/// sign-in scene (after a sign-out it would open the registration panel again).
struct LaunchLinkRecord : AppService
{
    explicit LaunchLinkRecord(App&) {}
    bool handled = false;
};

} // namespace

UILoginManager::UILoginManager() = default;
UILoginManager::~UILoginManager() = default;

UILoginManager* UILoginManager::instance(App& app)
{
    return app.Singletons().Get<UILoginManager>();
}

void UILoginManager::Awake()
{
    GetApp().Singletons().Set(this);
    loginInputEmail.SetPlaceholder(QStringLiteral("E-mail"));
    loginInputPass.SetPlaceholder(QStringLiteral("Password"));
    registInputEmail.SetPlaceholder(QStringLiteral("E-mail"));
    registInputPass.SetPlaceholder(QStringLiteral("Password"));
    registInputConfirmPass.SetPlaceholder(QStringLiteral("Confirm password"));
    registInputCode.SetPlaceholder(QStringLiteral("Referral code (optional)"));
    ForgotPassInputEmail.SetPlaceholder(QStringLiteral("E-mail"));
    for (UiTextField* email : {&loginInputEmail, &registInputEmail, &ForgotPassInputEmail})
        email->SetMaxLength(254);
    for (UiTextField* password : {&loginInputPass, &registInputPass, &registInputConfirmPass}) {
        password->SetMaxLength(128);
        password->SetSecret(true);
    }
    registInputCode.SetMaxLength(kMaxCodeLength);
    const std::pair<UiButton*, const char*> texts[] = {
        {&registerPanelButton, "Create an account"},
        {&loginPanelButton, "Back to sign in"},
        {&forgotPanelButton, "Forgot password?"},
        {&loginButton, "Sign in"},
        {&registerButton, "Create account"},
        {&sendForgotButton, "Send reset link"},
        {&googleButton, "Sign in with Google"},
        {&guestButton, "Play as guest"},
        {&testButton, "Test account"},
        {&quitButton, "Quit"},
        {&exitButton, "Quit"},
        {&quitCancelButton, "Stay"},
    };
    for (const auto& [button, text] : texts)
        button->SetText(QString::fromUtf8(text));
    showLoginPass.SetText(QStringLiteral("Show password"));
    showRegistPass.SetText(QStringLiteral("Show password"));
    showRegistConfirmPass.SetText(QStringLiteral("Show password"));
    topRefCodes.SetEmptyText(QStringLiteral("No top codes yet"));
    Wire();
    Publish();
}

void UILoginManager::Start()
{
    App& app = GetApp();
    data = GuardOf(APIManager::instance(app));
    app.Scenes().ForEachObject([this](SceneObject& object) {
        if (!auth)
            if (auto* found = object.GetComponent<AuthManager>())
                auth = GuardOf(found);
    });
    if (data)
        topRefToken_ = data->news.topReferralCodesArrived.Connect(
            [this](const std::array<std::string, 5>& codes) { SetTopRef(codes); });
    if (auth)
        loginPanelToken_ = auth->loginPanelRequested.Connect([this] {
            // The new account signs in with the address it was made with: only its password is left
            // to type.
            if (!registeredEmail_.isEmpty()) {
                loginInputEmail.SetText(registeredEmail_);
                loginInputPass.SetText(QString());
            }
            loginPanelButton.Click();
        });
    StartRoutine(WaitCheckDeepLink());
    LoginAppear();
    StartRoutine(WaitGetTopRef());
}

void UILoginManager::OnDestroy()
{
    publications_.clear();
    if (data)
        data->news.topReferralCodesArrived.Disconnect(topRefToken_);
    if (auth)
        auth->loginPanelRequested.Disconnect(loginPanelToken_);
    if (auto* device = GetApp().Service<Device>(); device && deepLinkSubscribed_)
        device->deepLinkActivated.Disconnect(deepLinkToken_);
    GetApp().Singletons().ClearIf(this);
}

void UILoginManager::Wire()
{
    const auto on = [](UiButton& button, auto action) {
        QObject::connect(&button, &UiButton::clicked, action);
    };
    on(registerPanelButton, [this] { OpenRegisterPanel(); });
    on(loginPanelButton, [this] { OpenLoginPanel(); });
    on(forgotPanelButton, [this] { OpenForgotPanel(); });
    // A form acts only while its panel is up: a stale view cannot send a hidden form.
    on(loginButton, [this] {
        if (LoginIn())
            ButtonLoginEmail();
    });
    on(registerButton, [this] {
        if (RegisterIn())
            ButtonRegisterEmail();
    });
    on(sendForgotButton, [this] {
        if (ForgotIn())
            ButtonSendForgotPassword();
    });
    for (UiTextField* field : {&loginInputEmail, &loginInputPass})
        QObject::connect(field, &UiTextField::submitted, [this] { loginButton.Click(); });
    for (UiTextField* field :
         {&registInputEmail, &registInputPass, &registInputConfirmPass, &registInputCode})
        QObject::connect(field, &UiTextField::submitted, [this] { registerButton.Click(); });
    QObject::connect(&ForgotPassInputEmail, &UiTextField::submitted, [this] { sendForgotButton.Click(); });
    on(googleButton, [this] {
        if (auth && SessionFree())
            auth->SignInWithGoogle();
    });
    on(guestButton, [this] {
        if (!SessionFree())
            return;
        ButtonSound();
        data->SetDemoUserData();
    });
    on(testButton, [this] {
        if (!SessionFree())
            return;
        ButtonSound();
        data->SetTestUserData();
    });
    on(quitButton, [this] { AskToQuit(true); });
    on(quitCancelButton, [this] { AskToQuit(false); });
    on(exitButton, [this] {
        if (QuitAsked())
            ExitGame();
    });
    on(back, [this] { Back(); });
    QObject::connect(&showLoginPass, &UiToggle::toggled, [this](bool show) { ToggleHidePassLogin(show); });
    QObject::connect(&showRegistPass, &UiToggle::toggled, [this](bool show) { ToggleHidePassRegist(show); });
    QObject::connect(&showRegistConfirmPass, &UiToggle::toggled,
                     [this](bool show) { ToggleHideConfirmPassRegist(show); });
    QObject::connect(&topRefCodes, &UiList::activated,
                     [this](int row, const QString& action) { ActOnTopCode(row, action); });
}

void UILoginManager::Publish()
{
    auto* root = GetApp().Service<UiRoot>();
    if (!root)
        return;
    const std::pair<const char*, QObject*> named[] = {
        {"registerPanelButton", &registerPanelButton},
        {"loginPanelButton", &loginPanelButton},
        {"forgotPanelButton", &forgotPanelButton},
        {"loginInputEmail", &loginInputEmail},
        {"loginInputPass", &loginInputPass},
        {"registInputEmail", &registInputEmail},
        {"registInputPass", &registInputPass},
        {"registInputConfirmPass", &registInputConfirmPass},
        {"registInputCode", &registInputCode},
        {"ForgotPassInputEmail", &ForgotPassInputEmail},
        {"showLoginPass", &showLoginPass},
        {"showRegistPass", &showRegistPass},
        {"showRegistConfirmPass", &showRegistConfirmPass},
        {"loginAnim.0", &loginAnim[0]},
        {"loginAnim.1", &loginAnim[1]},
        {"RegisterAnim.0", &RegisterAnim[0]},
        {"RegisterAnim.1", &RegisterAnim[1]},
        {"ForgotAnim.0", &ForgotAnim[0]},
        {"quitAnim", &quitAnim},
        {"topRefCodes", &topRefCodes},
        {"loginButton", &loginButton},
        {"registerButton", &registerButton},
        {"sendForgotButton", &sendForgotButton},
        {"googleButton", &googleButton},
        {"guestButton", &guestButton},
        {"testButton", &testButton},
        {"quitButton", &quitButton},
        {"exitButton", &exitButton},
        {"quitCancelButton", &quitCancelButton},
        {"back", &back},
    };
    for (const auto& [name, state] : named)
        publications_.push_back(root->Publish(std::string("login.") + name, *state));
}

void UILoginManager::PlayUi(const char* sound)
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, sound);
}

void UILoginManager::ButtonSound()
{
    PlayUi("ButtonGeneral");
}
void UILoginManager::CancelSound()
{
    PlayUi("Close");
}
void UILoginManager::CopySound()
{
    PlayUi("ButtonSmall");
}
void UILoginManager::ButtonPopupin()
{
    PlayUi("Popupin");
}
void UILoginManager::ButtonPopupout()
{
    PlayUi("Popupout");
}

void UILoginManager::ButtonLoginEmail()
{
    ButtonSound();
    if (auth)
        auth->LoginEmail(loginInputEmail.TextUtf8(), loginInputPass.TextUtf8());
}

void UILoginManager::ButtonRegisterEmail()
{
    // Compared exactly, case and all; a mismatch sends nothing and keeps every text.
    if (registInputPass.Text() != registInputConfirmPass.Text()) {
        if (auth)
            auth->ShowInfo("Password and Confirm Password does not match!");
        return;
    }
    ButtonSound();
    registeredEmail_ = registInputEmail.Text();
    if (auth)
        auth->RegisterEmail(registInputEmail.TextUtf8(), registInputPass.TextUtf8(),
                            registInputCode.TextUtf8());
}

void UILoginManager::ButtonSendForgotPassword()
{
    ButtonSound();
    if (auth)
        auth->SendResetPassword(ForgotPassInputEmail.TextUtf8());
}

void UILoginManager::ToggleHidePassLogin(bool on)
{
    PlayUi("ButtonSmall");
    loginInputPass.SetSecret(!on);
}

void UILoginManager::ToggleHidePassRegist(bool on)
{
    PlayUi("ButtonSmall");
    registInputPass.SetSecret(!on);
}

void UILoginManager::ToggleHideConfirmPassRegist(bool on)
{
    PlayUi("ButtonSmall");
    registInputConfirmPass.SetSecret(!on);
}

void UILoginManager::LoginAppear()
{
    RestartAll(loginAnim, "in");
}
void UILoginManager::LoginDisappear()
{
    RestartAll(loginAnim, "out");
}
void UILoginManager::RegisterAppear()
{
    RestartAll(RegisterAnim, "in");
}
void UILoginManager::RegisterDisappear()
{
    RestartAll(RegisterAnim, "out");
}
void UILoginManager::ForgotAppear()
{
    RestartAll(ForgotAnim, "in");
}
void UILoginManager::ForgotDisappear()
{
    RestartAll(ForgotAnim, "out");
}

void UILoginManager::ExitGame()
{
    GetApp().Quit(0);
}

void UILoginManager::SetRef(const std::string& code)
{
    registInputCode.SetText(code);
}

// Only a panel that is up slides out: an "out" on a hidden panel would flash it across the screen.
void UILoginManager::OpenRegisterPanel()
{
    ButtonSound();
    AskToQuit(false);
    if (LoginIn())
        LoginDisappear();
    if (ForgotIn())
        ForgotDisappear();
    if (!RegisterIn())
        RegisterAppear();
}

void UILoginManager::OpenLoginPanel()
{
    CancelSound();
    AskToQuit(false);
    if (RegisterIn())
        RegisterDisappear();
    if (ForgotIn())
        ForgotDisappear();
    if (!LoginIn())
        LoginAppear();
}

void UILoginManager::OpenForgotPanel()
{
    ButtonSound();
    if (LoginIn())
        LoginDisappear();
    if (RegisterIn())
        RegisterDisappear();
    if (!ForgotIn())
        ForgotAppear();
}

void UILoginManager::AskToQuit(bool ask)
{
    if (ask == QuitAsked())
        return;
    if (ask)
        ButtonPopupin();
    else
        ButtonPopupout();
    quitAnim.Restart(ask ? "in" : "out");
}

void UILoginManager::Back()
{
    if (QuitAsked())
        AskToQuit(false);
    else if (RegisterIn() || ForgotIn())
        OpenLoginPanel();
    else
        AskToQuit(true);
}

bool UILoginManager::SessionFree() const
{
    return data && data->gameId.empty() && !(auth && auth->FlowRunning());
}

Routine UILoginManager::WaitGetTopRef()
{
    co_await Seconds(1);
    GetTopRef();
}

void UILoginManager::GetTopRef()
{
    if (data)
        data->GetTopRefCode();
}

void UILoginManager::SetTopRef(const std::array<std::string, 5>& codes)
{
    QList<QVariantMap> rows;
    for (std::size_t i = 0; i < topRefCode.size(); ++i) {
        topRefCode[i].SetText(codes[i]);
        if (!codes[i].empty())
            rows.push_back({{"code", QString::fromStdString(codes[i])}, {"copied", false}});
    }
    StopRoutine(copiedRoutine_);
    topRefCodes.SetRows(rows);
}

void UILoginManager::ActOnTopCode(int row, const QString& action)
{
    const std::string code = topRefCodes.Row(row).value("code").toString().toStdString();
    if (code.empty())
        return;
    if (action == QStringLiteral("use")) {
        CopySound();
        SetRef(code);
    } else if (action == QStringLiteral("copy")) {
        CopySound();
        if (auto* device = GetApp().Service<Device>()) {
            try {
                device->SetClipboardText(code);
            } catch (const DeviceError& error) {
                GetApp().Log().Warning(std::string("The code could not be copied: ") + error.what());
                return;
            }
        }
        for (int i = 0; i < topRefCodes.Count(); ++i) {
            QVariantMap values = topRefCodes.Row(i);
            values.insert("copied", i == row);
            topRefCodes.Update(i, values);
        }
        StopRoutine(copiedRoutine_);
        copiedRoutine_ = StartRoutine(ForgetCopied(row));
    }
}

Routine UILoginManager::ForgetCopied(int row)
{
    co_await RealSeconds(kCopiedSeconds);
    QVariantMap values = topRefCodes.Row(row);
    if (!values.isEmpty()) {
        values.insert("copied", false);
        topRefCodes.Update(row, values);
    }
}

Routine UILoginManager::WaitCheckDeepLink()
{
    co_await Seconds(0.8);
    auto* device = GetApp().Service<Device>();
    if (!device)
        co_return;
    deepLinkToken_ =
        device->deepLinkActivated.Connect([this](const std::string& link) { OnDeepLinkActivated(link); });
    deepLinkSubscribed_ = true;
    auto& record = GetApp().EnsureService<LaunchLinkRecord>();
    if (record.handled)
        co_return;
    record.handled = true;
    const std::string launchUrl = device->LaunchUrl();
    if (!launchUrl.empty())
        OnDeepLinkActivated(launchUrl);
}

std::optional<std::string> UILoginManager::GetParam(const std::string& link)
{
    if (link.empty() || link.size() > kMaxLinkBytes)
        return std::nullopt;
    const QUrl url(QString::fromUtf8(link.data(), static_cast<qsizetype>(link.size())));
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    const QString query = url.query(QUrl::FullyEncoded);
    const qsizetype equals = query.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    // The code is the first parameter's value: it ends at the next parameter, not at its "=".
    qsizetype end = equals + 1;
    while (end < query.size() && query[end] != QLatin1Char('&') && query[end] != QLatin1Char('=') &&
           query[end] != QLatin1Char(';'))
        ++end;
    const QString code =
        QUrl::fromPercentEncoding(query.mid(equals + 1, end - equals - 1).toUtf8()).trimmed();
    if (code.size() > kMaxCodeLength)
        return std::nullopt;
    for (const QChar c : code)
        if (!c.isPrint())
            return std::nullopt;
    return code.toStdString();
}

void UILoginManager::OnDeepLinkActivated(const std::string& link)
{
    const auto code = GetParam(link);
    if (!code) {
        GetApp().Log().Info("[DeepLink] A link without a referral code was ignored.");
        return;
    }
    auto* prefs = GetApp().Service<Prefs>();
    if (!prefs)
        return;
    // A guest's or a test session's id marks that no account is stored; an account's token wins.
    const std::string stored = prefs->GetString(SettingsKeys::kAuthToken);
    if (stored.empty()) {
        prefs->SetString(SettingsKeys::kAuthToken, APIManager::kGuestId);
        prefs->Save();
    } else if (!APIManager::IsGuestId(stored)) {
        return;
    }
    registerPanelButton.Click();
    registInputCode.SetText(*code);
}

} // namespace Pellucor
