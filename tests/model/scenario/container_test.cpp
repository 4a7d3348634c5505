// Command containers, over the six kinds: additions announced before the
// insert, removals before the erase, loads that replace the content, the
// single-command load that tells nobody, and the list format.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenario_fixture.h"

using namespace vek::db;
using namespace vek::db::test;

namespace {

// Runs one test body over the container of each command kind. Row supplies the container's methods
// as member pointers and static helpers, so the tests can add, remove, load and observe without
// naming a kind. The two recorders write to one log, which lets a test check the order of notices
// and whether the command was in the container at each.
template <class Row>
class ContainerKinds : public ::testing::Test {
protected:
    using Cmd = typename Row::Cmd;
    using Container = typename Row::Container;

    // Each notice leaves two log entries: the recorder's own line, then "held" or "absent" from
    // the action.
    ContainerKinds() : container(m.nm, m.ids, index), beforeAdd(log, "add"), beforeDelete(log, "delete")
    {
        (container.*Row::OnAdd)(&beforeAdd);
        (container.*Row::OnDelete)(&beforeDelete);
        // Each observer checks whether the command is in the container when told.
        beforeAdd.m_action = [this](Cmd const& c) { log.push_back(Held(c) ? "held" : "absent"); };
        beforeDelete.m_action = beforeAdd.m_action;
    }

    bool Held(Cmd const& c) const { return Row::Get(container, c.GetID()) != Row::End(container); }
    // A command's list with this ID and index.
    static std::string Element(unsigned id, unsigned index)
    {
        // The outer braces make this one element of a container's list. The fields follow the
        // writer's order, so the same text can be loaded and then compared with what is saved.
        return std::string("{") + Row::cKeyword + " {ID " + std::to_string(id) + "} {SCENARIO_CMD_INDEX " +
               std::to_string(index) + "} {" + Row::cTarget + " 7} " + Row::cSampleText + "}";
    }
    // A set's list holding the container's list with these elements.
    static tcl::CObject SetList(std::string const& elements)
    {
        // A container's Load is given the list of the whole set and picks out its own part by the
        // plural keyword.
        return tcl::CObject("UNRAVEL_CMD_SET {ID 1} {NAME s} {" + std::string(Row::cPlural) + " " + elements + "}");
    }
    std::vector<unsigned> Ids() const
    {
        std::vector<unsigned> out;
        // Row::Begin takes a non-const container, hence the cast. The loop just reads.
        for (auto it = Row::Begin(const_cast<Container&>(container)); it != Row::End(container); ++it)
            out.push_back((*it)->GetID());
        return out;
    }

