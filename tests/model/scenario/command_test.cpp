// Scenario commands: construction, reader, writer and reset, over the six
// kinds where they share the behaviour.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "scenario_fixture.h"

using namespace vek::db;
using namespace vek::db::test;

namespace {

// Runs one test body for each command kind. Row supplies what differs between them: the keyword,
// the target's field name, sample values and accessors. The tests build a command through
// makeSample or from text, and then compare its fields, its written form and the state of the two
// generators.
template <class Row>
class CommandKinds : public ::testing::Test {
protected:
    using Cmd = typename Row::Cmd;

    // The sample's list with the given ID and index fields.
    static std::string Text(std::string const& idAndIndex)
    {
        // Uses the writer's field order and the target 7 that makeSample gives, so the result can
        // serve both as input and as the exact text expected from a sample.
        return std::string(Row::cKeyword) + " " + idAndIndex + " {" + Row::cTarget + " 7} " + Row::cSampleText;
    }
    CIDGenerator<CID<unsigned, Cmd>>& Generator() { return m.ids.template GetIdGenerator<Cmd>(); }

    SManagers m;
    // Stands for the index generator of one command set. IDs come from the managers instead, with
    // a generator for each kind.
    IndexGenerator index;
};
TYPED_TEST_SUITE(CommandKinds, AllKinds, SKindNames);

TYPED_TEST(CommandKinds, NewCommandDrawsItsKindsIdAndTheSetsIndexAndWritesEveryField)
{
    using Cmd = typename TypeParam::Cmd;
    // Marking 4 makes 5 the next ID, and marking 8 makes 9 the next index. Different numbers
    // reveal a command that draws from the wrong generator. The explicit this-> is needed because
    // the fixture is a dependent base class.
    this->Generator().MarkIDAsUsed(4);
    this->index.MarkIDAsUsed(8);
    Cmd const cmd = makeSample<TypeParam>(this->m, this->index);
    EXPECT_EQ(cmd.GetID(), 5u);
    EXPECT_EQ(cmd.GetScenarioCmdIndex(), 9u);
    EXPECT_EQ(TypeParam::Target(cmd), 7u);
    EXPECT_EQ(cmd.GetSaveRepresentation().StringGet(), this->Text("{ID 5} {SCENARIO_CMD_INDEX 9}"));
    EXPECT_EQ(this->index.GetNextID(false), 10u);
    // The target is an identifier only: its own generator does not move.
    EXPECT_EQ(this->m.ids.GetCompIdGenerator().GetNextID(false), 1u);
    EXPECT_EQ(this->m.ids.GetCompTypeIdGenerator().GetNextID(false), 1u);
}

TYPED_TEST(CommandKinds, WrittenAndReadBackGivesTheSameCommandAndText)
{
    using Cmd = typename TypeParam::Cmd;
    Cmd const original = makeSample<TypeParam>(this->m, this->index);
    tcl::CObject const saved = original.GetSaveRepresentation();
    // The list is rebuilt from its string, so the reader has to parse the text as it would from a
    // file and cannot reuse the structure the writer built.
    Cmd const read(this->m.nm, this->m.ids, this->index, tcl::CObject(saved.StringGet()));
    EXPECT_EQ(read.GetID(), original.GetID());
    EXPECT_EQ(read.GetScenarioCmdIndex(), original.GetScenarioCmdIndex());
    EXPECT_EQ(TypeParam::Target(read), TypeParam::Target(original));
    EXPECT_EQ(TypeParam::Values(read), TypeParam::Values(original));
    EXPECT_EQ(read.GetSaveRepresentation().StringGet(), saved.StringGet());
    // Equality holds between two commands that were constructed separately, not just between
    // copies of one handle.
    EXPECT_TRUE(read == original);
}

TYPED_TEST(CommandKinds, ReadIdIsMarkedInItsKindsGenerator)
{
    using Cmd = typename TypeParam::Cmd;
    // With 19 marked, the next ID would be 20. Reading 57 moves the generator past it, so the next
    // sample gets 58.
    this->Generator().MarkIDAsUsed(19);
    Cmd const read(this->m.nm, this->m.ids, this->index, list(this->Text("{ID 57} {SCENARIO_CMD_INDEX 3}").c_str()));
    EXPECT_EQ(read.GetID(), 57u);
    EXPECT_EQ(makeSample<TypeParam>(this->m, this->index).GetID(), 58u);
}

// Columns: index generator before, list's index field, index read, generator after.
struct SIndexCase {
    unsigned before;
    char const* field;
    unsigned index;
    unsigned after;
};
// An index that is read moves the generator forward when needed and never back: 9 moves 4 to 10
// but leaves 12 alone. Without the field the command draws 4 and the generator goes on to 5.
TYPED_TEST(CommandKinds, IndexIsReadAndMarkedOrDrawnWhenAbsent)
{
    using Cmd = typename TypeParam::Cmd;
    SIndexCase const cases[] = {
        {4, "{SCENARIO_CMD_INDEX 9}", 9, 10},
        {12, "{SCENARIO_CMD_INDEX 9}", 9, 12},
        {4, "", 4, 5},
    };
    for (SIndexCase const& c : cases) {
        IndexGenerator index(c.before);
        Cmd const read(this->m.nm, this->m.ids, index, list(this->Text(std::string("{ID 1} ") + c.field).c_str()));
        EXPECT_EQ(read.GetScenarioCmdIndex(), c.index) << c.before << " " << c.field;
        EXPECT_EQ(index.GetNextID(false), c.after) << c.before << " " << c.field;
    }
}

// Fields are read in the order ID, index, target, values. A failure does not give back what was
// marked or drawn before it, so a failed read can leave gaps in the numbering.
TYPED_TEST(CommandKinds, MissingRequiredKeywordRaisesAndKeepsMarksAndDrawnIndex)
{
    using Cmd = typename TypeParam::Cmd;
    // No target: the ID was read and marked, the index drawn.
    std::string const text = std::string(TypeParam::cKeyword) + " {ID 30} " + TypeParam::cSampleText;
    EXPECT_THROW(Cmd(this->m.nm, this->m.ids, this->index, list(text.c_str())), tcl::CMissingKeyError);
    EXPECT_EQ(this->Generator().GetNextID(false), 31u);
    EXPECT_EQ(this->index.GetNextID(false), 2u);
    // No ID: nothing is read.
    std::string const noId = std::string(TypeParam::cKeyword) + " {SCENARIO_CMD_INDEX 40}";
    // The ID is read first, so its absence stops the reader before it marks index 40.
    EXPECT_THROW(Cmd(this->m.nm, this->m.ids, this->index, list(noId.c_str())), std::runtime_error);
    EXPECT_EQ(this->index.GetNextID(false), 2u);
}

TYPED_TEST(CommandKinds, LoadThroughOneHandleShowsInItsCopies)
{
    using Cmd = typename TypeParam::Cmd;
    Cmd cmd = makeSample<TypeParam>(this->m, this->index);
    // A command is a handle to shared data. Loading through one copy changes what the others show,
    // even a const one.
    Cmd const copy = cmd;
    std::string const text = std::string(TypeParam::cKeyword) + " {ID 9} {SCENARIO_CMD_INDEX 6} {" + TypeParam::cTarget +
                             " 3} " + TypeParam::cSampleText;
    cmd.Load(this->m.ids, this->index, list(text.c_str()));
    EXPECT_EQ(copy.GetID(), 9u);
    EXPECT_EQ(copy.GetScenarioCmdIndex(), 6u);
    EXPECT_EQ(TypeParam::Target(copy), 3u);
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), text);
    // The sample drew ID 1. The load marks 9, so the next is 10.
    EXPECT_EQ(this->Generator().GetNextID(false), 10u);
}

