/*
 * Covers an encrypted secrets file together with the key file that opens it. Open builds a key
 * provider from the key path and a device id and hands it to a new store, so calling it again acts
 * like a restart of the program. The tests alter the secrets file, the key file or the device id
 * between two such calls, then check what can still be read, what was kept aside and what was
 * logged.
 */
#include "engine/device/KeyFileKeyProvider.h"
#include "engine/device/SealedFileSecretStore.h"
#include "engine/runtime/Log.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

// Long and distinctive, so that searching the sealed bytes for it cannot match by chance.
constexpr char kToken[] = "refresh-7f3a9c1e-credential";
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// True when the owner can read the file and group and others have no permission at all. The
// owner's other bits are not looked at, and a missing file gives false.
bool OwnerOnly(const QString& path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return (permissions & QFileDevice::ReadOwner) && !(permissions & others);
}

struct SecretStoreTest : ::testing::Test
{
    QTemporaryDir dir;
    LogSink log;
    QString secretsPath = dir.filePath("secrets.sealed");
    QString keyPath = dir.filePath("secrets.key");

    SecretStoreTest() { log.SetCapture(true); }

    // The provider is local and ends when this returns, so the store must take what it needs from
    // it during construction.
    SealedFileSecretStore Open(const std::string& deviceId = "device-A")
    {
        KeyFileKeyProvider keys(keyPath, deviceId, log);
        return SealedFileSecretStore(secretsPath, keys, log);
    }
    static QByteArray ReadFile(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void WriteFile(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

} // namespace

TEST_F(SecretStoreTest, SecretsAreSealedAtRestOwnerOnlyAndOpenAgainOnTheSameDevice)
{
    Open().SetString("auth-token", kToken);

    const QByteArray atRest = ReadFile(secretsPath);
    // An empty result would let the two searches below pass without proving anything.
    ASSERT_FALSE(atRest.isEmpty());
    EXPECT_FALSE(atRest.contains(kToken));
    EXPECT_FALSE(atRest.contains("auth-token"));
    EXPECT_TRUE(OwnerOnly(secretsPath));
    EXPECT_TRUE(OwnerOnly(keyPath));

    SealedFileSecretStore reopened = Open();
    EXPECT_EQ(reopened.GetString("auth-token"), kToken);
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(SecretStoreTest, EveryWriteUsesAFreshNonce)
{
    SealedFileSecretStore store = Open();
    store.SetString("auth-token", "a");
    const QByteArray first = ReadFile(secretsPath);
    store.SetString("auth-token", "b");
    // Back to the first value, so both snapshots hold the same secret under the same key. With a
    // repeated nonce they could come out identical.
    store.SetString("auth-token", "a");
    const QByteArray again = ReadFile(secretsPath);
    // With equal sizes, the difference below lies in the bytes and not in the length.
    ASSERT_EQ(first.size(), again.size());
    EXPECT_NE(first, again);
}

TEST_F(SecretStoreTest, AFileFromAnotherDeviceIdDoesNotOpenAndIsKeptAside)
{
    Open("device-A").SetString("auth-token", kToken);
    const QByteArray sealed = ReadFile(secretsPath);

    // Same key file and same secrets file; just the device id differs, so the id must take part in
    // opening the file.
    SealedFileSecretStore elsewhere = Open("device-B");
    EXPECT_FALSE(elsewhere.HasKey("auth-token"));
    EXPECT_EQ(log.Count("cannot be opened"), 1);
    EXPECT_EQ(ReadFile(secretsPath + ".damaged"), sealed);

    // The other device starts over with a file of its own, and the kept one is left alone.
    elsewhere.SetString("auth-token", "B's token");
    // The new file belongs to device-B and opens for it in a later store.
    EXPECT_EQ(Open("device-B").GetString("auth-token"), "B's token");
    EXPECT_EQ(ReadFile(secretsPath + ".damaged"), sealed);
}

TEST_F(SecretStoreTest, ADamagedSecretsFileGivesNoSecretsAWarningAndIsKeptAside)
{
    Open().SetString("auth-token", kToken);
    const QByteArray good = ReadFile(secretsPath);
    QByteArray flipped = good;
    // Flips the lowest bit of the last byte, the smallest change possible, and one that leaves the
    // length as it was.
    flipped[flipped.size() - 1] = static_cast<char>(flipped[flipped.size() - 1] ^ 1);
    QByteArray otherVersion = good;
    otherVersion[4] = 2;

    const std::pair<const char*, QByteArray> cases[] = {
        {"one bit flipped", flipped},
        {"cut short", good.left(good.size() - 1)},
        {"only a header", good.left(10)},
        {"another version", otherVersion},
        {"plain text", R"({"auth-token":"plain"})"},
        {"empty", ""},
        {"too large", QByteArray(SealedFileSecretStore::kMaxFileBytes + 1, 'x')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Frees the name, so that each case's bytes are kept under ".damaged" itself and can be
        // compared below.
        QFile::remove(secretsPath + ".damaged");
        log.ClearCaptured();
        WriteFile(secretsPath, bytes);

        SealedFileSecretStore store = Open();
        // The damaged file counts as holding no secrets, so the caller's default comes back.
        EXPECT_EQ(store.GetString("auth-token", "guest"), "guest");
        EXPECT_EQ(log.Count("cannot be opened"), 1);
        EXPECT_EQ(ReadFile(secretsPath + ".damaged"), bytes);
        EXPECT_FALSE(QFile::exists(secretsPath));
    }
}

TEST_F(SecretStoreTest, ADamagedKeyFileIsKeptAsideAndReplacedAndTheOldSecretsAreKeptAsideToo)
{
    Open().SetString("auth-token", kToken);
    WriteFile(keyPath, "not a key");

    SealedFileSecretStore store = Open();
    EXPECT_FALSE(store.HasKey("auth-token"));
    EXPECT_EQ(ReadFile(keyPath + ".damaged"), "not a key");
    // The replacement key cannot open what the old one sealed, so the secrets file is moved aside
    // as well, even though its own bytes are intact.
    EXPECT_TRUE(QFile::exists(secretsPath + ".damaged"));
    EXPECT_EQ(log.Count("Key file"), 1);

    store.SetString("auth-token", "new");
    // Opens with the replacement key read back from disk, which shows that it was saved and not
    // made anew each time.
    EXPECT_EQ(Open().GetString("auth-token"), "new");
}

TEST_F(SecretStoreTest, AKeyFileOthersCouldReadIsMadeOwnerOnlyAgain)
{
    Open().SetString("auth-token", kToken);
    // Widens the key file to group and others, as a careless copy or chmod might.
    QFile::setPermissions(keyPath, kOwnerOnly | QFileDevice::ReadOther | QFileDevice::ReadGroup);

    // The key is still used after its permissions are tightened: replacing it would have lost the
    // token.
    EXPECT_EQ(Open().GetString("auth-token"), kToken);
    EXPECT_EQ(log.Count("readable by others"), 1);
    EXPECT_TRUE(OwnerOnly(keyPath));
}
