/*
 * Checks how Prefs divides its values between a plain settings store and a secret store according
 * to the key. Callers use one set of getters and setters, while Settings() and Secrets() let the
 * tests see which side a value landed on. One test opens Prefs on real files in a temporary folder
 * and reopens them; the others use Prefs::InMemory.
 */
#include "engine/device/Prefs.h"
#include "engine/device/KeyFileKeyProvider.h"
#include "engine/device/StorageLocation.h"
#include "engine/runtime/Log.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

struct PrefsTest : ::testing::Test
{
    QTemporaryDir dir;
    LogSink log;
    // The order of members matters: location needs dir, and keys needs both location and log.
    StorageLocation location = StorageLocation::InFolder(dir.path());
    KeyFileKeyProvider keys{location.KeyFile(), "device-A", log};

    PrefsTest() { log.SetCapture(true); }

    static QByteArray ReadFile(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(PrefsTest, CredentialKeysGoOnlyToTheSecretStoreAndEverythingElseToTheSettings)
{
    {
        auto prefs = Prefs::Open(location, keys, log);
        prefs->SetString("auth-token", "refresh-secret-1");
        prefs->SetString("Rejoin_playerSessionId", "psess-secret-2");
        prefs->SetString("Rejoin_Ip", "10.1.2.3");
        prefs->SetInt("Rejoin_Port", 7777);

        // Asks each store directly, since HasKey on prefs would not tell which side holds the key.
        EXPECT_FALSE(prefs->Settings().HasKey("auth-token"));
        EXPECT_FALSE(prefs->Settings().HasKey("Rejoin_playerSessionId"));
        EXPECT_TRUE(prefs->Secrets().HasKey("auth-token"));
        EXPECT_FALSE(prefs->Secrets().HasKey("Rejoin_Ip"));
    }
    // Reads the raw file once the first prefs is gone. Finding Rejoin_Ip first proves that the
    // file was read at all, since ReadFile gives empty bytes on failure and the absence checks
    // would then pass for nothing.
    const QByteArray plain = ReadFile(location.SettingsFile());
    EXPECT_TRUE(plain.contains("Rejoin_Ip"));
    for (const char* never : {"auth-token", "Rejoin_playerSessionId", "refresh-secret-1", "psess-secret-2"})
        EXPECT_FALSE(plain.contains(never)) << never;

    auto prefs = Prefs::Open(location, keys, log);
    EXPECT_EQ(prefs->GetString("auth-token"), "refresh-secret-1");
    EXPECT_EQ(prefs->GetString("Rejoin_playerSessionId"), "psess-secret-2");
    EXPECT_EQ(prefs->GetString("Rejoin_Ip"), "10.1.2.3");
    EXPECT_EQ(prefs->GetInt("Rejoin_Port"), 7777);

    prefs->DeleteKey("Rejoin_playerSessionId");
    EXPECT_FALSE(prefs->HasKey("Rejoin_playerSessionId"));
    // A fresh Prefs on the same files shows that the deletion reached the disk.
    EXPECT_FALSE(Prefs::Open(location, keys, log)->HasKey("Rejoin_playerSessionId"));
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(PrefsTest, AnIntegerForACredentialKeyIsRefusedAndReachesNoStore)
{
    auto prefs = Prefs::InMemory(log);
    prefs->SetInt("auth-token", 216408);
    EXPECT_FALSE(prefs->HasKey("auth-token"));
    EXPECT_FALSE(prefs->Settings().HasKey("auth-token"));
    // The default of -1 shows that the refused number cannot be read back either.
    EXPECT_EQ(prefs->GetInt("auth-token", -1), -1);
    EXPECT_EQ(log.Count("\"auth-token\" holds text"), 1);
}

TEST_F(PrefsTest, AbsentValuesReadZeroOrEmptyUnlessADefaultIsGiven)
{
    auto prefs = Prefs::InMemory(log);
    EXPECT_EQ(prefs->GetInt("tap to aim"), 0);
    EXPECT_EQ(prefs->GetString("Rejoin_Time"), "");
    EXPECT_EQ(prefs->GetString("auth-token"), "");
    // The setting object carries its own default, so no second argument is needed.
    EXPECT_EQ(prefs->GetInt(IntSetting{"vibrating", 1}), 1);
    EXPECT_EQ(prefs->GetString(StringSetting{"auth-token", "216408"}), "216408");
    // Stores 0 where the default is 1, so the read below would give 1 if a stored zero were taken
    // for a missing value.
    prefs->SetInt(IntSetting{"vibrating", 1}, 0);
    EXPECT_EQ(prefs->GetInt(IntSetting{"vibrating", 1}), 0);
}
