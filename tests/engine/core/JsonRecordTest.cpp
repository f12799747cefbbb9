/*
 * Turns small records into JSON and back to pin down the rules of the conversion. A macro lists
 * each record's fields, and ToJson and FromJson work from that list. Reading has two kinds of
 * failure: text that is not a valid JSON object fails as a whole and changes nothing, while a
 * single unusable field keeps its default, is reported as a warning and lets the rest be read. Log
 * output is captured to count those warnings.
 */
#include "engine/core/JsonRecord.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The defaults are mostly not empty or zero, so a field that kept its default can be told from one
// that was cleared.
struct Progress {
    std::string usingSwordName = "DefaultSword";
    std::string usingBladeMaterialName = "BlueBlade";
    std::string usingHelmetName;
    std::vector<std::string> unlockedSwordNames{"DefaultSword"};
    int level = 0;
    float speed = 1.5f;
};
// Names the fields in the order of their declaration, which the expected text in the first test
// depends on.
SD_JSON_RECORD(Progress, usingSwordName, usingBladeMaterialName, usingHelmetName, unlockedSwordNames, level, speed)

struct Gains {
    float kp = 1.0f;
    float ki = 0.0f;
    float kd = 0.5f;
};
// Has to come before Tuning's own list, since Tuning holds Gains both directly and in a vector.
SD_JSON_RECORD(Gains, kp, ki, kd)

struct Tuning {
    Gains hand;
    std::vector<Gains> joints;
    double total = 0.0;
    bool enabled = true;
    std::vector<int> counts;
    // Narrower than int, so the range check has to use the field's own type: 256 is a fine int but
    // does not fit.
    uint8_t msaa = 1;
};
SD_JSON_RECORD(Tuning, hand, joints, total, enabled, counts, msaa)

} // namespace

TEST(JsonRecord, WritesFieldsByNameInDeclarationOrder)
{
    Progress p;
    // Text outside ASCII is written as plain UTF-8, not as an escape.
    p.usingHelmetName = "兜";
    EXPECT_EQ(Engine::ToJson(p),
              R"({"usingSwordName":"DefaultSword","usingBladeMaterialName":"BlueBlade","usingHelmetName":"兜",)"
              R"("unlockedSwordNames":["DefaultSword"],"level":0,"speed":1.5})");
    const std::string pretty = Engine::ToJson(Gains{}, true);
    // The pretty form indents by four spaces, and whole floats keep a ".0".
    EXPECT_EQ(pretty, "{\n    \"kp\": 1.0,\n    \"ki\": 0.0,\n    \"kd\": 0.5\n}");
}

TEST(JsonRecord, RoundTripsNestedRecordsAndExactFloats)
{
    Tuning t;
    // A value without an exact binary form, the largest finite float, and one that rounds to the
    // smallest float above zero.
    t.hand = {0.1f, 3.4028235e38f, 1e-45f};
    t.joints = {{1, 2, 3}, {0.3f, 0.7f, 1.0f / 3.0f}};
    // Needs 17 significant digits, more than a float could carry.
    t.total = 12345.678901234567;
    t.enabled = false;
    t.counts = {-1, 0, 2147483647};
    t.msaa = 4;
    for (bool pretty : {false, true}) {
        Tuning back;
        ASSERT_TRUE(Engine::FromJson(Engine::ToJson(t, pretty), back));
        // Compared exactly, not within a tolerance: the written digits have to identify the same
        // float again.
        EXPECT_EQ(back.hand.kp, t.hand.kp);
        EXPECT_EQ(back.hand.ki, t.hand.ki);
        EXPECT_EQ(back.hand.kd, t.hand.kd);
        ASSERT_EQ(back.joints.size(), 2u);
        EXPECT_EQ(back.joints[1].kd, 1.0f / 3.0f);
        EXPECT_EQ(back.total, t.total);
        EXPECT_FALSE(back.enabled);
        EXPECT_EQ(back.counts, t.counts);
        EXPECT_EQ(back.msaa, 4);
    }
}

TEST(JsonRecord, AbsentFieldsKeepDefaultsAtEveryLevel)
{
    Tuning t;
    // Sets one field of the nested record and one of a list element. The others keep the defaults
    // of Gains, so the new element has kp 7 and kd still 0.5. The unknown key is ignored.
    ASSERT_TRUE(Engine::FromJson(R"({"hand":{"ki":2},"joints":[{"kp":7}],"unknown":1})", t));
    EXPECT_EQ(t.hand.kp, 1.0f);
    EXPECT_EQ(t.hand.ki, 2.0f);
    EXPECT_EQ(t.hand.kd, 0.5f);
    ASSERT_EQ(t.joints.size(), 1u);
    EXPECT_EQ(t.joints[0].kp, 7.0f);
    EXPECT_EQ(t.joints[0].kd, 0.5f);
    EXPECT_TRUE(t.enabled);

    Progress p;
    ASSERT_TRUE(Engine::FromJson("{}", p));
    EXPECT_EQ(p.usingSwordName, "DefaultSword");
    // An absent list keeps its default entries and is not emptied.
    EXPECT_EQ(p.unlockedSwordNames, std::vector<std::string>{"DefaultSword"});
}

