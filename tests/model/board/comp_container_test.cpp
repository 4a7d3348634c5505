/*
 * Checks a container of placed components by three views: what it holds, what its lookup by
 * reference designator answers, and what its observers were told. An add recorder and a delete
 * recorder write into one shared log, so a single comparison fixes both the notifications and
 * their order across the two kinds. Tests therefore clear the log after their set-up steps. The
 * database's generator starts at 1 and moves on with each component made or read under a higher
 * identifier, so the literal numbers expected depend on the components created earlier in the same
 * test.
 */
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <tcl/object.h>
#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>

#include "comp_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

class CompContainerTest : public CompTest {
protected:
    CompContainerTest()
    {
        // Registration waits for the constructor body because the recorders are declared after the
        // container and exist only once all members are initialised.
        comps.RegisterAddComp(&onAdd);
        comps.RegisterBeforeDeleteComp(&onDelete);
    }
    // {OTHER 1} {COMPONENTS {COMPONENT ..} ..} of the given elements.
    static tcl::CObject section(std::vector<std::string> const& elements)
    {
        // Elements "a" and "b" give "{OTHER 1} {COMPONENTS {a} {b}}". The leading entry makes a
        // load find its section by key, not by position.
        std::string text = "{OTHER 1} {COMPONENTS";
        for (std::string const& e : elements)
            text += " {" + e + "}";
        return tcl::CObject(text + "}");
    }
    // "id:refdes" in identifier order.
    static std::vector<std::string> held(CCompContainer const& c)
    {
        std::vector<std::string> out;
        for (auto it = c.CompBegin(); it != c.CompEnd(); ++it)
            out.push_back(std::to_string((*it)->GetID()) + ":" + (*it)->GetRefDes());
        return out;
    }
    // The identifier of the component found by reference designator, 0 for none.
    unsigned byRefDes(std::string const& refDes) const
    {
        // Asks the const and the non-const lookup and expects them to agree on found or not found;
        // which component the non-const one names is not compared. Zero can stand for none because
        // the generator's first identifier is 1.
        CCompContainer const& c = comps;
        auto const it = c.GetComp(refDes);
        auto const mutableIt = const_cast<CCompContainer&>(comps).GetComp(refDes);
        EXPECT_EQ(it == c.CompEnd(), mutableIt == const_cast<CCompContainer&>(comps).CompEnd());
        return it == c.CompEnd() ? 0u : static_cast<unsigned>((*it)->GetID());
    }

    // Built on the base class's database, and the recorders on its log; base members are
    // constructed first, so both exist by now.
    CCompContainer comps{db.nm, db.ids};
    CRecorder<CComp> onAdd{log, "add"};
    CRecorder<CComp> onDelete{log, "delete"};
};

TEST_F(CompContainerTest, LoadAnnouncesDeletionsThenEachAdditionInListOrder)
{
    comps.AddComp(make("OLD2"));
    comps.AddComp(make("OLD1"));
    log.clear();
    // Four entries give two components: the entry under another key is skipped, and the second 5
    // is dropped because that identifier is already held. Deletions are logged in identifier
    // order, additions in the order read, 5 before 2.
    comps.Load(section({compText(5, "B"), compText(2, "A"), "OTHER_ENTRY x", compText(5, "DUP")}), db.types);
    EXPECT_EQ(log, (Log{"delete:comp#1/OLD2", "delete:comp#2/OLD1", "add:comp#5/B", "add:comp#2/A"}));
    EXPECT_EQ(held(comps), (std::vector<std::string>{"2:A", "5:B"}));
    EXPECT_EQ(comps.Size(), 2u);
    // One past the highest identifier read: 5 + 1.
    EXPECT_EQ(nextCompId(), 6u);
    EXPECT_EQ(byRefDes("OLD1"), 0u);
    // A dropped component must not reach the index either, or its name would lead to the wrong
    // component.
    EXPECT_EQ(byRefDes("DUP"), 0u);
    EXPECT_EQ(byRefDes("B"), 5u);

    // Without "COMPONENTS" the container ends empty.
    log.clear();
    comps.Load(tcl::CObject("{OTHER 1}"), db.types);
    EXPECT_EQ(log, (Log{"delete:comp#2/A", "delete:comp#5/B"}));
    EXPECT_EQ(comps.Size(), 0u);
    EXPECT_EQ(byRefDes("A"), 0u);
}