    // The container is built from the managers and the index generator, so both must be declared
    // before it.
    SManagers m;
    IndexGenerator index;
    Container container;
    Log log;
    CRecorder<Cmd> beforeAdd;
    CRecorder<Cmd> beforeDelete;
};
TYPED_TEST_SUITE(ContainerKinds, AllKinds, SKindNames);

TYPED_TEST(ContainerKinds, AddAnnouncesBeforeTheInsertAndReturnsTheCommandHeld)
{
    auto const first = addSample<TypeParam>(this->container);
    auto const second = addSample<TypeParam>(this->container);
    // "absent" means that an observer of additions cannot find the new command in the container
    // and has to work with the one it is handed.
    EXPECT_EQ(this->log, (Log{"add:#1", "absent", "add:#2", "absent"}));
    EXPECT_EQ(this->Ids(), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(*TypeParam::Get(this->container, 2), second);
    EXPECT_EQ(first->GetScenarioCmdIndex(), 1u);
    EXPECT_EQ(second->GetScenarioCmdIndex(), 2u);
}

TYPED_TEST(ContainerKinds, RemoveAnnouncesWhileHeldAndLeavesCallersCommandValid)
{
    auto const cmd = addSample<TypeParam>(this->container);
    std::string const saved = cmd->GetSaveRepresentation().StringGet();
    this->log.clear();
    (this->container.*TypeParam::Remove)(5);
    // Removing an ID that is not held tells nobody and raises nothing.
    EXPECT_TRUE(this->log.empty());
    (this->container.*TypeParam::Remove)(cmd->GetID());
    EXPECT_EQ(this->log, (Log{"delete:#1", "held"}));
    EXPECT_EQ(TypeParam::Get(this->container, 1), TypeParam::End(this->container));
    // The container gives up its own handle only, so the command the caller still holds keeps its
    // content.
    EXPECT_EQ(cmd->GetSaveRepresentation().StringGet(), saved);
}

TYPED_TEST(ContainerKinds, LoadAnnouncesOldCommandsThenEachCommandReadBeforeItsInsert)
{
    addSample<TypeParam>(this->container);
    addSample<TypeParam>(this->container);
    this->log.clear();
    this->container.Load(this->SetList(this->Element(9, 4) + " " + this->Element(3, 5)));
    // Both old commands are announced as deleted before the first new one is announced. New ones
    // are told in the order of the list, 9 before 3, although iteration and saving go by ID.
    EXPECT_EQ(this->log, (Log{"delete:#1", "held", "delete:#2", "held", "add:#9", "absent", "add:#3", "absent"}));
    EXPECT_EQ(this->Ids(), (std::vector<unsigned>{3, 9}));
    // Written in ID order.
    EXPECT_EQ(this->container.GetSaveRepresentation().StringGet(),
              std::string(TypeParam::cPlural) + " " + this->Element(3, 5) + " " + this->Element(9, 4));
    // The two samples drew indexes 1 and 2. The load then marks 4 and 5, so the next is 6.
    EXPECT_EQ(this->index.GetNextID(false), 6u);
}

TYPED_TEST(ContainerKinds, LoadWithoutItsListEmptiesAndAnEmptyContainerWritesTheEmptyValue)
{
    addSample<TypeParam>(this->container);
    this->log.clear();
    // A set's list without this container's keyword counts as an empty container: the old command
    // is announced and removed, and nothing is raised.
    this->container.Load(tcl::CObject("UNRAVEL_CMD_SET {ID 1} {NAME s} {OTHER_COMMANDS}"));
    EXPECT_EQ(this->log, (Log{"delete:#1", "held"}));
    EXPECT_TRUE(this->Ids().empty());
    tcl::CObject const saved = this->container.GetSaveRepresentation();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(saved.StringGet(), "");
    // Loading what an empty set writes leaves it empty.
    tcl::CObject set = tcl::CList("UNRAVEL_CMD_SET");
    // Adds the empty value as an element, which is how an empty container appears within a saved
    // set. The reader has to pass over it.
    set.push_back(saved);
    this->container.Load(set);
    EXPECT_TRUE(this->Ids().empty());
}

TYPED_TEST(ContainerKinds, RepeatedIdKeepsTheFirstCommandAndDropsTheSecondUnannounced)
{
    // The different target, 99 against 7, tells the two commands apart. The missing index makes
    // this one draw its own.
    std::string const second = std::string("{") + TypeParam::cKeyword + " {ID 4} {" + TypeParam::cTarget + " 99} " +
                               TypeParam::cSampleText + "}";
    this->container.Load(this->SetList(this->Element(4, 1) + " " + second));
    EXPECT_EQ(this->log, (Log{"add:#4", "absent"}));
    EXPECT_EQ(TypeParam::Target(**TypeParam::Get(this->container, 4)), 7u);
    // The dropped command drew its index.
    EXPECT_EQ(this->index.GetNextID(false), 3u);
}

TYPED_TEST(ContainerKinds, SingleLoadTellsNobodyAndReturnsTheCommandAlsoWhenItsIdIsHeld)
{
    std::string const element = this->Element(4, 1);
    // The single load takes the command's list itself and not an element of another list, so the
    // outer braces are cut off.
    tcl::CObject const cmd(element.substr(1, element.size() - 2));
    auto const first = (this->container.*TypeParam::LoadOne)(cmd);
    auto const again = (this->container.*TypeParam::LoadOne)(cmd);
    EXPECT_TRUE(this->log.empty());
    EXPECT_EQ(again->GetID(), 4u);
    // The second load gives a separate object with the same ID. The container still holds the
    // first, so changes to the returned one would not show in it.
    EXPECT_NE(again, first);
    EXPECT_EQ(*TypeParam::Get(this->container, 4), first);
    EXPECT_EQ(this->Ids(), (std::vector<unsigned>{4}));
}

TYPED_TEST(ContainerKinds, FailingLoadKeepsTheCommandsReadBeforeIt)
{
    addSample<TypeParam>(this->container);
    this->log.clear();
    // This command has an ID but no target, so it fails halfway through the load. Command 7 behind
    // it is never read, and the old command #1 is not restored.
    std::string const bad = std::string("{") + TypeParam::cKeyword + " {ID 8}}";
    EXPECT_THROW(this->container.Load(this->SetList(this->Element(6, 1) + " " + bad + " " + this->Element(7, 2))),
                 tcl::CMissingKeyError);
    EXPECT_EQ(this->log, (Log{"delete:#1", "held", "add:#6", "absent"}));
    EXPECT_EQ(this->Ids(), (std::vector<unsigned>{6}));
}

TYPED_TEST(ContainerKinds, CopiesShareTheContentAndUnregisteredObserversHearNothing)
{
    // A copy refers to the same content and the same observers: unregistering through it removes
    // the registrations made on the original.
    typename TypeParam::Container copy = this->container;
    (copy.*TypeParam::OffAdd)(&this->beforeAdd);
    (copy.*TypeParam::OffDelete)(&this->beforeDelete);
    (copy.*TypeParam::OnAdd)(&this->beforeAdd);
    (copy.*TypeParam::OnAdd)(&this->beforeAdd);
    auto const cmd = addSample<TypeParam>(copy);
    // The recorder was registered twice but hears the addition once, so a repeated registration
    // has no effect.
    EXPECT_EQ(this->log, (Log{"add:#1", "absent"}));
    EXPECT_EQ(this->Ids(), (std::vector<unsigned>{1}));
    (this->container.*TypeParam::Remove)(cmd->GetID());
    // The log stays at two entries because the deletion recorder was unregistered through the
    // copy.
    EXPECT_EQ(this->log.size(), 2u);
}

// What the observers have heard after two additions and one removal, and
// after the return to immediate delivery.
TYPED_TEST(ContainerKinds, DeliveryFollowsTheWorkingMode)
{
    using Cmd = typename TypeParam::Cmd;
    CRecorder<Cmd> eager(this->log, "eager", false, false);
    (this->container.*TypeParam::OnAdd)(&eager);
    std::vector<SModeCase> const cases = {
        {CNotifyManager::eImmediate,
         {"add:#1", "absent", "eager:#1", "add:#2", "absent", "eager:#2", "delete:#1", "held"},
         {}},
        // Held: one entry per command, whichever notifier raised it.
        // The removal of #1 counts as the same as its addition: it is not told.
        {CNotifyManager::eHold, {"eager:#1", "eager:#2"}, {"add:#1", "absent", "eager:#1", "add:#2", "held", "eager:#2"}},
        {CNotifyManager::eSkip, {"eager:#1", "eager:#2"}, {}},
    };
    for (SModeCase const& c : cases) {
        // Fresh managers and a fresh container give the same IDs 1 and 2 in each row. They hide
        // the fixture's members of the same names.
        SManagers m;
        IndexGenerator index;
        typename TypeParam::Container container(m.nm, m.ids, index);
        (container.*TypeParam::OnAdd)(&this->beforeAdd);
        (container.*TypeParam::OnAdd)(&eager);
        (container.*TypeParam::OnDelete)(&this->beforeDelete);
        // The fixture's action looks into the fixture's container. It is replaced here so that
        // "held" and "absent" refer to the container of this row.
        this->beforeAdd.m_action = [&](Cmd const& cmd) {
            this->log.push_back(TypeParam::Get(container, cmd.GetID()) != TypeParam::End(container) ? "held" : "absent");
        };
        this->beforeDelete.m_action = this->beforeAdd.m_action;
        this->log.clear();
        m.nm.SetWorkingMode(c.mode);
        addSample<TypeParam>(container);
        addSample<TypeParam>(container);
        (container.*TypeParam::Remove)(1);
        EXPECT_EQ(this->log, c.during) << c.mode;
        this->log.clear();
        // This fires what was held. Command 1 has been removed by then and is told as "absent",
        // while command 2, already inserted, is told as "held", unlike in immediate delivery.
        m.nm.SetWorkingMode(CNotifyManager::eImmediate);
        EXPECT_EQ(this->log, c.after) << c.mode;
    }
}

// Indexes run across the kinds of one set; IDs per kind.
TEST(ContainerIndexes, NumberTheSetsCommandsAcrossKinds)
{
    SManagers m;
    CUnravelCmdSet set(m.nm, m.ids, "A");
    auto const m1 = set.GetMirrorCmdContainer().AddMirrorCmd(3, true);
    auto const move = set.GetMoveCmdContainer().AddMoveCmd(3, cpp::CPoint(1, 1));
    auto const m2 = set.GetMirrorCmdContainer().AddMirrorCmd(4, false);
    EXPECT_EQ(m1->GetScenarioCmdIndex(), 1u);
    EXPECT_EQ(move->GetScenarioCmdIndex(), 2u);
    EXPECT_EQ(m2->GetScenarioCmdIndex(), 3u);
    EXPECT_EQ(m1->GetID(), 1u);
    EXPECT_EQ(m2->GetID(), 2u);
    EXPECT_EQ(move->GetID(), 1u);
    // Another set numbers its own commands; the IDs go on.
    CUnravelCmdSet other(m.nm, m.ids, "B");
    // The new set starts its indexes again at 1, but both sets draw IDs from the same managers, so
    // this third mirror command gets ID 3.
    auto const m3 = other.GetMirrorCmdContainer().AddMirrorCmd(3, true);
    EXPECT_EQ(m3->GetScenarioCmdIndex(), 1u);
    EXPECT_EQ(m3->GetID(), 3u);
}

}  // namespace