struct BadFieldCase {
    const char* text;
    int reported;
};

// Each text must parse, report that many fields, and leave a default record.
template <class Record, size_t N> void ExpectDefaultsKept(const BadFieldCase (&cases)[N])
{
    for (const BadFieldCase& c : cases) {
        // A new capture for each case starts the count at zero, so warnings do not add up across
        // cases.
        LogCapture log;
        Record r;
        ASSERT_TRUE(Engine::FromJson(c.text, r)) << c.text;
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.reported) << c.text;
        // Compares the records through their JSON text, as they define no equality operator.
        EXPECT_EQ(Engine::ToJson(r), Engine::ToJson(Record{})) << c.text;
    }
}

TEST(JsonRecord, WrongTypesAndOutOfRangeValuesKeepTheDefaultAndAreReported)
{
    // Nothing is converted: "3" and true are not integers, and 1e3 is refused although it equals
    // 1000, because it is written as a floating-point number. The two ten-digit levels lie one
    // step outside the range of int. A list with one bad element is dropped whole, so ["a",3] does
    // not leave "a" behind. The last case has three bad fields and gives three warnings.
    const BadFieldCase flat[] = {
        {R"({"level":"3"})", 1},
        {R"({"level":true})", 1},
        {R"({"level":1e3})", 1},
        {R"({"level":2147483648})", 1},
        {R"({"level":-2147483649})", 1},
        {R"({"level":99999999999999999999999})", 1},
        {R"({"speed":1e300})", 1},
        {R"({"speed":null})", 1},
        {R"({"usingSwordName":5})", 1},
        {R"({"unlockedSwordNames":"DefaultSword"})", 1},
        {R"({"unlockedSwordNames":["a",3]})", 1},
        {R"({"usingSwordName":{},"level":[],"speed":"x"})", 3},
    };
    ExpectDefaultsKept<Progress>(flat);

    // The same rules one level down. The number 7 among the joints drops the valid first element
    // too and leaves the default empty list. For msaa, 256 is one above the largest 8-bit value
    // and -1 one below the smallest.
    const BadFieldCase nested[] = {
        {R"({"hand":3})", 1},
        {R"({"joints":[{"kp":1},7]})", 1},
        {R"({"hand":{"kp":"fast"}})", 1},
        {R"({"msaa":256})", 1},
        {R"({"msaa":-1})", 1},
        {R"({"counts":[1,2.5]})", 1},
        {R"({"enabled":1})", 1},
    };
    ExpectDefaultsKept<Tuning>(nested);
}

TEST(JsonRecord, WrongTypedFieldDoesNotStopTheOthers)
{
    Progress p;
    // The bad field comes first, so the two after it show that reading went on.
    ASSERT_TRUE(Engine::FromJson(R"({"usingSwordName":1,"usingBladeMaterialName":"RedBlade","level":4})", p));
    EXPECT_EQ(p.usingSwordName, "DefaultSword");
    EXPECT_EQ(p.usingBladeMaterialName, "RedBlade");
    EXPECT_EQ(p.level, 4);
}

TEST(JsonRecord, TextThatIsNotAnObjectFailsAndLeavesTheRecordUntouched)
{
    // Covers empty and cut-off text, valid JSON that is not an object, text after the closing
    // brace, and bytes that are not UTF-8. 1e400 is too large even for a double, so it fails the
    // whole text although no field is named "a".
    const char* cases[] = {
        "",
        "   ",
        R"({"usingSwordName":"Katana")",
        R"({"usingSwordName":"Kat)",
        "[1,2]",
        "\"text\"",
        "42",
        "null",
        "{\"a\":1e400}",
        "{\"level\":1}garbage",
        "\xff\xfe{}",
        "{\"usingSwordName\":\"\xc3\"}",
    };
    for (const char* text : cases) {
        Progress p;
        // Differs from the default of 0, so a reset record would be noticed as well as one partly
        // filled.
        p.level = 9;
        std::string error;
        EXPECT_FALSE(Engine::FromJson(text, p, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(p.level, 9) << text;
        EXPECT_EQ(p.usingSwordName, "DefaultSword") << text;
    }
    LogCapture log;
    Progress p;
    // With no string to receive the error, the failure has to appear as exactly one warning in the
    // log.
    EXPECT_FALSE(Engine::FromJson("{", p));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

TEST(JsonRecord, InvalidUtf8IsReplacedWhenWriting)
{
    Progress p;
    // The byte C3 opens a two-byte character that never follows. Written unchanged, it would make
    // text that FromJson refuses.
    p.usingSwordName = "bad\xc3";
    const std::string text = Engine::ToJson(p);
    Progress back;
    ASSERT_TRUE(Engine::FromJson(text, back));
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_EQ(back.usingSwordName, "bad\xef\xbf\xbd");
}