TEST_F(CompContainerTest, FailingLoadKeepsTheComponentsReadBeforeAndPassesTheError)
{
    EXPECT_EQ(errorOf([&] {
                  // Type 9 does not exist in the database, so reading stops at the second element
                  // and "C" is never reached. Nothing is rolled back: "A" stays held, indexed and
                  // announced.
                  comps.Load(section({compText(3, "A"), compText(4, "B", 9), compText(1, "C")}), db.types);
              }),
              "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT");
    EXPECT_EQ(held(comps), (std::vector<std::string>{"3:A"}));
    EXPECT_EQ(log, (Log{"add:comp#3/A"}));
    EXPECT_EQ(byRefDes("A"), 3u);
    // The failed element had already marked its identifier 4 as used before its type was looked
    // up, hence 5 and not 4.
    EXPECT_EQ(nextCompId(), 5u);
}

TEST_F(CompContainerTest, TwoComponentsOfOneNameBothLoadAndTheIndexNamesTheOneReadLast)
{
    // Identifier 4 is read last but is neither the lowest nor the highest, so the answer 4 can
    // come only from the reading order.
    comps.Load(section({compText(2, "U1"), compText(7, "U1"), compText(4, "U1")}), db.types);
    EXPECT_EQ(comps.Size(), 3u);
    EXPECT_EQ(byRefDes("U1"), 4u);
    // Removing the indexed one erases the entry: the first in identifier order answers.
    comps.RemoveComp(4);
    EXPECT_EQ(byRefDes("U1"), 2u);
    comps.RemoveComp(2);
    EXPECT_EQ(byRefDes("U1"), 7u);
    comps.RemoveComp(7);
    EXPECT_EQ(byRefDes("U1"), 0u);
}

TEST_F(CompContainerTest, AddByFieldsRefusesAHeldReferenceDesignatorWithCase)
{
    auto const u1 = comps.AddComp(db.type(1), cpp::CPoint(1, 2), 0, "LYR_2", false, "U1", "P", true, false);
    ASSERT_TRUE(u1);
    EXPECT_EQ(u1->GetLayerInt(), 2);
    EXPECT_EQ(log, (Log{"add:comp#1/U1"}));
    log.clear();
    // A refusal returns null, logs nothing and draws no identifier: the next one is still 2, which
    // the lower-case "u1" then receives.
    EXPECT_EQ(comps.AddComp(db.type(2), cpp::CPoint(), 0, "", false, "U1", "", false, false), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(nextCompId(), 2u);
    auto const lower = comps.AddComp(db.type(2), cpp::CPoint(), 0, "", false, "u1", "", false, false);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->GetID(), 2u);
    EXPECT_EQ(byRefDes("U1"), 1u);
    EXPECT_EQ(byRefDes("u1"), 2u);
    EXPECT_EQ(byRefDes("U"), 0u);
}

TEST_F(CompContainerTest, AddOfAPointerRefusesAHeldIdentifierOrReferenceDesignatorSilently)
{
    auto const u1 = make("U1");
    comps.AddComp(u1);
    log.clear();
    // Refused for its name, but making it already used up identifier 2. That is why "U2" is logged
    // as 3 further down.
    comps.AddComp(make("U1"));
    // The other way round: the name is free, the identifier 1 is held.
    comps.AddComp(read(compText(1, "OTHER")));
    comps.AddComp(boost::shared_ptr<CComp>());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(held(comps), (std::vector<std::string>{"1:U1"}));
    comps.AddComp(make("U2"));
    EXPECT_EQ(log, (Log{"add:comp#3/U2"}));
}

TEST_F(CompContainerTest, ObserversSeeTheIndexInStepWhenTold)
{
    // Each observer looks the component up by its reference designator.
    std::vector<unsigned> seen;
    // The lookup runs inside the notification. A 0 in the results would mean that an addition was
    // announced before indexing, or a deletion after the entry had gone.
    onAdd.m_action = [&](CComp const& c) { seen.push_back(byRefDes(c.GetRefDes())); };
    onDelete.m_action = onAdd.m_action;
    comps.AddComp(make("U1"));
    comps.AddComp(db.type(1), cpp::CPoint(), 0, "", false, "U2", "", false, false);
    comps.LoadComp(tcl::CObject(compText(9, "U3")), db.types);
    comps.RemoveComp(2);
    // Three additions, by pointer, by fields and by list, then the removal of 2, which is still
    // found while it is being announced.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 9, 2}));
    EXPECT_EQ(byRefDes("U2"), 0u);
}

