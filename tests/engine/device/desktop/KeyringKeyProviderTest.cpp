/*
 * Checks where the key for a profile's secrets comes from: the desktop's keyring, or a key file
 * when the keyring cannot serve. A fake keyring gives scripted answers, and its entries live in
 * the fixture so that they outlast one provider. `KeyFrom` builds a new provider for each call,
 * which makes two calls in a row behave like two starts of the program. The tests then compare the
 * keys, the key file on disk, the number of keyring requests and the log.
 */
#include "engine/device/desktop/KeyringKeyProvider.h"
#include "engine/runtime/Log.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace Pellucor;

namespace {

/// A keyring that answers as the test says, at once.
struct FakeKeyring : Keyring
{
    KeyringAnswer::Kind readAnswer = KeyringAnswer::NotFound;
    KeyringAnswer::Kind writeAnswer = KeyringAnswer::Stored;
    // Both pointers lead into the fixture and must be set before the first request. The provider
    // owns and destroys the keyring, while the entries and the count remain for the next one.
    std::map<QString, QByteArray>* entries = nullptr;
    int* requests = nullptr;

    KeyringAnswer Read(const QString& entry, int) override
    {
        ++*requests;
        // Here the map decides and not `readAnswer`: with `Found` set but no entry stored, the
        // answer is still `NotFound`, and an entry that exists is returned even under `NotFound`.
        // The other kinds never look at the map.
        if (readAnswer == KeyringAnswer::Found || readAnswer == KeyringAnswer::NotFound) {
            auto it = entries->find(entry);
            if (it == entries->end())
                return {KeyringAnswer::NotFound, {}, "no entry"};
            return {KeyringAnswer::Found, it->second, {}};
        }
        return {readAnswer, {}, "the keyring did not answer"};
    }
    KeyringAnswer Write(const QString& entry, const QByteArray& secret, int) override
    {
        ++*requests;
        // A refused write leaves the map as it was, so a later read cannot find a key that was
        // never accepted.
        if (writeAnswer != KeyringAnswer::Stored)
            return {writeAnswer, {}, "the keyring refused"};
        (*entries)[entry] = secret;
        return {KeyringAnswer::Stored, {}, {}};
    }
};

struct KeyringKeyProviderTest : ::testing::Test
{
    QTemporaryDir dir;
    LogSink log;
    // Initialised from `dir`, which therefore has to be declared before it.
    QString keyFile = dir.filePath("secrets.key");
    std::map<QString, QByteArray> entries;
    int requests = 0;

    KeyringKeyProviderTest() { log.SetCapture(true); }

    std::optional<SecretKey> KeyFrom(KeyringAnswer::Kind read,
                                     KeyringAnswer::Kind write = KeyringAnswer::Stored,
                                     bool* usedKeyring = nullptr)
    {
        auto keyring = std::make_unique<FakeKeyring>();
        keyring->readAnswer = read;
        keyring->writeAnswer = write;
        keyring->entries = &entries;
        keyring->requests = &requests;
        KeyringKeyProvider provider("secrets-key /profile", KeyFileKeyProvider(keyFile, "device-A", log), log,
                                    std::move(keyring));
        auto key = provider.Key();
        // Asked after `Key()`, so it describes the key just obtained.
        if (usedKeyring)
            *usedKeyring = provider.UsedKeyring();
        return key;
    }
};

} // namespace

TEST_F(KeyringKeyProviderTest, AKeyMadeInTheKeyringIsFoundThereNextTimeAndNoKeyFileIsWritten)
{
    bool usedKeyring = false;
    const auto first = KeyFrom(KeyringAnswer::NotFound, KeyringAnswer::Stored, &usedKeyring);
    ASSERT_TRUE(first);
    EXPECT_TRUE(usedKeyring);
    EXPECT_EQ(entries.size(), 1u);
    const auto second = KeyFrom(KeyringAnswer::Found);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
    EXPECT_FALSE(QFile::exists(keyFile));
    // Success is silent; a captured line would mean that the provider had reported trouble.
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(KeyringKeyProviderTest, NoAnswerOrARefusalFallsBackToTheKeyFileWhichIsThenKept)
{
    // Each pair is the answer to the read, then to the write. The first two cases already fail on
    // reading; in the last two the read finds nothing and storing the new key is what fails.
    const std::pair<const char*, std::pair<KeyringAnswer::Kind, KeyringAnswer::Kind>> cases[] = {
        {"no answer", {KeyringAnswer::NoAnswer, KeyringAnswer::Stored}},
        {"failed", {KeyringAnswer::Failed, KeyringAnswer::Stored}},
        {"write refused", {KeyringAnswer::NotFound, KeyringAnswer::Failed}},
        {"write unanswered", {KeyringAnswer::NotFound, KeyringAnswer::NoAnswer}},
    };
    for (const auto& [name, answers] : cases) {
        SCOPED_TRACE(name);
        // A key file left by the previous case would be used straight away, and the scripted
        // answers would never be reached.
        QFile::remove(keyFile);
        entries.clear();
        log.ClearCaptured();

        // Starts as the opposite of what is expected, so the check below also proves that it was
        // set.
        bool usedKeyring = true;
        const auto fallback = KeyFrom(answers.first, answers.second, &usedKeyring);
        ASSERT_TRUE(fallback);
        EXPECT_FALSE(usedKeyring);
        EXPECT_TRUE(QFile::exists(keyFile));
        EXPECT_EQ(log.Count("owner-only file"), 1);

        // Once a profile has its key file it keeps it, even when the keyring answers again, and does
        // not even ask the keyring.
        requests = 0;
        const auto later = KeyFrom(KeyringAnswer::Found);
        ASSERT_TRUE(later);
        EXPECT_EQ(*fallback, *later);
        EXPECT_EQ(requests, 0);
    }
}

TEST_F(KeyringKeyProviderTest, AKeyringEntryThatIsNotAKeyIsNotUsed)
{
    entries["secrets-key /profile"] = "short";
    bool usedKeyring = true;
    ASSERT_TRUE(KeyFrom(KeyringAnswer::Found, KeyringAnswer::Stored, &usedKeyring));
    EXPECT_FALSE(usedKeyring);
    // The unusable entry is left untouched rather than overwritten with a new key, while the
    // caller still gets a key from elsewhere.
    EXPECT_EQ(entries["secrets-key /profile"], "short");
    EXPECT_EQ(log.Count("its entry is not a key"), 1);
}
