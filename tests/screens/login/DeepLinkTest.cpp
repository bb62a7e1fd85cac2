// The referral link: what it carries, when it opens the registration panel, and when it is ignored.
#include "LoginFixture.h"

#include "screens/login/UILoginManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pellucor {
namespace {

using Testing::LoginFixture;

// The code runs from the first = of the query to the next & or =. Splitting has to come before
// percent-decoding, or A%3DB would end at A instead of giving A=B. Trimming and the control
// character check apply to the decoded text, as %20 is removed and %0A refuses the link.
TEST(DeepLinkParam, TheCodeIsTheFirstParametersValueOfAWholeLink)
{
    const struct
    {
        const char* name;
        std::string link;
        // nullopt means that the link carries no code, while "" is a code that is present but
        // empty; the comparison keeps the two apart.
        std::optional<std::string> code;
    } cases[] = {
        {"an app link", "pellucor://open?ref=AB12", "AB12"},
        {"an invitation page", "https://play.test/invitation?ref=AB12", "AB12"},
        {"the name is not looked at", "https://play.test/i?x=Q7", "Q7"},
        {"a second parameter ends the code", "https://play.test/i?ref=AB12&utm=mail", "AB12"},
        {"a further = ends it too", "https://play.test/i?ref=AB=CD", "AB"},
        {"percent-encoding is undone", "https://play.test/i?ref=A%42C", "ABC"},
        {"an encoded = stays in the code", "https://play.test/i?ref=A%3DB", "A=B"},
        {"an empty code is still a code", "https://play.test/i?ref=", ""},
        {"blanks around the code go", "https://play.test/i?ref=%20AB12%20", "AB12"},
        {"no = in the query", "https://play.test/i?ref", std::nullopt},
        {"no query", "https://play.test/invitation", std::nullopt},
        {"only a fragment", "https://play.test/i#ref=AB12", std::nullopt},
        {"not a link", "ref=AB12", std::nullopt},
        {"a relative link", "/invitation?ref=AB12", std::nullopt},
        {"nothing", "", std::nullopt},
        {"a control character", "https://play.test/i?ref=AB%0A12", std::nullopt},
        {"a code too long", "https://play.test/i?ref=" + std::string(UILoginManager::kMaxCodeLength + 1, 'A'),
         std::nullopt},
        {"a link too long", "https://play.test/i?ref=AB12&pad=" + std::string(5000, 'x'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UILoginManager::GetParam(c.link), c.code);
    }
}

/// What a link did to the screen and the store.
struct LinkOutcome
{
    bool registrationOpened = false;
    std::string code;
    std::string stored;
};

LinkOutcome After(LoginFixture& f)
{
    // The values are matched to the fields of LinkOutcome by position, so both orders have to
    // change together.
    return {f.login->RegisterIn(), f.login->registInputCode.TextUtf8(),
            f.backend.prefs->GetString("auth-token")};
}

// The stored token decides whether the link counts. With refresh-account-77 the link is ignored
// and the token kept; with an empty store, opening the registration also stores 216408, while a
// link without a code stores nothing.
TEST(DeepLink, ALaunchLinkOpensTheRegistrationUnlessAnAccountIsStored)
{
    const struct
    {
        const char* name;
        std::string stored;
        std::string link;
        bool opens;
        std::string storedAfter;
    } cases[] = {
        {"a fresh install", "", "pellucor://open?ref=AB12", true, "216408"},
        {"after a guest session", "216408", "pellucor://open?ref=AB12", true, "216408"},
        {"after a test session", "6042815", "pellucor://open?ref=AB12", true, "6042815"},
        {"with an account's token", "refresh-account-77", "pellucor://open?ref=AB12", false,
         "refresh-account-77"},
        {"a fresh install and a link without a code", "", "pellucor://open", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginFixture f(c.stored, c.link);
        // 0.7 s ends just short of the 0.8 s wait, and the further 0.3 s reaches 1.0 s, so the two
        // checks enclose the moment the link acts.
        f.Start(0.7);
        EXPECT_FALSE(f.login->RegisterIn()) << "the link waits 0.8 s";
        f.Run(0.3);
        const LinkOutcome outcome = After(f);
        EXPECT_EQ(outcome.registrationOpened, c.opens);
        EXPECT_EQ(outcome.code, c.opens ? "AB12" : "");
        EXPECT_EQ(outcome.stored, c.storedAfter);
        // The login panel must be in whenever the registration is not, so an ignored link leaves
        // the normal screen.
        EXPECT_EQ(f.login->LoginIn(), !c.opens);
    }
}

// Nothing runs between the delivery and the checks: unlike a launch link, a link to the running
// game has to act at once.
TEST(DeepLink, ALinkToTheRunningGameOpensTheRegistrationFromAnyPanel)
{
    LoginFixture f;
    f.Start();
    f.login->forgotPanelButton.Click();
    // Text already in the field must give way to the code of the link.
    f.login->registInputCode.SetText(QStringLiteral("TYPED"));
    f.backend.device->DeliverDeepLink("https://play.test/invitation?ref=FRIEND9");
    EXPECT_TRUE(f.login->RegisterIn());
    EXPECT_FALSE(f.login->ForgotIn());
    EXPECT_EQ(f.login->registInputCode.TextUtf8(), "FRIEND9");
    EXPECT_EQ(f.backend.prefs->GetString("auth-token"), "216408");

    // A second link while the registration is up changes the code only.
    f.backend.device->DeliverDeepLink("https://play.test/invitation?ref=OTHER");
    EXPECT_TRUE(f.login->RegisterIn());
    EXPECT_EQ(f.login->registInputCode.TextUtf8(), "OTHER");
}

TEST(DeepLink, TheLaunchLinkActsOncePerRunAndNoLinkReachesALeftScreen)
{
    LoginFixture f({}, "pellucor://open?ref=AB12");
    f.Start();
    ASSERT_TRUE(f.login->RegisterIn());
    // Back at the sign-in scene after a sign-out: the link of the start is not news.
    f.Restart();
    EXPECT_TRUE(f.login->LoginIn());
    EXPECT_FALSE(f.login->RegisterIn());
    EXPECT_EQ(f.login->registInputCode.TextUtf8(), "");

    f.login->Object().Destroy();
    f.Run(0.1);
    // Opening the registration has already stored a token, so the key is removed first; otherwise
    // HasKey would find the old one and could not show whether the late link wrote anything.
    f.backend.prefs->DeleteKey("auth-token");
    f.backend.device->DeliverDeepLink("pellucor://open?ref=LATE");
    EXPECT_FALSE(f.backend.prefs->HasKey("auth-token")) << "a link after the screen went stores nothing";
}

} // namespace
} // namespace Pellucor
