/*
 * Checks how KEY=VALUE text is parsed and where a ConfigResource takes its text from. The parsing
 * tests call the static Parse directly on strings, with no files involved. The others construct a
 * ConfigResource from a program's argument list and let Load or the first Get read either the
 * packed resource or the file named by --config. The fixture captures the log, because problems
 * are reported there as well as through Load's result.
 */
#include "engine/device/ConfigResource.h"
#include "engine/runtime/Log.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

// One text to parse and one key to look up in the result.
struct LineCase
{
    const char* name;
    const char* text;
    const char* key;
    /// Null: the key is missing.
    const char* value;
};

// The expected values pin down an order of steps: split at the first =, trim the space around both
// halves, then strip quotes. Trimming after the quotes would lose the inner spaces of " my config
// ".
const LineCase kLines[] = {
    {"plain entry", "API_HOST=http://host/", "API_HOST", "http://host/"},
    {"split at the first =", "API_WSS=wss://h/ws?userId=", "API_WSS", "wss://h/ws?userId="},
    {"spaces around key and value", "  API_SALT =  pepper  ", "API_SALT", "pepper"},
    {"tabs and a Windows line end", "\tAPI_SALT\t=\tpepper\r", "API_SALT", "pepper"},
    {"double quotes", "WebClientId=\"id.apps\"", "WebClientId", "id.apps"},
    {"single quotes", "WebClientId='id.apps'", "WebClientId", "id.apps"},
    {"quotes keep inner spaces", "ConfigFlexMatch=\" my config \"", "ConfigFlexMatch", " my config "},
    {"spaces outside quotes go", "ConfigFlexMatch=  'cfg'  ", "ConfigFlexMatch", "cfg"},
    {"every surrounding quote goes", "ConfigFlexMatch=\"'cfg'\"", "ConfigFlexMatch", "cfg"},
    {"inner quotes stay", "ConfigFlexMatch=it's", "ConfigFlexMatch", "it's"},
    {"empty value is a value", "API_BEARER=", "API_BEARER", ""},
    {"only quotes is empty", "API_BEARER=\"\"", "API_BEARER", ""},
    {"# inside a value stays", "API_HOST=http://h/#frag", "API_HOST", "http://h/#frag"},
    {"comment", "#API_HOST=x", "API_HOST", nullptr},
    {"indented comment", "   # API_HOST=x", "API_HOST", nullptr},
    {"comment key is not trimmed into a key", "#API_HOST=x", "#API_HOST", nullptr},
    {"no = is no entry", "API_HOST", "API_HOST", nullptr},
    {"empty key is no entry", "=value", "", nullptr},
    {"keys are case-sensitive", "api_host=x", "API_HOST", nullptr},
    {"blank lines skipped", "\n\n  \nGameSessionQueue=q\n\n", "GameSessionQueue", "q"},
    {"later line wins", "GameSessionQueue=a\nGameSessionQueue=b", "GameSessionQueue", "b"},
    {"byte order mark", "\xEF\xBB\xBFGameSessionQueue=q", "GameSessionQueue", "q"},
    {"no final line end", "A=1\nB=2", "B", "2"},
};

// The temporary folder and whatever was written into it go away with each test.
struct ConfigResourceTest : ::testing::Test
{
    QTemporaryDir dir;
    LogSink log;
    ConfigResourceTest() { log.SetCapture(true); }

    // Writes the same file name on each call, so a second call replaces the first contents. The
    // bytes reach the disk when the QFile is destroyed on return, before the caller can use the
    // path.
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = dir.filePath("client.env");
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
};

} // namespace

TEST(ConfigParseTest, FollowsTheLineRules)
{
    for (const LineCase& line : kLines) {
        SCOPED_TRACE(line.name);
        const ConfigResource::Values values = ConfigResource::Parse(line.text).values;
        auto it = values.find(line.key);
        // A null value and an empty one are different cases: null demands that the key is absent,
        // while "" demands an entry that holds an empty string.
        if (!line.value) {
            EXPECT_EQ(it, values.end());
            continue;
        }
        ASSERT_NE(it, values.end());
        EXPECT_EQ(it->second, line.value);
    }
}