TEST_F(CompContainerTest, LoadCompInsertsIndexesAndAnnouncesWithoutClearing)
{
    comps.AddComp(make("U1"));
    log.clear();
    auto const loaded = comps.LoadComp(tcl::CObject(compText(8, "U8")), db.types);
    EXPECT_EQ(loaded->GetID(), 8u);
    EXPECT_EQ(log, (Log{"add:comp#8/U8"}));
    EXPECT_EQ(held(comps), (std::vector<std::string>{"1:U1", "8:U8"}));
    EXPECT_EQ(byRefDes("U8"), 8u);
    // A held identifier keeps its component; the one read is handed back, untold.
    log.clear();
    // The returned pointer is no proof of insertion: 8 is held by "U8", so the "U9" component
    // belongs to the caller alone.
    auto const dropped = comps.LoadComp(tcl::CObject(compText(8, "U9")), db.types);
    EXPECT_EQ(dropped->GetRefDes(), "U9");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(byRefDes("U9"), 0u);
}

TEST_F(CompContainerTest, RemoveAllAnnouncesEachComponentOnceAndEmptiesEverything)
{
    comps.Load(section({compText(3, "C"), compText(1, "A"), compText(2, "B")}), db.types);
    log.clear();
    // An identifier that is not held is ignored without a notification.
    comps.RemoveComp(42);
    EXPECT_TRUE(log.empty());
    comps.RemoveAllComps();
    // Identifier order, although the list was read as 3, 1, 2.
    EXPECT_EQ(log, (Log{"delete:comp#1/A", "delete:comp#2/B", "delete:comp#3/C"}));
    EXPECT_EQ(comps.Size(), 0u);
    EXPECT_EQ(comps.CompBegin(), comps.CompEnd());
    EXPECT_EQ(byRefDes("A"), 0u);
    EXPECT_TRUE(comps.GetSaveRepresentation().empty());
}

TEST_F(CompContainerTest, RemovedComponentLivesOnWithItsHolder)
{
    auto const u1 = make("U1");
    comps.AddComp(u1);
    // The container gives up only its own share of the component; the pointer held here keeps it
    // alive.
    comps.RemoveComp(u1->GetID());
    EXPECT_EQ(u1->GetRefDes(), "U1");
    EXPECT_EQ(comps.GetComp(u1->GetID()), comps.CompEnd());
    // The reference designator is free again.
    EXPECT_TRUE(comps.AddComp(db.type(1), cpp::CPoint(), 0, "", false, "U1", "", false, false));
}

TEST_F(CompContainerTest, SaveLoadSaveGivesTheSameTextAndAnEmptyContainerNothing)
{
    EXPECT_TRUE(comps.GetSaveRepresentation().empty());
    comps.Load(section({compText(9, "Z"), compText(4, "Y")}), db.types);
    // Receives identifier 10, after the 9 just loaded, and so is saved last. The space and the
    // braces in its texts force the list writer to quote them.
    comps.AddComp(db.type(2), cpp::CPoint(-1, 1), 270, "LYR_2", true, "R 1", "P{N}", false, true);
    (*comps.GetComp("Y"))->SetReferencedDieName("DIE");
    tcl::CObject const saved = comps.GetSaveRepresentation();
    // The key and three components. It must stop the test on failure because the elements are
    // indexed below.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].StringGet(), "COMPONENTS");
    EXPECT_EQ(tcl::ListFile::RequireString("REFDES", saved[1]), "Y");
    EXPECT_EQ(tcl::ListFile::RequireString("REFDES", saved[2]), "Z");
    EXPECT_EQ(tcl::ListFile::RequireString("REFDES", saved[3]), "R 1");

    SCompDatabase again;
    CCompContainer back(again.nm, again.ids);
    tcl::CObject section;
    // Load searches an enclosing list for the "COMPONENTS" entry, so the saved list goes in as one
    // element of it.
    section.push_back(saved);
    back.Load(section, again.types);
    EXPECT_EQ(back.GetSaveRepresentation().StringGet(), saved.StringGet());
}