// A failed Load keeps the fields read before the failure and the reset of the others.
TEST(CommandLoad, FailureKeepsFieldsReadAndResetsTheRestButThePlaceFlag)
{
    SManagers m;
    IndexGenerator index;
    // The flag starts as true so that a reset to false would show. It stays true after the failed
    // load, unlike the mirror flag below.
    CPlaceCmd place(m.nm, m.ids, index, 5, true);
    EXPECT_THROW(place.Load(m.ids, index, list("PLACE_COMMAND {ID 3} {COMPONENT_ID 8}")), tcl::CMissingKeyError);
    EXPECT_EQ(place.GetID(), 3u);
    EXPECT_EQ(place.GetCompID(), 8u);
    EXPECT_TRUE(place.IsPlace());

    CMirrorCmd mirror(m.nm, m.ids, index, 5, true);
    EXPECT_THROW(mirror.Load(m.ids, index, list("MIRROR_COMMAND {ID 3} {COMPONENT_ID 8}")), tcl::CMissingKeyError);
    EXPECT_EQ(mirror.GetCompID(), 8u);
    EXPECT_FALSE(mirror.GetMirror());

    // Failing on the target: the target is reset, the values too.
    CMoveCmd move(m.nm, m.ids, index, 5, cpp::CPoint(1, 2));
    // The ID comes before the target and is kept. The position in the list is never reached
    // because the target is missing, so the old (1, 2) becomes (0, 0) and not (9, 9).
    EXPECT_THROW(move.Load(m.ids, index, list("MOVE_COMMAND {ID 4} {NEW_POSITION 9 9}")), tcl::CMissingKeyError);
    EXPECT_EQ(move.GetID(), 4u);
    EXPECT_EQ(move.GetCompID(), 0u);
    EXPECT_EQ(move.GetNewPosition(), cpp::CPoint(0, 0));

    CRotateCmd rotate(m.nm, m.ids, index, 5, 90);
    EXPECT_THROW(rotate.Load(m.ids, index, list("ROTATE_COMMAND {ID 4} {COMPONENT_ID 1}")), tcl::CMissingKeyError);
    EXPECT_EQ(rotate.GetAngle(), 0);

    CAssignCmd assign(m.nm, m.ids, index, 5, "P", "S");
    // The pin is read before the signal name is found missing. The new "Q" therefore stays, while
    // the old "S" has been cleared.
    EXPECT_THROW(assign.Load(m.ids, index, list("ASSIGN_COMMAND {ID 4} {COMPONENT_TYPE_ID 1} {PIN_NUMBER Q}")),
                 tcl::CMissingKeyError);
    EXPECT_EQ(assign.GetPinNumber(), "Q");
    EXPECT_EQ(assign.GetSignalName(), "");

    CSwapAssignmentCmd swap(m.nm, m.ids, index, 5, "P", "S");
    // Neither pin is in the list. Both are cleared before the first is looked up, so no old value
    // survives the failure.
    EXPECT_THROW(swap.Load(m.ids, index, list("SWAP_ASSIGNMENT_COMMAND {ID 4} {COMPONENT_TYPE_ID 1}")),
                 tcl::CMissingKeyError);
    EXPECT_EQ(swap.GetPinNumber1(), "");
    EXPECT_EQ(swap.GetPinNumber2(), "");
}

