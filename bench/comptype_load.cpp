// A component type of an FPGA with 5,000 pin types (pads, signals, eight pin
// partitions, four signal groups): read from its list, saved, copied into
// another database's managers and looked up, against a walk of the same list
// through the list layer alone that reads every value the reader reads.
// "s_per_pin" is the time per pin type; arg 1 of the load and the walk says
// whether the list text is parsed afresh (0) or already parsed (1);
// "bytes_per_pin" is the heap that a loaded component type holds, per pin type.

#include <malloc.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <cpp/convert.h>
#include <tcl/object.h>
#include <vek/db/comptype.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

namespace {

using namespace vek::db;

// Rows times columns gives the 5,000 pins that the lists, the lookups and the per-pin counters
// count with. Eight banks divide them evenly, 625 pins each.
int const cRows = 100;
int const cColumns = 50;
int const cPins = cRows * cColumns;
int const cBanks = 8;
int const cSignalGroups = 4;

// BGA-style pin numbers: a row of letters, a column number.
std::string pinNumber(int row, int column)
{
    // The last letter repeats after 26 rows, and from row 26 on a leading letter goes in front:
    // row 0 gives A, row 25 Z, row 26 AA and row 99 CV, so the last pin is CV50. Two letters are
    // enough up to row 701; beyond that the leading character would run past Z.
    std::string name(1, static_cast<char>('A' + row % 26));
    if (row >= 26)
        name.insert(name.begin(), static_cast<char>('A' + row / 26 - 1));
    return name + std::to_string(column + 1);
}
std::string signalName(int pin) { return "IO_L" + std::to_string(pin) + "_P"; }

std::string const& listText()
{
    // Built at the first call and kept, so later calls hand out a reference to the same text and
    // spend no time on composing it.
    static std::string const text = [] {
        std::string t = "COMPONENT_TYPE {ID 1} {NAME XC7K325T} {ISFPGA 1} {PART_NUMBER XC7K325T-FFG900} "
                        "{REFERENCED_DATABASE_TIMESTAMP 1700000000} "
                        "{OUTLINE_SHAPE {TYPE RECT} {POINT 0 0} {POINT 51000000 0} {POINT 51000000 101000000} "
                        "{POINT 0 101000000}} {FIXED 0} {RULES_STRING {}} {PIN_TYPES";
        for (int r = 0; r < cRows; ++r) {
            for (int c = 0; c < cColumns; ++c) {
                // The running index starts at 0, the ID at 1. Pin 1325, for example, is row 26,
                // column 25: ID 1326, number AA26, pad PAD_1325 and signal IO_L1325_P.
                int const pin = r * cColumns + c;
                // Pad centres lie 1,000,000 apart and the pads are 500,000 wide, so neighbours do
                // not touch. The last centre, at 50,000,000 and 100,000,000, stays 1,000,000
                // inside the outline; an outline of fixed size means that more rows or columns
                // need larger corner points above.
                int const x = (c + 1) * 1000000, y = (r + 1) * 1000000;
                auto point = [](int px, int py) { return " {POINT " + std::to_string(px) + " " + std::to_string(py) + "}"; };
                t += " {PIN_TYPE {ID " + std::to_string(pin + 1) + "} {PIN_NUMBER " + pinNumber(r, c) +
                     "} {PIN_NAME PAD_" + std::to_string(pin) + "} {SIGNAL_NAME " + signalName(pin) +
                     "} {SHAPE {TYPE ELLIPSE}" + point(x - 250000, y - 250000) + point(x + 250000, y - 250000) +
                     point(x + 250000, y + 250000) + point(x - 250000, y + 250000) +
                     "} {SIDE MOUNT} {PADSTACKTYPE PIN_SMD} {FIXED 0}}";
            }
        }
        t += "} {SIGNALS";
        for (int pin = 0; pin < cPins; ++pin)
            t += " {SIGNAL " + signalName(pin) + (pin % 3 ? " PCB}" : " notPCB}");
        t += "} {GRP_PIN_PARTITIONS";
        for (int bank = 0; bank < cBanks; ++bank) {
            t += " {GRP_GROUP {GRP_PROPERTY 1 TEXT Bank" + std::to_string(bank) + "} {GRP_MEMBERS";
            // Stepping by the number of banks deals the pins out in turn, so each pin belongs to
            // exactly one partition. Bank 3 gets pins 3, 11, 19 and so on, which quotient and
            // remainder turn back into the numbers A4, A12 and A20.
            for (int pin = bank; pin < cPins; pin += cBanks)
                t += " " + pinNumber(pin / cColumns, pin % cColumns);
            t += "}}";
        }
        t += "} {GRP_SIGNAL_GROUPS";
        for (int group = 0; group < cSignalGroups; ++group) {
            t += " {GRP_GROUP {GRP_PROPERTY 2 TEXT Clocks" + std::to_string(group) + "} {GRP_MEMBERS";
            // Only the first 400 signals are grouped, 100 in each group, and here the members are
            // signal names instead of pin numbers.
            for (int pin = group; pin < 400; pin += cSignalGroups)
                t += " " + signalName(pin);
            t += "}}";
        }
        return t + "}";
    }();
    return text;
}

void perPin(benchmark::State& state)
{
    // The rate is pins times iterations over the elapsed time, and the inversion makes it time per
    // pin: a run of 10 ms shows as 2 µs.
    state.counters["s_per_pin"] =
        benchmark::Counter(cPins, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The list either parsed afresh at each run or once for all.
class CListSource {
public:
    explicit CListSource(bool parsed) : m_parsed(parsed), m_list(listText())
    {
        // The size itself is not wanted; asking for it makes the text be parsed as a list before
        // the timing starts.
        if (parsed)
            m_list.size();
    }
    // Called inside the timed loops, so without a parsed list the making of a new object from the
    // text is part of the measured time.
    tcl::CObject Next() const { return m_parsed ? m_list : tcl::CObject(listText()); }

private:
    bool m_parsed;
    tcl::CObject m_list;
};

// Every value that the reader reads, through the list layer alone.
long walk(tcl::CObject const& list)
{
    using tcl::ListFile;
    // The values read are added up and returned so that the reads have a use and cannot be
    // optimised away; the total has no meaning of its own.
    long sum = cpp::toInt(ListFile::RequireString("ID", list));
    sum += static_cast<long>(ListFile::RequireString("NAME", list).size());
    for (char const* key : {"PERMANENT_ROTATION_ANGLE", "ISFPGA", "HUDCELLPROP_PACKAGEGROUP", "PART_NUMBER",
                            "REFERENCED_DATABASE_TIMESTAMP", "FIXED", "RULES_STRING"})
        sum += static_cast<long>(ListFile::OptionalString(key, list).size());
    // An owner without the key adds nothing. Element 0 of a point is its tag, so the coordinates
    // are elements 1 and 2. Their total over the pins is about 1.5e12, too much for an int, which
    // is why the sum starts from a long.
    auto shape = [&sum](tcl::CObject const& owner, char const* key) {
        tcl::CObject sub;
        if (!ListFile::Optional(&sub, key, owner))
            return;
        sum += static_cast<long>(ListFile::OptionalString("TYPE", sub).size());
        for (ListFile::elements_iterator it("POINT", sub), end; it != end; ++it)
            sum += static_cast<long>((*it).size()) + cpp::toInt((*it)[1].StringGet()) + cpp::toInt((*it)[2].StringGet());
    };
    shape(list, "OUTLINE_SHAPE");
    tcl::CObject pins;
    if (ListFile::Optional(&pins, "PIN_TYPES", list)) {
        for (ListFile::elements_iterator it("PIN_TYPE", pins), end; it != end; ++it) {
            tcl::CObject const& pin = *it;
            sum += cpp::toInt(ListFile::RequireString("ID", pin));
            for (char const* key : {"PIN_NUMBER", "PIN_NAME", "SIGNAL_NAME", "SIDE", "PADSTACKTYPE", "FIXED"})
                sum += static_cast<long>(ListFile::OptionalString(key, pin).size());
            shape(pin, "SHAPE");
        }
    }
    tcl::CObject signals;
    if (ListFile::Optional(&signals, "SIGNALS", list))
        for (ListFile::elements_iterator it("SIGNAL", signals), end; it != end; ++it)
            sum += static_cast<long>((*it)[1].StringGet().size() + (*it).size() + (*it)[2].StringGet().size());
    for (char const* kind : {"GRP_PIN_PARTITIONS", "GRP_SIGNAL_GROUPS"}) {
        tcl::CObject groups;
        if (!ListFile::Optional(&groups, kind, list))
            continue;
        for (ListFile::elements_iterator it("GRP_GROUP", groups), end; it != end; ++it) {
            // In {GRP_PROPERTY 1 TEXT Bank0} the value is element 3, after the tag, the number and
            // the type.
            for (ListFile::elements_iterator p("GRP_PROPERTY", *it), pend; p != pend; ++p)
                sum += static_cast<long>((*p)[3].StringGet().size());
            tcl::CObject const members = ListFile::Require("GRP_MEMBERS", *it);
            // Starts at 1 to pass over the GRP_MEMBERS tag.
            for (unsigned i = 1; i < members.size(); ++i)
                sum += static_cast<long>(members[i].StringGet().size());
        }
    }
    return sum;
}

void walkList(benchmark::State& state)
{
    CListSource const source(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(walk(source.Next()));
    perPin(state);
}
BENCHMARK(walkList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void loadCompType(benchmark::State& state)
{
    CListSource const source(state.range(0) != 0);
    std::string const fileName = "/designs/fpga.ldb";
    for (auto _ : state) {
        // New managers for each run keep it independent of the one before. The type is declared
        // last and so is destroyed before them; building and destroying all three is part of the
        // measured time.
        CNotifyManager nm;
        CIDManager ids;
        CCompType const type(nm, ids, fileName, source.Next());
        benchmark::DoNotOptimize(type.getCompDescriptor());
    }
    perPin(state);
    // Measured on a list walked once, so that only the component type counts.
    tcl::CObject const list(listText());
    // Parsing a list allocates too, so it is done before the heap is read for the first time.
    benchmark::DoNotOptimize(walk(list));
    CNotifyManager nm;
    CIDManager ids;
    // The managers already exist here and the type is still alive at the second reading, so the
    // difference is what its construction added: 2,000,000 bytes would give 400 per pin.
    std::size_t const before = mallinfo2().uordblks;
    CCompType const type(nm, ids, fileName, list);
    state.counters["bytes_per_pin"] = static_cast<double>(mallinfo2().uordblks - before) / cPins;
}
BENCHMARK(loadCompType)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A component type read once for the benchmarks below.
struct SLoaded {
    // Members are initialised in the order of declaration, so the managers and the file name must
    // stay above the type that is built from them.
    CNotifyManager nm;
    CIDManager ids;
    std::string fileName = "/designs/fpga.ldb";
    CCompType type{nm, ids, fileName, tcl::CObject(listText())};
};
SLoaded& loaded()
{
    // Loaded by whichever benchmark asks first, before its timed loop, and then shared; the users
    // take it as const and leave it unchanged for the next.
    static SLoaded l;
    return l;
}

void saveCompType(benchmark::State& state)
{
    CCompType const& type = loaded().type;
    for (auto _ : state)
        benchmark::DoNotOptimize(type.GetSaveRepresentation());
    perPin(state);
}
BENCHMARK(saveCompType)->Unit(benchmark::kMillisecond);

void copyCompType(benchmark::State& state)
{
    CCompType const& source = loaded().type;
    std::string const fileName = "/designs/scenario.ldb";
    for (auto _ : state) {
        // The source stays the same while the copy gets new managers in each run, so the copies do
        // not pile up in one database.
        CNotifyManager nm;
        CIDManager ids;
        CCompType const copy(nm, ids, fileName, source);
        benchmark::DoNotOptimize(copy.getCompDescriptor());
    }
    perPin(state);
}
BENCHMARK(copyCompType)->Unit(benchmark::kMillisecond);

// Every pin number through the index, and every signal, once per run.
void lookups(benchmark::State& state)
{
    CCompType const& type = loaded().type;
    // The keys are made before the loop, so that only the lookups are timed, not the building of
    // strings.
    std::vector<std::string> numbers, signals;
    for (int pin = 0; pin < cPins; ++pin) {
        numbers.push_back(pinNumber(pin / cColumns, pin % cColumns));
        signals.push_back(signalName(pin));
    }
    for (auto _ : state) {
        long found = 0;
        // Each pin adds one for its number and one for its signal, so a complete run finds 10,000.
        // The time per pin therefore covers two lookups.
        for (int pin = 0; pin < cPins; ++pin)
            found += (type.FindPinTypeByNumber(numbers[pin]) != type.PinTypeEnd()) + type.SignalExists(signals[pin]);
        // Reports an error if a key is missed, since the time of failed lookups would say nothing
        // about successful ones.
        if (found != 2 * cPins)
            state.SkipWithError("a lookup failed");
    }
    perPin(state);
}
BENCHMARK(lookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
