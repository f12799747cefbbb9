// Lookups of the values drawn for this installation: every miss gives the default.

#include "hypercasual/AbTest.h"

#include <gtest/gtest.h>

using Morvek::HyperCasual::AbTestEntry;
using Morvek::HyperCasual::AbTestValueList;

// A lookup takes the string at the slot index and needs it to start with the prefix and an
// underscore. Slot 3 holds "B_20", so prefix "B" gives 20 and prefix "A" gives the default 30.
// Slot 5, "Bprefix_3", shows that sharing the first letter is not a match.
TEST(AbTestValueList, LookupsFallBackToTheirDefaultOnEveryMiss)
{
    // The checks address these strings by position, 0 to 5. Inserting or appending one changes
    // what they test, since 6 is used below as the first index past the end.
    const std::vector<std::string> stored = {"", "Flag_ON", "Ratio_0.25", "B_20", "B_abc", "Bprefix_3"};
    const AbTestValueList values(&stored);
    const AbTestValueList none(nullptr);
    const struct {
        const char* what;
        int index;
        const char* prefix;
        int expected; // the int lookup with default 30
    } ints[] = {
        {"assigned", 3, "B", 20},          {"not a number", 4, "B", 30}, {"another test's prefix", 3, "A", 30},
        {"a longer prefix", 5, "B", 30},   {"an empty slot", 0, "", 30}, {"past the end", 9, "B", 30},
        {"a negative index", -1, "B", 30},
    };
    // No stored number is 30, so a result of 30 can only be the fallback. The null list must fall
    // back even for slot 3 with prefix "B".
    for (const auto& c : ints) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(values.GetTestGroupIntValue(c.index, c.prefix, 30), c.expected);
        EXPECT_EQ(none.GetTestGroupIntValue(c.index, c.prefix, 30), 30);
    }
    // The defaults here differ from the stored values, so a pass means the text was found and
    // converted.
    EXPECT_TRUE(values.GetTestGroupBoolValue(1, "Flag", false));
    EXPECT_FLOAT_EQ(values.GetTestGroupFloatValue(2, "Ratio", 1.0f), 0.25f);
    EXPECT_EQ(values.GetTestGroupStringValue(3, "B", "d"), "20");
    // The raw lookup takes no prefix and returns the whole string, prefix included.
    EXPECT_EQ(values.GetTestGroupRawValue(4), "B_abc");
    EXPECT_EQ(values.GetTestGroupRawValue(6), std::nullopt);

    // The entry forms: the entry's first value is the string default, 0 / false the others'.
    const AbTestEntry missing(7, "Missing", {"first", "second"});
    EXPECT_EQ(values.GetTestGroupStringValue(missing), "first");
    EXPECT_EQ(values.GetTestGroupIntValue(missing), 0);
    EXPECT_FALSE(values.HasTestGroupValue(missing));
    EXPECT_TRUE(values.HasTestGroupValue(AbTestEntry(3, "B", {"20", "21"})));
    EXPECT_EQ(values.GetTestGroupIntValue(nullptr, 5), 5) << "no entry at all";
    EXPECT_EQ(values.GetTestGroupStringValue(nullptr, "d"), "d");
}

// An integer must fill the whole text: "-3" converts, while "4.2" and " 7" give the default -1.
TEST(AbTestValueList, ConversionsOfStoredText)
{
    const struct {
        std::optional<std::string> text;
        bool asBool; // default true
        int asInt;   // default -1
    } cases[] = {
        {"ON", true, -1}, {"Off", false, -1}, {"yes", true, -1}, {"", true, -1},   {std::nullopt, true, -1},
        {"42", true, 42}, {"4.2", true, -1},  {" 7", true, -1},  {"-3", true, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(AbTestValueList::ToBool(c.text, true), c.asBool);
        EXPECT_EQ(AbTestValueList::ToInt(c.text, -1), c.asInt);
    }
    EXPECT_FLOAT_EQ(AbTestValueList::ToFloat("4.5", 0.0f), 4.5f);
    // A trailing letter rejects the whole text; the leading 4.5 is not kept.
    EXPECT_FLOAT_EQ(AbTestValueList::ToFloat("4.5x", 1.0f), 1.0f);
}