TEST(ConfigParseTest, ReportsTheLinesThatAreNotEntries)
{
    const auto parsed = ConfigResource::Parse("# comment\nA=1\nnonsense\n\n=x\nB=2");
    EXPECT_EQ(parsed.malformedLines, (std::vector<int>{3, 5}));
    EXPECT_EQ(parsed.values.size(), 2u);
}

TEST_F(ConfigResourceTest, ThePackedResourceIsReadWhenNoFileIsGiven)
{
    ConfigResource config({"pellucor"}, log);
    // Load returns an error text, so nullopt means success.
    EXPECT_EQ(config.Load(), std::nullopt);
    EXPECT_EQ(config.Source(), ":/env");
    // rfind with position 0 can match only at the start, which makes this a prefix test that
    // leaves the port open.
    EXPECT_EQ(config.Get("API_HOST").rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(config.Get("ConfigFlexMatch"), "YourMatchConfig");
    // No key is packed into the build.
    EXPECT_FALSE(config.Has("API_BEARER"));
    // The given default is returned because the key is missing.
    EXPECT_EQ(config.Get("API_BEARER", "fallback"), "fallback");
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(ConfigResourceTest, AConfigFileReplacesThePackedResourceWhole)
{
    const QString path = WriteFile("API_HOST = 'http://elsewhere:9000/'\nAPI_BEARER=\"k\"\n");
    // The file is found among other arguments: --profile and its value come first and must not
    // disturb it.
    ConfigResource config({"pellucor", "--profile", "p2", "--config", path.toStdString()}, log);
    EXPECT_EQ(config.Get("API_HOST"), "http://elsewhere:9000/");
    EXPECT_EQ(config.Get("API_BEARER"), "k");
    // Nothing of the packed resource is mixed in.
    EXPECT_FALSE(config.Has("ConfigFlexMatch"));
    // The default passed here equals the packed value, so the check on Has above is what shows
    // that the key is really missing.
    EXPECT_EQ(config.Get("ConfigFlexMatch", "YourMatchConfig"), "YourMatchConfig");
}

TEST_F(ConfigResourceTest, IsReadOnceOnFirstUse)
{
    const QString path = WriteFile("API_HOST=first\n");
    ConfigResource config({"pellucor", "--config", path.toStdString()}, log);
    // Rewritten between construction and the first Get, to show that the constructor does not read
    // the file. The rewrite after that Get must then go unseen.
    WriteFile("API_HOST=changed before first use\n");
    EXPECT_EQ(config.Get("API_HOST"), "changed before first use");
    WriteFile("API_HOST=changed after\n");
    EXPECT_EQ(config.Get("API_HOST"), "changed before first use");
}

TEST_F(ConfigResourceTest, AnUnreadableConfigFileIsAClearErrorAndLeavesTheDefaults)
{
    // Two cases fail in the arguments and two at the path itself; the last names a folder, which
    // exists but cannot be read as a file.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"pellucor", "--config", dir.filePath("missing.env").toStdString()}, "there is no such file"},
        {{"pellucor", "--config"}, "--config needs a value"},
        {{"pellucor", "--config", "a", "--config", "b"}, "--config is given more than once"},
        {{"pellucor", "--config", dir.path().toStdString()}, "Cannot read the configuration"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        // Captured messages would otherwise add up over the cases and spoil the count of one.
        log.ClearCaptured();
        ConfigResource config(arguments, log);
        const std::optional<std::string> error = config.Load();
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(message), std::string::npos) << *error;
        // The failed load must not be tried and logged again by this Get, or the count below would
        // be 2.
        EXPECT_EQ(config.Get("GameSessionQueue", "YourMatchConfig"), "YourMatchConfig");
        EXPECT_EQ(log.Count(message), 1);
    }
}

TEST_F(ConfigResourceTest, ALineThatIsNotAnEntryIsWarnedAbout)
{
    ConfigResource config({"pellucor", "--config", WriteFile("A=1\nAPI HOST http://x\n").toStdString()}, log);
    EXPECT_EQ(config.Get("A"), "1");
    EXPECT_EQ(log.Count("line 2: not KEY=VALUE"), 1);
}
