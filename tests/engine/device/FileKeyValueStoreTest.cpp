/*
 * Exercises a key-value store kept in one JSON file, mostly by changing it through one store
 * object and reading it back through a second one on the same path. Constructing a store is what
 * loads the file, and also what moves a damaged one aside. Other tests plant their own bytes at
 * that path first, then look at the file, its ".damaged" copies and the captured log.
 */
#include "engine/device/FileKeyValueStore.h"
#include "engine/runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

struct FileKeyValueStoreTest : ::testing::Test
{
    QTemporaryDir dir;
    LogSink log;
    // Built from dir, so it has to be declared after it: members are initialised in order of
    // declaration.
    QString path = dir.filePath("settings.json");

    FileKeyValueStoreTest() { log.SetCapture(true); }

    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void WriteFile(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static QByteArray ReadFile(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // show up.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(FileKeyValueStoreTest, ValuesSurviveReopeningAndAbsentKeysReadTheirDefaults)
{
    {
        // The scope ends this store before the next one opens, so the later reads can come only
        // from the file.
        FileKeyValueStore store(path, log);
        EXPECT_EQ(store.GetInt("vibrating", 1), 1);
        EXPECT_EQ(store.GetInt("quality"), 0);
        EXPECT_EQ(store.GetString("Rejoin_Ip"), "");
        store.SetInt("musicMute", 1);
        store.SetInt("Rejoin_Port", -7777);
        store.SetString("Rejoin_Ip", "127.0.0.1");
        store.SetString("name", "Ünïcode \"quoted\"\n");
        store.SetInt("gone", 3);
        store.DeleteKey("gone");
    }
    FileKeyValueStore store(path, log);
    EXPECT_EQ(store.GetInt("musicMute"), 1);
    EXPECT_EQ(store.GetInt("Rejoin_Port"), -7777);
    EXPECT_EQ(store.GetString("Rejoin_Ip"), "127.0.0.1");
    EXPECT_EQ(store.GetString("name"), "Ünïcode \"quoted\"\n");
    EXPECT_FALSE(store.HasKey("gone"));
    // A key read as the other type gives the default, not a conversion.
    EXPECT_EQ(store.GetInt("Rejoin_Ip", 5), 5);
    // The type check works both ways: a stored integer is not turned into "1" for a string read.
    EXPECT_EQ(store.GetString("musicMute", "x"), "x");
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(FileKeyValueStoreTest, EachChangeReplacesTheWholeFileInOneStepAndLeavesNoTemporaryFile)
{
    FileKeyValueStore store(path, log);
    store.SetInt("soundMute", 1);
    const QByteArray before = ReadFile(path);

    // A reader that opened the old file keeps reading the old file whole: the new one was renamed
    // over it, not written into it.
    QFile oldFile(path);
    // The open handle stays on the old file even after another is renamed over its name. Writing
    // in place would make this handle see the new contents.
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    store.SetInt("soundMute", 0);
    EXPECT_EQ(oldFile.readAll(), before);

    FileKeyValueStore reopened(path, log);
    // The default of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(reopened.GetInt("soundMute", 9), 0);
    EXPECT_EQ(Files(), QStringList{"settings.json"});
}

TEST_F(FileKeyValueStoreTest, ADamagedFileGivesDefaultsAWarningAndIsKeptAsideUntouched)
{
    // The bytes with a leading zero are given an explicit length, since a plain C string would end
    // at once. 4294967296 is 2^32: cut to 32 bits it would become 0 and look just like the
    // default, so the warning is what shows it was refused.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"not JSON", QByteArray("\x00\xff garbage", 11)},
        {"cut short", R"({"version":1,"values":{"musicMute":1,)"},
        {"not an object", R"([1,2,3])"},
        {"unknown version", R"({"version":99,"values":{}})"},
        {"no values", R"({"version":1})"},
        {"a fraction", R"({"version":1,"values":{"musicMute":0.5}})"},
        {"beyond 32 bits", R"({"version":1,"values":{"musicMute":4294967296}})"},
        {"a list value", R"({"version":1,"values":{"musicMute":[1]}})"},
        {"too large", QByteArray(FileKeyValueStore::kMaxFileBytes + 1, ' ')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Starts each case in an empty folder. A ".damaged" file left by the case before would
        // keep its name, and the new one would go to ".damaged-2".
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        log.ClearCaptured();
        WriteFile(path, bytes);

        FileKeyValueStore store(path, log);
        EXPECT_EQ(store.GetInt("musicMute"), 0);
        EXPECT_EQ(log.Count("is damaged"), 1);
        EXPECT_EQ(ReadFile(path + ".damaged"), bytes);
        // The damaged file was moved, not copied, so nothing is at the path until the next change
        // is written.
        EXPECT_FALSE(QFile::exists(path));

        // The store goes on working and writes a fresh file beside the kept one.
        store.SetInt("musicMute", 1);
        EXPECT_EQ(FileKeyValueStore(path, log).GetInt("musicMute"), 1);
        EXPECT_EQ(ReadFile(path + ".damaged"), bytes);
    }
}

TEST_F(FileKeyValueStoreTest, AKeptAsideFileIsNeverOverwrittenByALaterOne)
{
    WriteFile(path, "first damage");
    {
        // Construction alone has to move the file aside; no method is called.
        FileKeyValueStore store(path, log);
    }
    WriteFile(path, "second damage");
    {
        FileKeyValueStore store(path, log);
    }
    EXPECT_EQ(ReadFile(path + ".damaged"), "first damage");
    // The second file takes the next free name, numbered from 2.
    EXPECT_EQ(ReadFile(path + ".damaged-2"), "second damage");
}

TEST_F(FileKeyValueStoreTest, MakesItsMissingFolder)
{
    const QString nested = dir.filePath("a/b/settings.json");
    // The temporary store is gone at the end of this statement, so the next line reads from disk.
    FileKeyValueStore(nested, log).SetString("k", "v");
    EXPECT_EQ(FileKeyValueStore(nested, log).GetString("k"), "v");
    // Masks out the two read bits for group and others; zero means that the new folder has
    // neither.
    EXPECT_EQ(QFile::permissions(dir.filePath("a")) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}