// Columns: flag text as read, flag read, flag as written.
struct SFlagCase {
    char const* text;
    bool value;
    char const* written;
};
// The text is read as a number and compared with 1, so "01" is true while "2" and "true" are not.
// The original spelling is lost when writing: "01" comes back as "1".
TEST(CommandValues, FlagsAreTrueOnlyForOneAndWriteAsOneOrZero)
{
    SManagers m;
    IndexGenerator index;
    SFlagCase const cases[] = {{"1", true, "1"}, {"0", false, "0"}, {"2", false, "0"},
                               {"-1", false, "0"}, {"true", false, "0"}, {"01", true, "1"}};
    for (SFlagCase const& c : cases) {
        CMirrorCmd const mirror(m.nm, m.ids, index,
                                list((std::string("MIRROR_COMMAND {ID 1} {COMPONENT_ID 2} {MIRROR ") + c.text + "}").c_str()));
        EXPECT_EQ(mirror.GetMirror(), c.value) << c.text;
        // The lists have no index, so each command draws one. The mirror and place commands of a
        // row share the generator, which gives the mirrors 1, 3, 5 and so on; the expected text
        // therefore asks the command for its index.
        EXPECT_EQ(mirror.GetSaveRepresentation().StringGet(),
                  "MIRROR_COMMAND {ID 1} {SCENARIO_CMD_INDEX " + std::to_string(static_cast<unsigned>(mirror.GetScenarioCmdIndex())) +
                      "} {COMPONENT_ID 2} {MIRROR " + c.written + "}");
        CPlaceCmd const place(m.nm, m.ids, index,
                              list((std::string("PLACE_COMMAND {ID 1} {COMPONENT_ID 2} {IS_PLACE ") + c.text + "}").c_str()));
        EXPECT_EQ(place.IsPlace(), c.value) << c.text;
    }
}

