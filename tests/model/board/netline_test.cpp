/*
 * Exercises net lines singly and in their container: saved text, identifiers, notification and
 * copying. The entity tests compare a line's saved or described form with literal strings, while
 * the container tests mostly load a NET list and then check order, flag and the generator's next
 * identifier. Tests in both groups draw on the fixture's notify manager, identifier manager and
 * log, so an expected identifier depends on the lines that test has already created or read.
 * Recorders append to the log, so a later check in a test also sees the earlier entries.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tcl/object.h>
#include <vek/db/netline.h>
#include <vek/db/netlinecontainer.h>

#include "netline_fixture.h"

namespace vek {
namespace db {
namespace test {
namespace {

using NetLineEntityTest = NetLineTest;

TEST_F(NetLineEntityTest, EveryFieldRoundTripsThroughText)
{
    // The space and the braces force Tcl quoting. "J 3" is written as {J 3}, and "{2}" gains a
    // second pair of braces; with only one pair, reading would strip it and yield 2.
    CNetLine const line(nm, ids, "U1", "A7", "J 3", "{2}");
    std::string const saved = line.GetSaveRepresentation().StringGet();
    EXPECT_EQ(saved,
              "NETLINE {ID 1} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A7} {SECOND_COMP_NAME {J 3}} "
              "{SECOND_PIN_NAME {{2}}}");

    // A manager of its own shows that identifier 1 comes from the text and not from the generator
    // that numbered the first line.
    CIDManager other;
    CNetLine const back(nm, other, tcl::CObject(saved));
    EXPECT_EQ(back.GetID(), 1u);
    EXPECT_EQ(back.GetFirstComponentName(), "U1");
    EXPECT_EQ(back.GetFirstPinNumber(), "A7");
    EXPECT_EQ(back.GetSecondComponentName(), "J 3");
    EXPECT_EQ(back.GetSecondPinNumber(), "{2}");
    EXPECT_EQ(back.GetSaveRepresentation().StringGet(), saved);
    // Reading identifier 1 moves this generator past it, so a line created here later cannot
    // receive the same number.
    EXPECT_EQ(other.GetNetLineIdGenerator().GetNextID(false), 2u);
}

TEST_F(NetLineEntityTest, EmptyTextsAreWrittenSoThatTheLineReadsBack)
{
    // An empty text still gets its pair, written as {}. Leaving the pair out would make the saved
    // line unreadable, because a missing key is an error.
    CNetLine const line(nm, ids, "", "A7", "J3", "");
    std::string const saved = line.GetSaveRepresentation().StringGet();
    EXPECT_EQ(saved,
              "NETLINE {ID 1} {FIRST_COMP_NAME {}} {FIRST_PIN_NAME A7} {SECOND_COMP_NAME J3} {SECOND_PIN_NAME {}}");
    // The manager has already handed out 1, yet the line read keeps that number instead of drawing
    // a new one. The identical saved text at the end depends on this.
    CNetLine const back(nm, ids, tcl::CObject(saved));
    EXPECT_EQ(back.GetFirstComponentName(), "");
    EXPECT_EQ(back.GetSecondPinNumber(), "");
    EXPECT_EQ(back.GetSaveRepresentation().StringGet(), saved);
}

TEST_F(NetLineEntityTest, EveryPairIsRequired)
{
    // the key left out of an otherwise complete list
    std::vector<std::string> const keys = {"ID", "FIRST_COMP_NAME", "FIRST_PIN_NAME", "SECOND_COMP_NAME",
                                           "SECOND_PIN_NAME"};
    for (std::string const& missing : keys) {
        tcl::CObject list = tcl::CList("NETLINE");
        // Only one key is absent in each round, so the message must name exactly that key,
        // whatever order the reader looks them up in. ID gets a number, while the other values are
        // plain text.
        for (std::string const& key : keys)
            if (key != missing)
                list.push_back(tcl::CObject(tcl::CList(key, key == "ID" ? "8" : "x")));
        EXPECT_EQ(errorOf([&] { CNetLine(nm, ids, list); }), "Bad format: " + missing + " missing in NETLINE")
            << missing;
        // The comparison above covers only the message text; this second construction pins the
        // exception type that callers can catch.
        EXPECT_THROW(CNetLine(nm, ids, list), tcl::CMissingKeyError);
    }
}

TEST_F(NetLineEntityTest, LoadRewritesEveryFieldAndAFailureKeepsWhatWasReadBeforeIt)
{
    CNetLine line(nm, ids, "U1", "A7", "J3", "2");
    CRecorder<CNetLine> onChange{log, "line"};
    line.RegisterBeforeChange(&onChange);

    CIDManager other;
    // The pairs are shuffled on purpose: fields are found by key, not by position. Identifier 30
    // is reported to the manager passed to Load, which moves on to 31, while the manager the line
    // was created with stays at 2.
    line.Load(other, tcl::CObject("NETLINE {SECOND_PIN_NAME 9} {ID 30} {FIRST_COMP_NAME U5} {FIRST_PIN_NAME B1} "
                                  "{SECOND_COMP_NAME R2}"));
    EXPECT_EQ(describe(line), "line#30/U5.B1-R2.9");
    EXPECT_EQ(other.GetNetLineIdGenerator().GetNextID(false), 31u);
    EXPECT_EQ(ids.GetNetLineIdGenerator().GetNextID(false), 2u);

    // SECOND_PIN_NAME is present here, but the reader asks for FIRST_PIN_NAME earlier and stops
    // there. The 4 is therefore never stored, and the second pin ends up empty rather than keeping
    // its former 9.
    EXPECT_EQ(errorOf([&] { line.Load(ids, tcl::CObject("NETLINE {ID 6} {FIRST_COMP_NAME C1} {SECOND_PIN_NAME 4}")); }),
              "Bad format: FIRST_PIN_NAME missing in NETLINE");
    // Read before the failure: ID and first component; the rest was emptied.
    EXPECT_EQ(describe(line), "line#6/C1.-.");
    // Neither the complete load nor the failed one calls the observer, although both changed the
    // line.
    EXPECT_TRUE(log.empty());
}

TEST_F(NetLineEntityTest, CopyIntoAnotherDatabaseKeepsTheIdentifierAndNoObservers)
{
    // The last argument is the start value of the net line generator, so the line created next
    // gets identifier 40.
    CIDManager source(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 40);
    CNetLine line(nm, source, "U1", "A7", "J3", "2");
    CRecorder<CNetLine> onChange{log, "line"};
    line.RegisterBeforeChange(&onChange);

    CNotifyManager otherNm;
    CIDManager low;
    CNetLine copy(otherNm, low, line);
    EXPECT_EQ(copy.GetSaveRepresentation().StringGet(), line.GetSaveRepresentation().StringGet());
    // The copy brings identifier 40 into a manager that had not reached it, so the generator is
    // raised to 41.
    EXPECT_EQ(low.GetNetLineIdGenerator().GetNextID(false), 41u);
    EXPECT_TRUE(copy == line);
    // Writing to the copy must neither change the original's text nor reach the observer
    // registered on the original.
    copy.SetFirstPinNumber("B9");
    EXPECT_EQ(line.GetFirstPinNumber(), "A7");
    EXPECT_TRUE(log.empty());

    // This generator is already beyond 40. Taking over the identifier must not pull it back, so it
    // still answers 100.
    CIDManager high(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100);
    CNetLine const again(otherNm, high, line);
    EXPECT_EQ(again.GetID(), 40u);
    EXPECT_EQ(high.GetNetLineIdGenerator().GetNextID(false), 100u);
}

TEST_F(NetLineEntityTest, SettersTellTheObserversBeforeTheyWriteEvenWithoutChange)
{
    CNetLine line(nm, ids, "U1", "A7", "J3", "2");
    CRecorder<CNetLine> onChange{log, "line"};
    line.RegisterBeforeChange(&onChange);
    // The second registration of the same observer has no extra effect: the five writes below give
    // five log entries, not ten.
    line.RegisterBeforeChange(&onChange);

    line.SetFirstComponentName("U2");
    line.SetFirstPinNumber("B1");
    line.SetSecondComponentName("J4");
    line.SetSecondPinNumber("3");
    // Writing the value already held is announced too. The fifth entry therefore shows pin 3, left
    // by the fourth write.
    line.SetSecondPinNumber("3");
    // Each observer sees the line as it was before the write.
    EXPECT_EQ(log, (Log{"line:line#1/U1.A7-J3.2", "line:line#1/U2.A7-J3.2", "line:line#1/U2.B1-J3.2",
                        "line:line#1/U2.B1-J4.2", "line:line#1/U2.B1-J4.3"}));

    // A copy of the handle is the same line; a value taken from the line itself survives the write.
    CNetLine alias = line;
    // The argument comes from the very line being written. The observer was registered through the
    // other handle and still hears this write, which makes the sixth entry.
    alias.SetFirstComponentName(line.GetSecondComponentName());
    EXPECT_EQ(line.GetFirstComponentName(), "J4");
    line.UnRegisterBeforeChange(&onChange);
    line.SetFirstPinNumber("C1");
    // One removal is enough despite the double registration: the write of C1 adds nothing to the
    // six entries.
    EXPECT_EQ(log.size(), 6u);
}

// ---- The container -----------------------------------------------------------

TEST_F(NetLineTest, SavedFormReadsBackIdenticalInIdentifierOrder)
{
    std::string const saved =
        "NETLINES {CUSTOM 1} "
        "{NETLINE {ID 3} {FIRST_COMP_NAME R1} {FIRST_PIN_NAME 1} {SECOND_COMP_NAME R2} {SECOND_PIN_NAME 2}} "
        "{NETLINE {ID 12} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A7} {SECOND_COMP_NAME J3} {SECOND_PIN_NAME 2}}";
    // Written in the other order, inside a net's list among other pairs.
    CNetLineContainer const lines = read(
        "NET {ID 4} {PINS} {NETLINES {CUSTOM 1} "
        "{NETLINE {ID 12} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A7} {SECOND_COMP_NAME J3} {SECOND_PIN_NAME 2}} "
        "{NETLINE {ID 3} {FIRST_COMP_NAME R1} {FIRST_PIN_NAME 1} {SECOND_COMP_NAME R2} {SECOND_PIN_NAME 2}}}");
    // The list gives 12 before 3, but the container iterates by identifier, even with the custom
    // flag set.
    EXPECT_EQ(idsOf(lines), (std::vector<unsigned>{3, 12}));
    EXPECT_TRUE(lines.IsCustomOrder());
    EXPECT_EQ(text(lines), saved);
    // The generator follows the highest identifier read, not the last one: 12 is read first and 3
    // after it, and the next is 13.
    EXPECT_EQ(ids.GetNetLineIdGenerator().GetNextID(false), 13u);

    // What a net writes is one element of its list.
    tcl::CObject net = tcl::CList("NET");
    // The saved form is appended as a single nested element. Spliced in piece by piece, its lines
    // would become pairs of the net, and the reader would find no NETLINES list.
    net.push_back(lines.GetSaveRepresentation());
    CNetLineContainer const again = read(net.StringGet());
    EXPECT_EQ(text(again), saved);

    CNetLineContainer fresh(netId, nm, ids);
    // A flag of 0 is written out as well, as long as there is at least one line to save.
    fresh.Load(ids, tcl::CObject("NET {NETLINES {CUSTOM 0} {NETLINE {ID 12} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A7} "
                                 "{SECOND_COMP_NAME J3} {SECOND_PIN_NAME 2}}}"));
    EXPECT_EQ(text(fresh),
              "NETLINES {CUSTOM 0} {NETLINE {ID 12} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME A7} {SECOND_COMP_NAME J3} "
              "{SECOND_PIN_NAME 2}}");
}

TEST_F(NetLineTest, AnEmptyContainerSavesNothingAndItsFlagSurvivesReadingThat)
{
    CNetLineContainer lines(netId, nm, ids);
    EXPECT_FALSE(lines.IsCustomOrder());
    EXPECT_TRUE(lines.GetSaveRepresentation().empty());
    // The flag alone is not worth saving, so a container without lines loses it across a save and
    // a read into a new container.
    lines.SetCustomOrder(true);
    EXPECT_TRUE(lines.GetSaveRepresentation().empty());

    // Without "NETLINES" the container empties and keeps its flag.
    lines.AddNetLine("U1", "1", "U2", "2");
    lines.Load(ids, tcl::CObject("NET {ID 4} {PINS}"));
    EXPECT_EQ(lines.GetNetLineCount(), 0u);
    EXPECT_TRUE(lines.IsCustomOrder());
    // An empty list counts as one without NETLINES, so the flag set above stays.
    lines.Load(ids, tcl::CObject(""));
    EXPECT_TRUE(lines.IsCustomOrder());
    EXPECT_FALSE(read("NET {ID 4}").IsCustomOrder());
}

TEST_F(NetLineTest, TheFlagIsSetOnlyByTheNumberOne)
{
    // "NETLINES" list after the keyword, flag read
    struct Case {
        char const* list;
        bool custom;
    };
    // The value is compared as a number, which is why 01 counts as 1, while 2, -1, true and the
    // empty text all clear the flag. The row with no CUSTOM pair clears it too, unlike a NET list
    // that lacks NETLINES altogether.
    std::vector<Case> const cases = {
        {"{CUSTOM 1}", true},  {"{CUSTOM 0}", false}, {"{CUSTOM 2}", false}, {"{CUSTOM true}", false},
        {"{CUSTOM 01}", true}, {"{CUSTOM {}}", false}, {"", false},          {"{CUSTOM -1}", false},
    };
    for (Case const& c : cases) {
        CNetLineContainer lines(netId, nm, ids);
        // Starting from the opposite value makes a load that leaves the flag untouched fail in
        // every row.
        lines.SetCustomOrder(!c.custom);
        lines.Load(ids, tcl::CObject(std::string("NET {NETLINES ") + c.list + "}"));
        EXPECT_EQ(lines.IsCustomOrder(), c.custom) << c.list;
        // A flag without lines is not written.
        EXPECT_EQ(lines.GetNetLineCount(), 0u) << c.list;
        EXPECT_TRUE(lines.GetSaveRepresentation().empty()) << c.list;
    }
}

TEST_F(NetLineTest, ARepeatedIdentifierKeepsTheFirstLine)
{
    CNetLineContainer lines = read(
        "NET {NETLINES "
        "{NETLINE {ID 4} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME 1} {SECOND_COMP_NAME U2} {SECOND_PIN_NAME 2}} "
        "{NETLINE {ID 4} {FIRST_COMP_NAME U9} {FIRST_PIN_NAME 9} {SECOND_COMP_NAME U8} {SECOND_PIN_NAME 8}} "
        "{NETLINE {ID 2} {FIRST_COMP_NAME U3} {FIRST_PIN_NAME 3} {SECOND_COMP_NAME U4} {SECOND_PIN_NAME 4}}}");
    EXPECT_EQ(idsOf(lines), (std::vector<unsigned>{2, 4}));
    EXPECT_EQ(describe(**lines.GetNetLine(4)), "line#4/U1.1-U2.2");
    // The highest identifier read is 4, so the next is 5; the duplicate does not advance it
    // further.
    EXPECT_EQ(ids.GetNetLineIdGenerator().GetNextID(false), 5u);
    // The line kept forwards its changes.
    CRecorder<CNetLineContainer> onLines{log, "lines"};
    lines.RegisterBeforeChange(&onLines);
    (*lines.GetNetLine(4))->SetFirstPinNumber("5");
    // The entry shows the container at the moment of the change: net 4, identifier order, two
    // lines.
    EXPECT_EQ(log, (Log{"lines:lines@net4/id/2"}));
}

TEST_F(NetLineTest, AFailingLineStopsTheLoadAndLeavesWhatWasReadBeforeIt)
{
    CNetLineContainer lines(netId, nm, ids);
    // This line must be gone after the failed load, which shows that the container is emptied
    // before the first line is read.
    lines.AddNetLine("OLD", "1", "OLD", "2");
    EXPECT_EQ(errorOf([&] {
                  lines.Load(ids, tcl::CObject("NET {NETLINES {CUSTOM 1} "
                                               "{NETLINE {ID 2} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME 1} "
                                               "{SECOND_COMP_NAME U2} {SECOND_PIN_NAME 2}} "
                                               "{NETLINE {ID 9} {FIRST_COMP_NAME X}} "
                                               "{NETLINE {ID 5} {FIRST_COMP_NAME U5} {FIRST_PIN_NAME 5} "
                                               "{SECOND_COMP_NAME U6} {SECOND_PIN_NAME 6}}}"));
              }),
              "Bad format: FIRST_PIN_NAME missing in NETLINE");
    EXPECT_EQ(idsOf(lines), (std::vector<unsigned>{2}));
    EXPECT_TRUE(lines.IsCustomOrder());
    // The identifier of the failing line was read, and stays used.
    EXPECT_EQ(ids.GetNetLineIdGenerator().GetNextID(false), 10u);

    // A line without ID fails with the same exception type, even as the only line of the list.
    EXPECT_THROW(read("NET {NETLINES {NETLINE {FIRST_COMP_NAME U1}}}"), tcl::CMissingKeyError);
}

TEST_F(NetLineTest, AddingRemovingAndClearingTellNobody)
{
    CNetLineContainer lines(netId, nm, ids);
    CRecorder<CNetLineContainer> onLines{log, "lines"};
    lines.RegisterBeforeChange(&onLines);

    auto const first = lines.AddNetLine("U1", "A7", "J3", "2");
    auto const second = lines.AddNetLine("U1", "A8", "J3", "3");
    EXPECT_EQ(describe(*first), "line#1/U1.A7-J3.2");
    EXPECT_EQ(second->GetID(), 2u);
    EXPECT_EQ(lines.GetNetLineCount(), 2u);
    EXPECT_TRUE(log.empty());

    lines.RemoveNetLine(first->GetID());
    // Removing an identifier that is not present is silently ignored.
    lines.RemoveNetLine(77);
    EXPECT_EQ(idsOf(lines), (std::vector<unsigned>{2}));
    EXPECT_TRUE(log.empty());
    // A removed line no longer speaks for the container.
    first->SetFirstPinNumber("B1");
    EXPECT_TRUE(log.empty());

    // Clear drops the lines but not the forwarder on them.
    lines.Clear();
    EXPECT_EQ(lines.GetNetLineCount(), 0u);
    EXPECT_TRUE(log.empty());
    // The caller's shared pointer keeps this line alive after Clear. Unlike the line removed
    // singly, it still reports to the container's observers, and the entry shows a count of 0.
    second->SetFirstPinNumber("B2");
    EXPECT_EQ(log, (Log{"lines:lines@net4/id/0"}));

    // Identifiers keep rising after removals.
    EXPECT_EQ(lines.AddNetLine("U1", "1", "U2", "2")->GetID(), 3u);
}

TEST_F(NetLineTest, LookupsByIdentifier)
{
    CNetLineContainer lines(netId, nm, ids);
    auto const a = lines.AddNetLine("U1", "1", "U2", "2");
    auto const b = lines.AddNetLine("U3", "3", "U4", "4");
    CNetLineContainer const& view = lines;

    EXPECT_EQ(*lines.GetNetLine(b->GetID()), b);
    EXPECT_EQ(*view.GetNetLine(a->GetID()), a);
    // An unknown identifier yields the end iterator, so a caller must compare before
    // dereferencing. The const lookup below does the same for 0.
    EXPECT_TRUE(lines.GetNetLine(9) == lines.NetLineEnd());
    EXPECT_TRUE(view.GetNetLine(0) == view.NetLineEnd());
    // A mutable iterator converts to a const one.
    CNetLineContainer::const_iterator it = lines.NetLineBegin();
    EXPECT_EQ(*it, a);
    EXPECT_EQ(*++it, b);
    EXPECT_TRUE(++it == view.NetLineEnd());
}

TEST_F(NetLineTest, LoadFromAnotherContainerCopiesTheLinesAndTheFlagSilently)
{
    CNetLineContainer source = read(
        "NET {NETLINES {CUSTOM 1} "
        "{NETLINE {ID 7} {FIRST_COMP_NAME U1} {FIRST_PIN_NAME 1} {SECOND_COMP_NAME U2} {SECOND_PIN_NAME 2}} "
        "{NETLINE {ID 3} {FIRST_COMP_NAME U3} {FIRST_PIN_NAME 3} {SECOND_COMP_NAME U4} {SECOND_PIN_NAME 4}}}");
    CNotifyManager otherNm;
    CIDManager otherIds;
    // The net number equals the fixture's, so only the recorder names, source and copy, tell the
    // log entries apart.
    CID<unsigned, CNet> const otherNet{4};
    CNetLineContainer copy(otherNet, otherNm, otherIds);
    copy.AddNetLine("OLD", "1", "OLD", "2");
    CRecorder<CNetLineContainer> onSource{log, "source"};
    CRecorder<CNetLineContainer> onCopy{log, "copy"};
    source.RegisterBeforeChange(&onSource);
    copy.RegisterBeforeChange(&onCopy);

    copy.Load(otherIds, source);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(text(copy), text(source));
    // The old line had used 1 here; taking over 3 and 7 raises the next identifier to 8.
    EXPECT_EQ(otherIds.GetNetLineIdGenerator().GetNextID(false), 8u);

    // The copies are lines of their own and forward to their own container.
    (*copy.GetNetLine(3))->SetSecondPinNumber("44");
    EXPECT_EQ((*source.GetNetLine(3))->GetSecondPinNumber(), "4");
    // Only the copy's observer is called, and "custom" in the entry confirms that the flag came
    // along with the lines.
    EXPECT_EQ(log, (Log{"copy:lines@net4/custom/2"}));

    // An empty source empties the copy and passes its flag.
    CNetLineContainer empty(netId, nm, ids);
    // Here the flag is overwritten even though the source has no lines, whereas loading a list
    // without NETLINES keeps it.
    copy.Load(otherIds, empty);
    EXPECT_EQ(copy.GetNetLineCount(), 0u);
    EXPECT_FALSE(copy.IsCustomOrder());

    // Loading a container from itself keeps its content.
    std::string const before = text(source);
    // Emptying the target before reading the source would destroy the content here, so the
    // self-load has to come out unchanged.
    source.Load(ids, source);
    EXPECT_EQ(text(source), before);
}

TEST_F(NetLineTest, TheParentIdentifierIsReadWhenAskedAndMakesEquality)
{
    // The container refers to this variable instead of storing its value, so the later assignment
    // of 17 shows through. The variable must therefore outlive the container.
    CID<unsigned, CNet> parent{0};
    CNetLineContainer lines(parent, nm, ids);
    // A net's reader sets its identifier after its containers exist.
    parent = 17;
    EXPECT_EQ(lines.GetParentNetID(), 17u);

    CID<unsigned, CNet> const sameNet{17};
    CID<unsigned, CNet> const otherNet{18};
    CNetLineContainer const twin(sameNet, nm, ids);
    CNetLineContainer const stranger(otherNet, nm, ids);
    // The added line makes the contents differ from the twin's. They still compare equal, because
    // only the parent identifier counts.
    lines.AddNetLine("U1", "1", "U2", "2");
    EXPECT_TRUE(lines == twin);
    EXPECT_FALSE(lines == stranger);

    // Copies of the handle share the container.
    CNetLineContainer alias = lines;
    alias.SetCustomOrder(true);
    EXPECT_TRUE(lines.IsCustomOrder());
    EXPECT_EQ(lines.GetNetLineCount(), 1u);
}

}  // namespace
}  // namespace test
}  // namespace db
}  // namespace vek