TEST_F(CompContainerTest, CopyLoadResolvesTypesInTheReceivingDatabaseAndDropsThePins)
{
    comps.Load(section({compText(3, "A", 2), compText(1, "B", 1)}), db.types);
    SCompDatabase there("{COMPONENT_TYPES {COMPONENT_TYPE {ID 1} {NAME X}} {COMPONENT_TYPE {ID 2} {NAME Y}}}");
    CCompContainer copies(there.nm, there.ids);
    CRecorder<CComp> onCopyAdd(log, "copy-add");
    copies.RegisterAddComp(&onCopyAdd);
    log.clear();
    // The source is walked in identifier order, 1 then 3, not in the order it was loaded.
    // Identifiers are kept, which moves the receiving generator to 4.
    copies.Load(comps, there.types);
    EXPECT_EQ(log, (Log{"copy-add:comp#1/B", "copy-add:comp#3/A"}));
    EXPECT_EQ(held(copies), held(comps));
    EXPECT_EQ((*copies.GetComp("A"))->GetCompType(), there.type(2));
    EXPECT_NE(*copies.GetComp("A"), *comps.GetComp("A"));
    EXPECT_EQ(there.ids.GetCompIdGenerator().GetNextID(false), 4u);
    EXPECT_EQ(copies.GetSaveRepresentation().StringGet(), comps.GetSaveRepresentation().StringGet());

    // Without type 2 there, the copy fails at A and keeps B.
    SCompDatabase partial("{COMPONENT_TYPES {COMPONENT_TYPE {ID 1} {NAME X}}}");
    CCompContainer some(partial.nm, partial.ids);
    EXPECT_EQ(errorOf([&] { some.Load(comps, partial.types); }),
              "Bad format: wrong COMPONENT_TYPE_ID defined for COMPONENT");
    EXPECT_EQ(held(some), (std::vector<std::string>{"1:B"}));
}

TEST_F(CompContainerTest, CopyLoadFromItselfKeepsItsComponents)
{
    comps.Load(section({compText(3, "A"), compText(1, "B")}), db.types);
    auto const before = *comps.GetComp("A");
    log.clear();
    // The source is emptied by the same call, so its components must be kept aside before the
    // clearing or nothing would be left to copy.
    comps.Load(comps, db.types);
    EXPECT_EQ(log, (Log{"delete:comp#1/B", "delete:comp#3/A", "add:comp#1/B", "add:comp#3/A"}));
    EXPECT_EQ(held(comps), (std::vector<std::string>{"1:B", "3:A"}));
    // The old component is still owned by "before", so its address cannot be reused and unequal
    // pointers prove a new object.
    EXPECT_NE(*comps.GetComp("A"), before);
}

TEST_F(CompContainerTest, AReloadWithAnotherReferenceDesignatorIsFollowedByTheLookups)
{
    comps.Load(section({compText(1, "U1"), compText(2, "U2")}), db.types);
    auto const u1 = *comps.GetComp("U1");
    // The component is reloaded directly, not through its container, so the index entry for "U1"
    // goes stale and "U9" has none.
    u1->Load(db.ids, db.types, tcl::CObject(compText(1, "U9")));
    // The stale entry does not name a component that no longer carries the text.
    EXPECT_EQ(byRefDes("U1"), 0u);
    EXPECT_EQ(byRefDes("U9"), 1u);
    EXPECT_EQ(comps.AddComp(db.type(1), cpp::CPoint(), 0, "", false, "U9", "", false, false), nullptr);
    auto const newU1 = comps.AddComp(db.type(1), cpp::CPoint(), 0, "", false, "U1", "", false, false);
    ASSERT_TRUE(newU1);
    EXPECT_EQ(byRefDes("U1"), newU1->GetID());
    // The removal must leave the entry for "U1" alone, as it now belongs to the newer component.
    comps.RemoveComp(1);
    EXPECT_EQ(byRefDes("U9"), 0u);
    EXPECT_EQ(byRefDes("U1"), newU1->GetID());

    // A failed reload that emptied the reference designator counts too.
    auto const u2 = *comps.GetComp("U2");
    // The list lacks "POSITION", so the load throws after it has cleared the old name. Component 2
    // then answers to the empty text.
    EXPECT_THROW(u2->Load(db.ids, db.types, tcl::CObject("COMPONENT {ID 2} {COMPONENT_TYPE_ID 1}")), std::exception);
    EXPECT_EQ(byRefDes("U2"), 0u);
    EXPECT_EQ(byRefDes(""), 2u);
}

TEST_F(CompContainerTest, UnregisteredObserversAreNotTold)
{
    comps.UnRegisterAddComp(&onAdd);
    comps.UnRegisterBeforeDeleteComp(&onDelete);
    comps.AddComp(make("U1"));
    comps.RemoveAllComps();
    EXPECT_TRUE(log.empty());
}

TEST_F(CompContainerTest, CopiedHandlesShareTheContainer)
{
    // The copy is a second handle: an addition through it is counted by the first and reaches the
    // observers registered there.
    CCompContainer other(comps);
    other.AddComp(make("U1"));
    EXPECT_EQ(comps.Size(), 1u);
    EXPECT_EQ(log, (Log{"add:comp#1/U1"}));
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
