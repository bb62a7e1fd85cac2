// The small readers and writers every reply and request goes through: JSON, URL text, the redactor.
#include "online/backend/JsonNode.h"
#include "online/backend/Redactor.h"
#include "online/backend/UrlText.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

// Each key is read in all four ways, whatever its type. A read that does not fit gives an empty
// text, 0 or false instead of failing.
TEST(JsonNode, EveryReadIsTotalAndNumbersReadAsTheirDecimalText)
{
    const JsonNode root = JsonNode::Parse(
        R"({"n":12,"f":2.5,"big":1e21,"id":100000,"tiny":0.00001,"s":"7.25","t":"true","b":true,"o":{"k":"v"},)"
        R"("a":[1,"x"],"z":null})");
    struct Case
    {
        const char* key;
        std::string text;
        double number;
        int integer;
        bool flag;
    };
    // Int drops the fraction, so 2.5 gives 2, and stops at the largest int for 1e21. Text writes
    // numbers out without an exponent. A string can be read as a number, but "7.25" is not true as
    // a flag while "true" is.
    const Case cases[] = {
        {"n", "12", 12, 12, true},
        {"f", "2.5", 2.5, 2, true},
        {"big", "1000000000000000000000", 1e21, 2147483647, true},
        {"id", "100000", 100000, 100000, true},
        {"tiny", "0.00001", 0.00001, 0, true},
        {"s", "7.25", 7.25, 7, false},
        {"t", "true", 0, 0, true},
        {"b", "true", 1, 1, true},
        {"o", "", 0, 0, false},
        {"a", "", 0, 0, false},
        {"z", "", 0, 0, false},
        {"missing", "", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(root[c.key].Text(), c.text);
        EXPECT_EQ(root[c.key].Number(), c.number);
        EXPECT_EQ(root[c.key].Int(), c.integer);
        EXPECT_EQ(root[c.key].Bool(), c.flag);
    }
    EXPECT_EQ(root["o"]["k"].Text(), "v");
    EXPECT_EQ(root["a"].At(1).Text(), "x");
    // The array has two elements, so index 2 is the first one past its end.
    EXPECT_TRUE(root["a"].At(2).Missing());
    EXPECT_TRUE(root["a"].At(-1).Missing());
    // Looking into a number gives a missing node, which can itself be looked into, so a long path
    // needs no check at each step.
    EXPECT_TRUE(root["n"]["deeper"]["still"].Missing());
    // The last text is valid JSON, but a bare number at the top level counts as missing too.
    for (const char* broken : {"", "{", R"({"a":)", "not json", "12"})
        EXPECT_TRUE(JsonNode::Parse(broken).Missing()) << broken;
}

TEST(UrlText, ValuesAreEncodedSoTheyCannotChangeThePathOrTheQuery)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain-Value_1.~", "plain-Value_1.~"},
        {"a b", "a%20b"},
        {"../admin", "..%2Fadmin"},
        {"x?y=1&z=2#f", "x%3Fy%3D1%26z%3D2%23f"},
        {"100%", "100%25"},
        {"+", "%2B"},
        {"\xC3\xA9", "%C3%A9"},
    };
    // Each pair is checked in both directions. The last is one character of two UTF-8 bytes, and
    // each byte gets its own escape.
    for (const auto& [raw, encoded] : cases) {
        EXPECT_EQ(PercentEncode(raw), encoded);
        EXPECT_EQ(PercentDecode(encoded), raw);
    }
    // Names are encoded like values, while the = and & that separate the fields stay plain.
    EXPECT_EQ(EncodeForm({{"e mail", "a@b"}, {"p", "&="}}), "e%20mail=a%40b&p=%26%3D");
    // A plus sign in a form reads as a space, which is why a real plus has to be sent as %2B. A
    // name without = is kept with an empty value.
    const auto fields = DecodeForm("code=4%2F0Ab&state=x+y&empty=&flag&bad=%zz");
    EXPECT_EQ(fields.at("code"), "4/0Ab");
    EXPECT_EQ(fields.at("state"), "x y");
    EXPECT_EQ(fields.at("empty"), "");
    EXPECT_EQ(fields.at("flag"), "");
    EXPECT_EQ(fields.at("bad"), "%zz") << "a broken escape stays as it stands";
}

TEST(Redactor, CredentialsAreMaskedWhereverTheyStand)
{
    App app;
    Redactor& redactor = RedactorOf(app);
    redactor.Add("known-secret-123");
    redactor.Add("abc"); // too short to search for
    // Complete JSON comes back with its keys in alphabetical order, so "name" moves between the
    // two tokens. JSON that is cut off keeps its order and still has its token masked. In an
    // address, only the values of the credential parameters are replaced.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"data":{"accessToken":"T1","refreshToken":"T2","name":"Ana"}})",
         R"({"data":{"accessToken":"***","name":"Ana","refreshToken":"***"}})"},
        {R"({"list":[{"playerSessionId":"psess-1"}]})", R"({"list":[{"playerSessionId":"***"}]})"},
        {R"({"data":{"accessToken":"T1","na)", R"({"data":{"accessToken":"***","na)"},
        {"wss://push.test/ws?userId=7&accessToken=T1&refresh_token=T2",
         "wss://push.test/ws?userId=7&accessToken=***&refresh_token=***"},
        {"failed with known-secret-123 inside", "failed with *** inside"},
        {"an abc test with code words", "an abc test with code words"},
    };
    for (const auto& [raw, clean] : cases)
        EXPECT_EQ(redactor.Clean(raw), clean);
    // Long text is cut: 100000 characters come back as at most kLongest plus three more.
    EXPECT_LE(redactor.Clean(std::string(100000, 'x')).size(), Redactor::kLongest + 3);
}

} // namespace
} // namespace Pellucor
