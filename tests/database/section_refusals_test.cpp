// A database file with one element the readers cannot take must load as
// false with a text that names it, never as a design with something missing.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>

#include "database/section_fixture.h"

namespace {

// The rich design with a board outline after its "LAYOUT" section.
std::string richFile()
{
    return "{" + richSection() + "} {BOARD_OUTLINE {TYPE POLYGON} {POINT 0 0} {POINT 10 0} {POINT 10 10}}";
}

// text with what replaced by by, which occurs exactly once in it.
std::string replaced(std::string text, const std::string& what, const std::string& by)
{
    const std::size_t at = text.find(what);
    EXPECT_NE(std::string::npos, at) << what;
    EXPECT_EQ(std::string::npos, text.find(what, at + 1)) << what;
    if (at != std::string::npos)
        text.replace(at, what.size(), by);
    return text;
}

struct SRefusal {
    std::string what;  // an element of the rich file, or the start of one
    std::string by;    // what stands there instead
    std::string error;
};

class SectionRefusals : public CSectionFixture {
protected:
    void expectRefused(const std::vector<SRefusal>& rows)
    {
        for (const SRefusal& r : rows) {
            SCOPED_TRACE(r.by);
            EXPECT_FALSE(load(replaced(richFile(), r.what, r.by)));
            EXPECT_EQ(r.error, error);
        }
    }
};

TEST_F(SectionRefusals, TheRichFileLoads)
{
    EXPECT_TRUE(load(richFile())) << error;
}

// Negative or above 4294967295: cut or wrapped, such a number would become
// another identifier, or one that leaves no identifier for a new entity.
TEST_F(SectionRefusals, AnIdentifierOutOfRangeIsRefused)
{
    const auto out = [](const std::string& field, const std::string& head) {
        return "Bad format: " + field + " has an identifier out of range for " + head;
    };
    // field as written, with a number out of range, error
    const std::vector<SRefusal> rows = {
        {"COMPONENT_TYPE {ID 4}", "COMPONENT_TYPE {ID 4294967296}", out("ID", "COMPONENT_TYPE")},
        {"PIN_TYPE {ID 2}", "PIN_TYPE {ID -2}", out("ID", "PIN_TYPE")},
        {"COMPONENT {ID 2}", "COMPONENT {ID -1}", out("ID", "COMPONENT")},
        {"{COMPONENT_TYPE_ID 9}", "{COMPONENT_TYPE_ID -9}", out("COMPONENT_TYPE_ID", "COMPONENT")},
        {"NET {ID 3}", "NET {ID 99999999999999999999}", out("ID", "NET")},
        {"PIN {ID 1}", "PIN {ID -1}", out("ID", "PIN")},
        {"UNRAVEL_CMD_SET {ID 7}", "UNRAVEL_CMD_SET {ID -7}", out("ID", "UNRAVEL_CMD_SET")},
        {"ROTATE_COMMAND {ID 1}", "ROTATE_COMMAND {ID -1}", out("ID", "ROTATE_COMMAND")},
        {"{SCENARIO_CMD_INDEX 1}", "{SCENARIO_CMD_INDEX 4294967296}", out("SCENARIO_CMD_INDEX", "ROTATE_COMMAND")},
        {"{COMPONENT_ID 2}", "{COMPONENT_ID -2}", out("COMPONENT_ID", "ROTATE_COMMAND")},
        {"{CURRENT_CMD_SET_ID 7}", "{CURRENT_CMD_SET_ID -7}", out("CURRENT_CMD_SET_ID", "UNRAVEL_CMD_SETS")},
        {"PIN_TYPE_GROUP {ID 3}", "PIN_TYPE_GROUP {ID -3}", out("ID", "PIN_TYPE_GROUP")},
        {"{PIN_TYPES 1 2}", "{PIN_TYPES 1 -2}", out("PIN_TYPES", "PIN_TYPE_GROUP")},
        {"{NAME Data} {COMP_TYPE_ID 4}", "{NAME Data} {COMP_TYPE_ID 4294967300}", out("COMP_TYPE_ID", "SIGNAL_GROUP")},
        {"{PIN_TYPE_GROUPS 3}", "{PIN_TYPE_GROUPS 3 -1}", out("PIN_TYPE_GROUPS", "SWAP_GROUP")},
        {"EXTERNAL_FILE {ID 2}", "EXTERNAL_FILE {ID -2}", out("ID", "EXTERNAL_FILE")},
        {"{NETS 1 3}", "{NETS 1 -3}", out("NETS", "FILE_NET_SET")},
    };
    expectRefused(rows);
}

TEST_F(SectionRefusals, TheHighestIdentifierStillReads)
{
    ASSERT_TRUE(load(replaced(richFile(), "COMPONENT {ID 5}", "COMPONENT {ID 4294967295}"))) << error;
    EXPECT_NE(db.GetCompsOrg().CompEnd(), db.GetCompsOrg().GetComp(4294967295u));
}

}  // namespace
