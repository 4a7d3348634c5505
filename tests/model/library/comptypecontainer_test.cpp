/*
 * Exercises the container of component types through loading, saving, adding, lookup, removal and
 * copying from another container. The fixture hooks two recorders to the container, and both write
 * into one log, so a test can check the order of additions and deletions against each other. A log
 * entry reads like add:type#5/B, while names() gives the contents as identifier and name in
 * iteration order. Tests that need a second database build their own notify manager and identifier
 * manager, so identifiers there are counted separately.
 */
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <grp/groupscontainer.h>
#include <tcl/object.h>
#include <vek/db/comptypecontainer.h>

#include "library_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

// One component type's list with its pins.
std::string typeText(unsigned id, std::string const& name, std::string const& pins = "")
{
    // The pins text lands inside the PIN_TYPES list as it is, so a caller passes whole braced
    // PIN_TYPE entries separated by spaces.
    return "{COMPONENT_TYPE {ID " + std::to_string(id) + "} {NAME " + name + "} {PIN_TYPES " + pins + "}}";
}

class CompTypeContainerTest : public LibraryTest {
protected:
    CompTypeContainerTest()
    {
        // Members are built before this body runs, so the recorders exist by the time their
        // addresses are handed over, although they are declared after the container.
        types.RegisterAddCompType(&onAdd);
        types.RegisterBeforeDeleteCompType(&onDelete);
    }
    static std::vector<std::string> names(CCompTypeContainer const& c)
    {
        std::vector<std::string> out;
        for (auto it = c.CompTypeBegin(); it != c.CompTypeEnd(); ++it)
            out.push_back(std::to_string((*it)->GetID()) + ":" + (*it)->GetName());
        return out;
    }
    // The OTHER entry comes first so that loading has to find the section by its keyword, not by
    // its position.
    tcl::CObject section(std::string const& types) { return tcl::CObject("{OTHER 1} {COMPONENT_TYPES " + types + "}"); }

    CCompTypeContainer types{nm, ids, fileName};
    CRecorder<CCompType> onAdd{log, "add"};
    CRecorder<CCompType> onDelete{log, "delete"};
};

TEST_F(CompTypeContainerTest, LoadAnnouncesDeletionsThenEachAdditionInIdentifierOrder)
{
    // Takes identifier 1, which is how the deletion entry below names it.
    types.AddCompType(false, "OLD", "", CShape(), false);
    log.clear();
    types.Load(section(typeText(5, "B") + " " + typeText(2, "A") + " {OTHER_ENTRY x} " + typeText(5, "DUP")));
    // Additions follow the order of the text, 5 before 2. The second entry with identifier 5 is
    // dropped without an announcement, and the entry with another keyword is skipped.
    EXPECT_EQ(log, (Log{"delete:type#1/OLD", "add:type#5/B", "add:type#2/A"}));
    EXPECT_EQ(names(types), (std::vector<std::string>{"2:A", "5:B"}));
    // Loading moves the generator past the highest identifier read: 5 gives 6.
    EXPECT_EQ(ids.GetCompTypeIdGenerator().GetNextID(false), 6u);

    // Without the plural keyword the container ends empty.
    log.clear();
    types.Load(tcl::CObject("{OTHER 1}"));
    // Deletions go by identifier, 2 before 5, unlike the additions above.
    EXPECT_EQ(log, (Log{"delete:type#2/A", "delete:type#5/B"}));
    EXPECT_EQ(types.CompTypeBegin(), types.CompTypeEnd());
}

TEST_F(CompTypeContainerTest, FailingLoadKeepsTheTypesReadBeforeAndPassesTheError)
{
    std::string const bad = "{COMPONENT_TYPE {ID 4} {NAME C} {GRP_PIN_PARTITIONS {GRP_GROUP}}}";
    // Entries are read one at a time: 3 is added and announced, 4 throws, and 1 is not reached.
    EXPECT_EQ(errorOf([&] { types.Load(section(typeText(3, "A") + " " + bad + " " + typeText(1, "B"))); }),
              "Bad format: GRP_GROUP has no name for GRP_PIN_PARTITIONS");
    EXPECT_EQ(names(types), (std::vector<std::string>{"3:A"}));
    EXPECT_EQ(log, (Log{"add:type#3/A"}));
    // An entry without an ID is an error too; no identifier is made up for it.
    EXPECT_THROW(types.Load(section("{COMPONENT_TYPE {NAME X}}")), std::runtime_error);
}

