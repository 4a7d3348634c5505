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

// The text of one element that reads as raw, which need not be a list.
std::string element(const std::string& raw)
{
    tcl::CObject holder;
    holder.push_back(raw);
    return holder.StringGet();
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

// A walk of such an element would find nothing in it, and each field read
// from it would be absent or empty: each is put first among the elements of
// its keyword, so that the readers meet it.
TEST_F(SectionRefusals, ANestedListThatIsNotAListIsRefused)
{
    const std::string net = "{PINS {PIN {ID 1}";
    const auto before = [](const std::string& what, const std::string& raw, const std::string& error) {
        return SRefusal{what, element(raw) + " " + what, error};
    };
    // where the element goes, its text, error
    const std::vector<SRefusal> rows = {
        before("{COMPONENT_TYPES ", "COMPONENT_TYPES {COMPONENT_TYPE {ID 4}",
               "Bad format: COMPONENT_TYPES isn't a list for LAYOUT"),
        before("{PIN_TYPES {PIN_TYPE {ID 1}", "PIN_TYPES {PIN_TYPE {ID 1} {PIN_NUMBER A1}} {PIN_TYPE {ID 2}",
               "Bad format: PIN_TYPES isn't a list for COMPONENT_TYPE"),
        before("{SIGNALS {SIGNAL D0 PCB}", "SIGNALS {SIGNAL D0 PCB", "Bad format: SIGNALS isn't a list for COMPONENT_TYPE"),
        before("{OUTLINE_SHAPE ", "OUTLINE_SHAPE {TYPE RECT} {POINT 0 0",
               "Bad format: OUTLINE_SHAPE isn't a list for COMPONENT_TYPE"),
        before("{SHAPE {TYPE ELLIPSE}", "SHAPE {POINT 1 1", "Bad format: SHAPE isn't a list for PIN_TYPE"),
        before("{COMPONENTS ", "COMPONENTS {COMPONENT {ID 2}", "Bad format: COMPONENTS isn't a list for LAYOUT"),
        before("{NETS {NET ", "NETS {NET {ID 3}", "Bad format: NETS isn't a list for LAYOUT"),
        before(net, "PINS {PIN {ID 1}", "Bad format: PINS isn't a list for NET"),
        before(net, "TRACES {TRACE {ID 1}", "Bad format: TRACES isn't a list for NET"),
        {net, "{TRACES {TRACE {ID 1} " + element("SEGMENTS {SEGMENT {ID 1}") + " {WIDTH 0}}} " + net,
         "Bad format: SEGMENTS isn't a list for TRACE"},
        before(net, "VIAS {VIA {ID 1}", "Bad format: VIAS isn't a list for NET"),
        before(net, "ROUTE_TARGETS {ROUTE_TARGET {ID 1}", "Bad format: ROUTE_TARGETS isn't a list for NET"),
        before(net, "NETLINES {NETLINE {ID 1}", "Bad format: NETLINES isn't a list for NET"),
        before("{UNRAVEL_CMD_SETS ", "UNRAVEL_CMD_SETS {UNRAVEL_CMD_SET {ID 7}",
               "Bad format: UNRAVEL_CMD_SETS isn't a list for LAYOUT"),
        before("{ROTATE_COMMANDS ", "MIRROR_COMMANDS {MIRROR_COMMAND {ID 2} {COMPONENT_ID 2} {MIRROR 1}",
               "Bad format: MIRROR_COMMANDS isn't a list for UNRAVEL_CMD_SET"),
        before("{ROTATE_COMMANDS ", "ROTATE_COMMANDS {ROTATE_COMMAND {ID 1}",
               "Bad format: ROTATE_COMMANDS isn't a list for UNRAVEL_CMD_SET"),
        before("{PIN_TYPE_GROUPS {", "PIN_TYPE_GROUPS {PIN_TYPE_GROUP {ID 3}",
               "Bad format: PIN_TYPE_GROUPS isn't a list for LAYOUT"),
        before("{SIGNAL_GROUPS ", "SIGNAL_GROUPS {SIGNAL_GROUP {ID 5}", "Bad format: SIGNAL_GROUPS isn't a list for LAYOUT"),
        before("{SWAP_GROUPS ", "SWAP_GROUPS {SWAP_GROUP {ID 6}", "Bad format: SWAP_GROUPS isn't a list for LAYOUT"),
        before("{EXTERNAL_FILES ", "EXTERNAL_FILES {EXTERNAL_FILE {ID 2}",
               "Bad format: EXTERNAL_FILES isn't a list for LAYOUT"),
        before("{FILE_NET_SETS ", "FILE_NET_SETS {FILE_NET_SET {ID 8}", "Bad format: FILE_NET_SETS isn't a list for LAYOUT"),
        before("{BOARD_OUTLINE ", "BOARD_OUTLINE {TYPE POLYGON} {POINT 0 0",
               "Bad format: BOARD_OUTLINE isn't a list for DATABASE"),
        // One element among those a walk visits.
        before("{PIN_TYPE {ID 1} ", "PIN_TYPE {ID 3} {PIN_NUMBER A3", "Bad format: PIN_TYPE isn't a list for PIN_TYPES"),
        before("{SIGNAL D0 PCB}", "SIGNAL D2 {PCB", "Bad format: SIGNAL isn't a list for SIGNALS"),
        before("{COMPONENT {ID 5}", "COMPONENT {ID 6} {COMPONENT_TYPE_ID 9",
               "Bad format: COMPONENT isn't a list for COMPONENTS"),
        before("{NET {ID 3}", "NET {ID 4} {NAME D1", "Bad format: NET isn't a list for NETS"),
        before("{PIN {ID 1}", "PIN {ID 2} {COMPONENT_NAME U1", "Bad format: PIN isn't a list for PINS"),
        {net, "{TRACES {TRACE {ID 1} {SEGMENTS " + element("SEGMENT {ID 1} {BEGIN_POINT 0 0") + "} {WIDTH 0}}} " + net,
         "Bad format: SEGMENT isn't a list for SEGMENTS"},
        {net, "{NETLINES " + element("NETLINE {ID 1} {FIRST_COMP_NAME U1") + "} " + net,
         "Bad format: NETLINE isn't a list for NETLINES"},
        before("{UNRAVEL_CMD_SET {ID 7}", "UNRAVEL_CMD_SET {ID 8} {NAME B",
               "Bad format: UNRAVEL_CMD_SET isn't a list for UNRAVEL_CMD_SETS"),
        before("{ROTATE_COMMAND {ID 1}", "ROTATE_COMMAND {ID 2} {COMPONENT_ID 2",
               "Bad format: ROTATE_COMMAND isn't a list for ROTATE_COMMANDS"),
        before("{POINT 10 0}", "POINT 5 {5", "Bad format: POINT isn't a list for BOARD_OUTLINE"),
    };
    expectRefused(rows);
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
