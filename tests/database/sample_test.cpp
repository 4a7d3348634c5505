// The bundled sample design: every section the database holds comes back, element
// for element, from a load and a save (a silently dropped field shows here, not
// only in a round trip of the saved form).

#include <string>

#include <gtest/gtest.h>

#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/file.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <vek/db/layoutdatabase.h>

namespace {

// The value as nested lists, independent of how the text was spaced or quoted.
std::string canonical(const tcl::CObject& value)
{
    if (!value.IsList() || value.size() <= 1)
        return value.StringGet();
    tcl::CObject list;
    for (unsigned i = 0; i < value.size(); ++i)
        list.push_back(tcl::CObject(canonical(value[i])));
    return list.StringGet();
}

tcl::CObject sectionOf(const tcl::CObject& database, const std::string& key)
{
    tcl::CObject section;
    tcl::ListFile::Optional(&section, key, tcl::ListFile::Require("LAYOUT", database));
    return section;
}

TEST(SampleDesign, EverySectionHeldComesBackAsWritten)
{
    const std::string file = VEK_SOURCE_DIR "/examples/sample.lay";
    const tcl::CObject sample = tcl::ReadFile(file);
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    vek::db::CLayoutDatabase database(manager, profile, interpreter);
    tcl::CObject input = sample;
    std::string error;
    ASSERT_TRUE(database.Load(file, input, db::CDatabaseVersion("1.0"), db::CPartIdProvider(), &error)) << error;

    tcl::CObject saved;
    database.Save(file, saved, &error, true, 0, 0, "");
    for (const char* key : {"COMPONENT_TYPES", "COMPONENTS", "NETS", "UNRAVEL_CMD_SETS", "IGNORE_LENGTH_NETS"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(canonical(sectionOf(saved, key)), canonical(sectionOf(sample, key)));
    }
    for (const char* key : {"PCBUNIT", "NUMBER_OF_LAYERS", "BOARD_OUTLINE"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(canonical(tcl::ListFile::Require(key, saved)), canonical(tcl::ListFile::Require(key, sample)));
    }
}

}  // namespace