TEST_F(CompTypeContainerTest, SaveWritesTypesInIdentifierOrderAndNothingWhenEmpty)
{
    EXPECT_TRUE(types.GetSaveRepresentation().empty());
    types.Load(section(typeText(9, "Z", "{PIN_TYPE {ID 1} {PIN_NUMBER 1}}") + " " + typeText(4, "Y")));
    tcl::CObject const saved = types.GetSaveRepresentation();
    // The keyword plus one element for each of the two types.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].StringGet(), "COMPONENT_TYPES");
    EXPECT_EQ(tcl::ListFile::RequireString("NAME", saved[1]), "Y");
    EXPECT_EQ(tcl::ListFile::RequireString("NAME", saved[2]), "Z");

    // Loading looks for the section among the entries of an outer list, so the saved section is
    // wrapped in one. Going through StringGet makes the second container parse real text.
    tcl::CObject file;
    file.push_back(saved);
    CNotifyManager otherNm;
    CIDManager otherIds;
    CCompTypeContainer again(otherNm, otherIds, fileName);
    again.Load(tcl::CObject(file.StringGet()));
    EXPECT_EQ(again.GetSaveRepresentation().StringGet(), saved.StringGet());

    types.RemoveAllCompTypes();
    EXPECT_TRUE(types.GetSaveRepresentation().empty());
}

TEST_F(CompTypeContainerTest, AddingAPointerRefusesAHeldIdentifierOrExactName)
{
    auto const cpu = types.AddCompType(true, "CPU", "PN", CShape(), false);
    ASSERT_TRUE(cpu);
    log.clear();
    // This type uses up identifier 2 and is refused for its name. The number is not given out
    // again, so Cpu below gets 3.
    types.AddCompType(make("CPU"));
    types.AddCompType(cpu);
    CNotifyManager otherNm;
    CIDManager otherIds;
    // The fresh identifier manager starts again at 1, which CPU already holds, so GPU is refused
    // for its identifier although its name is new.
    types.AddCompType(boost::make_shared<CCompType>(otherNm, otherIds, fileName, "GPU", false, "", CShape(), false,
                                                    "", nullptr, nullptr));
    // A null pointer is ignored without an announcement.
    types.AddCompType(boost::shared_ptr<CCompType>());
    EXPECT_TRUE(log.empty());

    types.AddCompType(make("Cpu"));
    EXPECT_EQ(log, (Log{"add:type#3/Cpu"}));
    EXPECT_EQ(names(types), (std::vector<std::string>{"1:CPU", "3:Cpu"}));
}

TEST_F(CompTypeContainerTest, AddingFromFieldsNeverRefusesAName)
{
    // The first flag is the one IsFpga returns and the last is the one IsFixed returns.
    auto const first = types.AddCompType(false, "R", "P1", CShape(cpp::CBox(0, 0, 2, 2)), true);
    auto const second = types.AddCompType(true, "R", "P2", CShape(), false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetID(), second->GetID());
    EXPECT_EQ(log, (Log{"add:type#1/R", "add:type#2/R"}));
    EXPECT_TRUE(first->IsFixed());
    EXPECT_EQ(first->GetPartNumber(), "P1");
    EXPECT_EQ(first->GetRulesString(), "");
    EXPECT_TRUE(first->getPinPartitions().empty());
    EXPECT_TRUE(second->IsFpga());
    // The name lookup gives the first, with case.
    EXPECT_EQ(*types.GetCompType("R"), first);
    EXPECT_EQ(types.GetCompType("r"), types.CompTypeEnd());
    CCompTypeContainer const& constTypes = types;
    EXPECT_EQ(*constTypes.GetCompType("R"), first);
    EXPECT_EQ(*constTypes.GetCompType(2), second);
    EXPECT_EQ(constTypes.GetCompType(3), constTypes.CompTypeEnd());
}