// Angles are not brought into a range: 450 stays 450 and -90 stays negative. Text without leading
// digits reads as 0 and "12x" as 12, with no error raised.
TEST(CommandValues, AnglesAndNumbersAreStoredUnchanged)
{
    SManagers m;
    IndexGenerator index;
    // Columns: angle text, angle read.
    std::pair<char const*, int> const cases[] = {{"-90", -90}, {"450", 450}, {"abc", 0}, {"12x", 12}};
    for (auto const& c : cases) {
        CRotateCmd const rotate(m.nm, m.ids, index,
                                list((std::string("ROTATE_COMMAND {ID 1} {COMPONENT_ID 2} {ANGLE ") + c.first + "}").c_str()));
        EXPECT_EQ(rotate.GetAngle(), c.second) << c.first;
    }
    // An ID that is not a number also reads as 0 and raises nothing. Negative coordinates are
    // accepted.
    CMoveCmd const move(m.nm, m.ids, index, list("MOVE_COMMAND {ID x} {COMPONENT_ID 2} {NEW_POSITION 100 -200}"));
    EXPECT_EQ(move.GetID(), 0u);
    EXPECT_EQ(move.GetNewPosition(), cpp::CPoint(100, -200));
}

TEST(CommandValues, TextsAreStoredExactlyAsRead)
{
    SManagers m;
    IndexGenerator index;
    // The inner braces keep the blanks around A1 as part of the value, and the writer puts them
    // back. A signal name that is present but empty is valid, while a missing one raises.
    CAssignCmd const assign(m.nm, m.ids, index,
                            list("ASSIGN_COMMAND {ID 1} {COMPONENT_TYPE_ID 2} {PIN_NUMBER { A1 }} {SIGNAL_NAME {}}"));
    EXPECT_EQ(assign.GetPinNumber(), " A1 ");
    EXPECT_EQ(assign.GetSignalName(), "");
    EXPECT_EQ(assign.GetSaveRepresentation().StringGet(),
              "ASSIGN_COMMAND {ID 1} {SCENARIO_CMD_INDEX 1} {COMPONENT_TYPE_ID 2} {PIN_NUMBER { A1 }} {SIGNAL_NAME {}}");
}

// Columns: position field, error text ("" when it reads).
struct SPositionCase {
    tcl::CObject field;
    char const* error;
};
TEST(CommandValues, PositionMustBeAListOfTwoCoordinates)
{
    SManagers m;
    IndexGenerator index;
    SPositionCase const cases[] = {
        {list("NEW_POSITION 100"), "Bad format: NEW_POSITION doesn't have two elements for MOVE_CMD"},
        {list("NEW_POSITION 1 2 3"), "Bad format: NEW_POSITION doesn't have two elements for MOVE_CMD"},
        {list("NEW_POSITION {1 2"), "Bad format: NEW_POSITION isn't a list for MOVE_CMD"},
        {list("NEW_POSITION 1 2"), ""},
    };
    for (SPositionCase const& c : cases) {
        // The command is assembled element by element, so the field with the unbalanced brace
        // stays one element. Pasted into a text, it would break the whole command's list before
        // the position was looked at.
        tcl::CObject cmd = tcl::CList("MOVE_COMMAND");
        cmd.push_back(tcl::CList("ID", 6));
        cmd.push_back(tcl::CList("COMPONENT_ID", 2));
        cmd.push_back(c.field);
        // Starting at (7, 8) makes the reset visible: a rejected position leaves (0, 0), neither
        // the old value nor part of the new one.
        CMoveCmd move(m.nm, m.ids, index, 5, cpp::CPoint(7, 8));
        // Stays empty when nothing is thrown, which matches the "" of the row that reads.
        std::string error;
        try {
            move.Load(m.ids, index, cmd);
        } catch (std::runtime_error const& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.field.StringGet();
        // The fields before the position are read either way.
        EXPECT_EQ(move.GetID(), 6u);
        EXPECT_EQ(move.GetCompID(), 2u);
        // The first character of the expected error tells the two outcomes apart, since it is the
        // terminating zero when no error is expected.
        EXPECT_EQ(move.GetNewPosition(), *c.error ? cpp::CPoint(0, 0) : cpp::CPoint(1, 2)) << c.field.StringGet();
    }
}

}  // namespace