TEST_F(CompTypeContainerTest, RemovalsAnnounceBeforeTheErase)
{
    auto const a = types.AddCompType(false, "A", "", CShape(), false);
    types.AddCompType(false, "B", "", CShape(), false);
    types.AddCompType(false, "C", "", CShape(), false);
    log.clear();
    // The observer still finds the type in the container.
    onDelete.m_action = [this](CCompType const& t) {
        // The recorder logs its own entry before it runs the action, hence delete first and held
        // after it.
        log.push_back(types.GetCompType(t.GetID()) != types.CompTypeEnd() ? "held" : "gone");
    };
    types.RemoveCompType(2);
    // Removing an identifier that is no longer held changes nothing and announces nothing.
    types.RemoveCompType(2);
    EXPECT_EQ(log, (Log{"delete:type#2/B", "held"}));
    log.clear();
    types.RemoveAllCompTypes();
    EXPECT_EQ(log, (Log{"delete:type#1/A", "held", "delete:type#3/C", "held"}));
    // A caller's pointer keeps its type.
    EXPECT_EQ(a->GetName(), "A");
}

TEST_F(CompTypeContainerTest, LoadOneAddsWithoutClearing)
{
    types.AddCompType(false, "A", "", CShape(), false);
    // The text is the entry itself, starting at its keyword, with no section around it. The
    // identifier 8 comes from the text.
    auto const loaded = types.LoadCompType(tcl::CObject("COMPONENT_TYPE {ID 8} {NAME L}"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "L");
    EXPECT_EQ(log, (Log{"add:type#1/A", "add:type#8/L"}));
    EXPECT_EQ(names(types), (std::vector<std::string>{"1:A", "8:L"}));
}

TEST_F(CompTypeContainerTest, LoadFromAnotherContainerCopiesIntoThisDatabase)
{
    types.Load(section(typeText(3, "A", "{PIN_TYPE {ID 11} {PIN_NUMBER 1}} {PIN_TYPE {ID 12} {PIN_NUMBER 2}}") + " " +
                       typeText(6, "B")));
    CNotifyManager scenarioNm;
    CIDManager scenarioIds;
    std::string const scenarioFile = "/designs/scenario.ldb";
    CCompTypeContainer scenario(scenarioNm, scenarioIds, scenarioFile);
    scenario.AddCompType(false, "S", "", CShape(), false);
    Log scenarioLog;
    CRecorder<CCompType> onScenarioAdd{scenarioLog, "add"};
    CRecorder<CCompType> onScenarioDelete{scenarioLog, "delete"};
    // Registered after S was added, so the log starts with the deletion of S.
    scenario.RegisterAddCompType(&onScenarioAdd);
    scenario.RegisterBeforeDeleteCompType(&onScenarioDelete);

    scenario.Load(types);
    EXPECT_EQ(scenarioLog, (Log{"delete:type#1/S", "add:type#3/A", "add:type#6/B"}));
    EXPECT_EQ(names(scenario), (std::vector<std::string>{"3:A", "6:B"}));
    EXPECT_EQ(scenarioIds.GetCompTypeIdGenerator().GetNextID(false), 7u);
    // Pin types keep their identifiers as well: the highest is 12, so the next is 13.
    EXPECT_EQ(scenarioIds.GetPinTypeIdGenerator().GetNextID(false), 13u);
    EXPECT_EQ(scenario.GetSaveRepresentation().StringGet(), types.GetSaveRepresentation().StringGet());
    // Separate records: a change of the copy leaves the source.
    (*scenario.GetCompType(3))->SetName("A2");
    EXPECT_EQ((*types.GetCompType(3))->GetName(), "A");
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
