/*
 * Builds the text by appending to one string buffer per section, because a single cluster adds to
 * many sections at once. Text() drives the work: CommonTypes writes the shared types, Cluster runs
 * once per cluster, then GroundNet and CommandSets write what needs data from all clusters, and
 * the buffers are joined in file order. Identifiers come from running counters and the random
 * choices from one shared state, so the order of calls determines the output. designText wraps one
 * such run, and clustersForBytes measures two runs to turn a wanted size into a cluster count.
 */
#ifndef VEK_TESTS_SUPPORT_DESIGNGEN_H
#define VEK_TESTS_SUPPORT_DESIGNGEN_H

// The text of a whole layout database file made of repeated FPGA clusters,
// for tests, benchmarks and fuzzing. Each cluster holds a 900-ball FPGA with
// its own type (bank partitions, signal groups), four memories, a 400-pin
// connector and passives; signal nets from the FPGA to the memories, the
// connector and pull-down resistors, two supply nets, internal nets for the
// unused balls, and a share of the one ground net. Routed nets carry traces
// with segments and vias, the others net lines and route targets. Command
// sets of all six kinds, groups of the three kinds, external files, file net
// sets, ignore-length nets, properties, rules and the board outline complete
// every section a loader reads. The same clusters and seed give the same text.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vektest {

struct SDesignShape {
    unsigned clusters = 2;
    std::uint64_t seed = 1;
};

class CDesignGenerator {
public:
    // The + 1 gives seed 0 a state of 1; a state of zero would stay zero in Next() forever.
    explicit CDesignGenerator(SDesignShape shape) : m_shape(shape), m_random(shape.seed * 0x9E3779B97F4A7C15ull + 1) {}

    // Buffers and counters are filled but not reset here, so a generator is meant for one call;
    // designText makes a new one each time.
    std::string Text()
    {
        // Finds the smallest square grid that holds the clusters: 2 to 4 clusters give 2 columns,
        // 5 give 3. Cluster() needs the result for its offsets, so this comes first.
        m_columns = 1;
        while (m_columns * m_columns < m_shape.clusters)
            ++m_columns;
        // The order matters: Cluster() uses the type identifiers and memory pins set by
        // CommonTypes(), while GroundNet() and CommandSets() read the lists that the clusters have
        // filled.
        CommonTypes();
        for (unsigned k = 0; k < m_shape.clusters; ++k)
            Cluster(k);
        GroundNet();
        CommandSets();

        // The sections of "LAYOUT" in the order a database writes them.
        const std::pair<const char*, const std::string*> sections[] = {
            {"COMPONENT_TYPES", &m_types},       {"COMPONENTS", &m_comps},           {"NETS", &m_nets},
            {"UNRAVEL_CMD_SETS", &m_cmdSets},    {"PIN_TYPE_GROUPS", &m_pinTypeGroups},
            {"SIGNAL_GROUPS", &m_signalGroups},  {"SWAP_GROUPS", &m_swapGroups},     {"EXTERNAL_FILES", &m_externalFiles},
            {"FILE_NET_SETS", &m_fileNetSets}};
        // Adds up the section sizes, with some room for keywords and the fixed text, so that
        // joining large sections need not reallocate the string again and again.
        std::size_t size = 4096;
        for (const auto& section : sections)
            size += section.second->size() + 32;
        std::string out;
        out.reserve(size);
        out += "{DATABASE_TYPE LAYOUT}\n{CROSSCOUNT 3}\n{LAYOUT";
        for (const auto& section : sections) {
            out += "\n  {";
            out += section.first;
            out += *section.second;
            out += '}';
        }
        out += "\n  {IGNORE_LENGTH_NETS GND VCCINT_0}}\n{PCBUNIT MM}\n{NUMBER_OF_LAYERS 6}\n";
        // The outline spans the grid plus 10 mm, which leaves the 5 mm offset used in Cluster() on
        // both sides. Two clusters make 2 columns and a side of 170000000.
        const long side = static_cast<long>(m_columns) * cPitch + 10 * cMm;
        out += "{BOARD_OUTLINE {TYPE POLYGON} {POINT 0 0} {POINT " + num(side) + " 0} {POINT " + num(side) + " " +
               num(side) + "} {POINT 0 " + num(side) + "}}\n";
        out += "{DB_PROPERTIES {DB_PROPERTY 101 {FPGA clusters " + num(m_shape.clusters) +
               "}} {DB_PROPERTY 102 generated}}\n";
        out += "{DB_RULES {DB_RULE CLEARANCE 100000} {DB_RULE {MIN WIDTH} 75000}}\n";
        return out;
    }

private:
    // Coordinates are whole numbers with 1000000 units to the millimetre; the literal sizes and
    // offsets below use the same unit.
    static constexpr long cMm = 1000000;
    // Distance between the origins of neighbouring clusters; the component offsets in Cluster()
    // have to stay within it.
    static constexpr long cPitch = 80 * cMm;

    // A pin as a net sees it, with its position on the board rather than within its component. An
    // empty signal makes PinList() leave out SIGNAL_NAME.
    struct SPinRef {
        std::string comp;
        std::string number;
        std::string signal;
        long x;
        long y;
    };

    // The FPGA's ball rows: 30 names.
    static const std::vector<std::string>& RowNames()
    {
        // Twenty single letters, then "AA" to "AK" without "AI". Index 19 is "Y", 20 is "AA" and
        // 29 is "AK", so each row index below 30 used by Cluster() has a name.
        static const std::vector<std::string> rows = [] {
            std::vector<std::string> r;
            for (const char* c = "ABCDEFGHJKLMNPRTUVWY"; *c; ++c)
                r.emplace_back(1, *c);
            for (const char* c = "ABCDEFGHJK"; *c; ++c)
                r.push_back(std::string("A") + *c);
            return r;
        }();
        return rows;
    }

    static std::string num(long v) { return std::to_string(v); }
    // Adds braces only for a space or an empty text, so that the value stays one list element.
    // Other special characters, such as braces in the text, are not looked for, so names must not
    // contain them.
    static std::string braced(const std::string& text)
    {
        return text.find(' ') == std::string::npos && !text.empty() ? text : "{" + text + "}";
    }

    // One xorshift step. The state is unsigned, so bits shifted out are simply dropped. Every call
    // advances the state, so an added or removed draw changes all later random choices.
    std::uint64_t Next()
    {
        m_random ^= m_random << 13;
        m_random ^= m_random >> 7;
        m_random ^= m_random << 17;
        return m_random;
    }
    // Gives 0 to n - 1; n must not be zero, since it is the divisor.
    unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }

    // Writes the value as it stands, so " {ID 7}" comes from "ID" and "7". A value with spaces
    // becomes several elements unless the caller braces it; the swap group uses that to list two
    // identifiers.
    static void Pair(std::string& out, const char* key, const std::string& value)
    {
        out += " {";
        out += key;
        out += ' ';
        out += value;
        out += '}';
    }
    static void Point(std::string& out, const char* key, long x, long y)
    {
        out += " {";
        out += key;
        out += ' ';
        out += num(x);
        out += ' ';
        out += num(y);
        out += '}';
    }

    // Walks the corners around the rectangle from (x0, y0). The result has neither outer braces
    // nor a leading space, so the caller supplies both.
    static std::string Rect(long x0, long y0, long x1, long y1)
    {
        return "{TYPE RECT} {POINT " + num(x0) + " " + num(y0) + "} {POINT " + num(x1) + " " + num(y0) +
               "} {POINT " + num(x1) + " " + num(y1) + "} {POINT " + num(x0) + " " + num(y1) + "}";
    }

    // A ball of a component type, positioned relative to the component's origin. An empty signal
    // means that the ball has no signal name.
    struct SBall {
        std::string number;
        std::string signal;
        long x;
        long y;
    };

    // One component type; returns its identifier and the pin-type identifier of each ball.
    unsigned Type(const std::string& name, bool fpga, const std::string& partNumber, long width, long height,
                  const std::vector<SBall>& balls, long ballSize, const char* padstack,
                  std::vector<unsigned>* pinTypeIds, const std::string& groups)
    {
        // Counters are raised before use, so identifiers start at 1. The four common types take 1
        // to 4 and the first FPGA type gets 5.
        const unsigned id = ++m_typeId;
        std::string& t = m_types;
        t += "\n    {COMPONENT_TYPE";
        Pair(t, "ID", num(id));
        Pair(t, "NAME", name);
        Pair(t, "ISFPGA", fpga ? "1" : "0");
        if (fpga)
            Pair(t, "HUDCELLPROP_PACKAGEGROUP", "FF900");
        Pair(t, "PART_NUMBER", partNumber);
        Pair(t, "REFERENCED_DATABASE_TIMESTAMP", num(fpga ? 1700000000 + id : 0));
        t += " {OUTLINE_SHAPE " + Rect(0, 0, width, height) + "} {FIXED 0} {RULES_STRING {}}\n      {PIN_TYPES";
        // Collects each signal name once, in sorted order, however many balls carry it. The value
        // tells whether it is written as PCB: "IO_L1_0" is, "VCCINT" and "GND" are not.
        std::map<std::string, bool> signals;
        for (const SBall& ball : balls) {
            // The identifiers are appended in the order of balls, so pinTypeIds[i] belongs to
            // balls[i] when the vector starts empty. Cluster() relies on this to list pin types by
            // ball index.
            const unsigned pinTypeId = ++m_pinTypeId;
            if (pinTypeIds)
                pinTypeIds->push_back(pinTypeId);
            t += "\n        {PIN_TYPE";
            Pair(t, "ID", num(pinTypeId));
            Pair(t, "PIN_NUMBER", ball.number);
            if (!ball.signal.empty()) {
                Pair(t, "SIGNAL_NAME", ball.signal);
                signals[ball.signal] = ball.signal.compare(0, 3, "VCC") != 0 && ball.signal != "GND";
            }
            t += " {SHAPE {TYPE ELLIPSE}";
            // Two opposite corners around the ball's centre: a ball at 500000 with size 500000
            // spans 250000 to 750000.
            Point(t, "POINT", ball.x - ballSize / 2, ball.y - ballSize / 2);
            Point(t, "POINT", ball.x + ballSize / 2, ball.y + ballSize / 2);
            t += "} {SIDE MOUNT}";
            Pair(t, "PADSTACKTYPE", padstack);
            t += " {FIXED 0}}";
        }
        // A list of one element is written as that element.
        t += signals.empty() ? "} SIGNALS" : "}\n      {SIGNALS";
        for (const auto& signal : signals)
            t += " {SIGNAL " + signal.first + (signal.second ? " PCB}" : " notPCB}");
        // Closes the SIGNALS list, which was opened with a brace only when there are signals; the
        // bare word needs none.
        if (!signals.empty())
            t += '}';
        // Already formatted text with its own line breaks and braces, or empty for types without
        // groups.
        t += groups;
        t += '}';
        return id;
    }

    void CommonTypes()
    {
        // Memory: 96 balls, 12 rows of 8, at 0.8 mm; 64 signals, 16 supply, 16 ground.
        std::vector<SBall> balls;
        for (unsigned r = 0; r < 12; ++r)
            for (unsigned c = 0; c < 8; ++c) {
                // Of every six balls, the second is VDD and the fifth is VSS; the others get the
                // next DQ number.
                const unsigned i = r * 8 + c;
                std::string signal = i % 6 == 1 ? "VDD" : i % 6 == 4 ? "VSS" : "DQ" + num(m_memSignals.size());
                // Only the DQ names start with D. The name took the list's size before this push,
                // so DQj sits on pin m_memSignals[j]: DQ0 is on A1, and DQ1 on A3 because A2 is
                // VDD.
                if (signal[0] == 'D')
                    m_memSignals.push_back(std::string(1, "ABCDEFGHJKLM"[r]) + num(c + 1));
                balls.push_back(SBall{std::string(1, "ABCDEFGHJKLM"[r]) + num(c + 1), signal,
                                      400000 + c * 800000l, 400000 + r * 800000l});
            }
        // Kept because Cluster() needs the ball positions again for its nets, while the local
        // vector is reused for the connector.
        m_memBalls = balls;
        m_memType = Type("DDR4_X16", false, "MT40A512M16", 7 * cMm, 10 * cMm, balls, 400000, "PIN_SMD", nullptr, "");
        balls.clear();
        for (unsigned i = 0; i < 400; ++i)
            balls.push_back(SBall{num(i + 1), "", 635000 + (i % 20) * 1270000l, 635000 + (i / 20) * 1270000l});
        m_connBalls = balls;
        m_connType = Type("CONN_400", false, "HDR-400", 26 * cMm, 26 * cMm, balls, 700000, "PIN_THROUGH", nullptr, "");
        // The pads lie at 250000 and 750000. Cluster() adds the same numbers by hand for resistor
        // and capacitor pins, so both places must change together.
        const std::vector<SBall> two = {SBall{"1", "", 250000, 250000}, SBall{"2", "", 750000, 250000}};
        m_resType = Type("RES0402", false, "R0402-33", cMm, 500000, two, 300000, "PIN_SMD", nullptr, "");
        m_capType = Type("CAP0402", false, "C0402-100N", cMm, 500000, two, 300000, "PIN_SMD", nullptr, "");
    }

    unsigned Comp(const std::string& refDes, unsigned type, const std::string& partNumber, long x, long y,
                  int angle, bool fixed)
    {
        const unsigned id = ++m_compId;
        std::string& c = m_comps;
        c += "\n    {COMPONENT";
        Pair(c, "ID", num(id));
        Pair(c, "COMPONENT_TYPE_ID", num(type));
        Point(c, "POSITION", x, y);
        Pair(c, "ANGLE", num(angle));
        c += " {LAYER LYR_1} {MIRROR 0}";
        Pair(c, "FIXED", fixed ? "1" : "0");
        c += " {HIDDEN 0} {PLACED 1}";
        Pair(c, "REFDES", refDes);
        Pair(c, "PARTNUMBER", partNumber);
        c += '}';
        // Remembers the identifier by reference designator for the end of Cluster(). Designators
        // contain the cluster number, so clusters do not overwrite each other's entries.
        m_compIds[refDes] = id;
        return id;
    }

    // Every listed pin gets a fresh identifier from one counter that runs across all nets.
    void PinList(std::string& n, const std::vector<SPinRef>& pins)
    {
        n += "\n      {PINS";
        for (const SPinRef& pin : pins) {
            n += " {PIN";
            Pair(n, "ID", num(++m_pinId));
            Pair(n, "COMPONENT_NAME", pin.comp);
            if (!pin.signal.empty())
                Pair(n, "SIGNAL_NAME", pin.signal);
            Pair(n, "PIN_NUMBER", pin.number);
            n += '}';
        }
        n += '}';
    }

    // Takes a flat list of x, y pairs and joins neighbouring points, so n points give n - 1
    // segments. Six numbers are three points: the loop runs for i = 0 and 2, and the second
    // segment begins where the first ends.
    void Trace(std::string& out, const std::vector<long>& xy, unsigned layer)
    {
        out += "\n        {TRACE";
        Pair(out, "ID", num(++m_traceId));
        out += " {SEGMENTS";
        for (std::size_t i = 0; i + 3 < xy.size(); i += 2) {
            out += " {SEGMENT";
            Pair(out, "ID", num(++m_segmentId));
            Point(out, "BEGIN_POINT", xy[i], xy[i + 1]);
            Point(out, "END_POINT", xy[i + 2], xy[i + 3]);
            out += '}';
        }
        out += '}';
        Pair(out, "LAYER_NAME", "LYR_" + num(layer));
        Pair(out, "WIDTH", num(layer == 1 ? 100000 : 75000));
        out += '}';
    }

    void Via(std::string& out, long x, long y, unsigned from, unsigned to)
    {
        out += " {VIA";
        Pair(out, "ID", num(++m_viaId));
        Point(out, "POSITION", x, y);
        Pair(out, "BEGIN_LAYER_NAME", "LYR_" + num(from));
        Pair(out, "END_LAYER_NAME", "LYR_" + num(to));
        out += '}';
    }

    // A net of two pins: routed through two vias on an inner layer, or left
    // with a net line and a route target.
    unsigned SignalNet(const std::string& name, const SPinRef& a, const SPinRef& b)
    {
        // Drawn before anything else is written, and returned so that Cluster() can list the net
        // in its file net set.
        const unsigned id = ++m_netId;
        std::string& n = m_nets;
        n += "\n    {NET";
        Pair(n, "ID", num(id));
        Pair(n, "NAME", braced(name));
        n += " {INTERNAL 0}";
        PinList(n, {a, b});
        // Seven of the eight possible draws route the net. A routed net draws twice more, for
        // layer and step, and an unrouted one does not, so the outcome also shifts the random
        // choices of later nets.
        if (Below(8) != 0) {
            // Gives layers 2 to 5, the inner ones of the six layers that Text() declares.
            const unsigned inner = 2 + Below(4);
            const long step = 250000 + Below(4) * 125000l;
            // The first via lies to the right of a and the second to the left of b, each one step
            // further in y. With a.x = 1000000 and a step of 375000, vax is 1375000.
            const long vax = a.x + step, vay = a.y + step;
            const long vbx = b.x - step, vby = b.y + step;
            n += "\n      {TRACES";
            // The three traces meet at the vias: layer 1 from a to the first via, the inner layer
            // in three segments through the middle x to the second via, and layer 1 again to b.
            // Moving a via means changing both the trace ends and the Via() calls.
            Trace(n, {a.x, a.y, a.x + step, a.y, vax, vay}, 1);
            Trace(n, {vax, vay, (vax + vbx) / 2, vay, (vax + vbx) / 2, vby, vbx, vby}, inner);
            Trace(n, {vbx, vby, b.x, b.y}, 1);
            n += "}\n      {VIAS";
            Via(n, vax, vay, 1, inner);
            Via(n, vbx, vby, inner, 1);
            n += '}';
        } else {
            n += "\n      {ROUTE_TARGETS {ROUTE_TARGET";
            // The counter is raised here and only read on the next line, so identifier and name
            // carry the same number.
            Pair(n, "ID", num(++m_routeTargetId));
            Pair(n, "NAME", "RT_" + num(m_routeTargetId));
            n += " {LAYER LYR_1}";
            Point(n, "POSITION", (a.x + b.x) / 2, (a.y + b.y) / 2);
            Pair(n, "CONNECTED_REF_DES", b.comp);
            Pair(n, "CONNECTED_PIN_NUMBER", b.number);
            n += "}}\n      {NETLINES {CUSTOM 0} {NETLINE";
            Pair(n, "ID", num(++m_netLineId));
            Pair(n, "FIRST_COMP_NAME", a.comp);
            Pair(n, "FIRST_PIN_NAME", a.number);
            Pair(n, "SECOND_COMP_NAME", b.comp);
            Pair(n, "SECOND_PIN_NAME", b.number);
            // Closes NETLINE and NETLINES; the NET itself is closed after both branches.
            n += "}}";
        }
        n += '}';
        return id;
    }

    // A net of many pins, each fanned out to its own via into a plane layer.
    unsigned PlaneNet(const std::string& name, const std::vector<SPinRef>& pins, unsigned plane)
    {
        // The name is written without braced(), so callers pass one without spaces.
        const unsigned id = ++m_netId;
        std::string& n = m_nets;
        n += "\n    {NET";
        Pair(n, "ID", num(id));
        Pair(n, "NAME", name);
        n += " {INTERNAL 0}";
        PinList(n, pins);
        n += "\n      {TRACES";
        // Each pin gets one diagonal segment. Its end offset of 300000 must match the via offset
        // in the second loop, or the vias would lose contact with their traces.
        for (const SPinRef& pin : pins)
            Trace(n, {pin.x, pin.y, pin.x + 300000, pin.y + 300000}, 1);
        n += "}\n      {VIAS";
        for (const SPinRef& pin : pins)
            Via(n, pin.x + 300000, pin.y + 300000, 1, plane);
        n += "}}";
        return id;
    }

    void Cluster(unsigned k)
    {
        const std::string K = num(k);
        // The remainder picks the column and the quotient the row. With 2 columns, cluster 3 is in
        // column 1 and row 1, so both offsets are 85 mm.
        const long ox = 5 * cMm + static_cast<long>(k % m_columns) * cPitch;
        const long oy = 5 * cMm + static_cast<long>(k / m_columns) * cPitch;

        // The FPGA: 30 x 30 balls at 1 mm, ten banks of three columns.
        std::vector<SBall> balls;
        std::vector<char> kinds;  // s signal, p supply, o bank supply, g ground, u unused
        std::vector<std::vector<std::string>> bankBalls(10);
        unsigned io = 0;
        for (unsigned r = 0; r < 30; ++r)
            for (unsigned c = 0; c < 30; ++c) {
                const unsigned i = r * 30 + c;
                const unsigned bank = c / 3;
                // The cases cannot collide: i % 10 of 0 or 5 means a multiple of 5, while i % 25
                // == 7 leaves 2 modulo 5. The 900 balls split into 90 ground, 45 supply, 45 bank
                // supply, 36 unused and 684 signal balls.
                const char kind = i % 10 == 0 ? 'g' : i % 10 == 5 ? (r % 2 ? 'o' : 'p') : i % 25 == 7 ? 'u' : 's';
                // Only the last case raises io, so signal numbers run from 1 without gaps. The
                // first is IO_L1_0 on ball A2, since A1 is ground.
                std::string signal = kind == 'g'   ? "GND"
                                     : kind == 'p' ? "VCCINT"
                                     : kind == 'o' ? "VCCO_" + num(bank)
                                     : kind == 'u' ? ""
                                                   : "IO_L" + num(++io) + "_" + num(bank);
                const std::string number = RowNames()[r] + num(c + 1);
                balls.push_back(SBall{number, signal, 500000 + c * cMm, 500000 + r * cMm});
                kinds.push_back(kind);
                bankBalls[bank].push_back(number);
            }

        // Signal groups: the balls of each memory's bus and of the connector's.
        std::vector<unsigned> order;
        // Holds indexes into balls. The place s in this list decides where a signal goes: 0 to 255
        // to the memories, 256 to 555 to the connector, and 556 to 683 to resistors.
        for (unsigned i = 0; i < balls.size(); ++i)
            if (kinds[i] == 's')
                order.push_back(i);
        const std::size_t memSignals = 4 * m_memSignals.size();
        std::string groups = "\n      {GRP_PIN_PARTITIONS";
        for (unsigned b = 0; b < 10; ++b) {
            groups += " {GRP_GROUP {GRP_PROPERTY 1 TEXT BANK_" + num(b) + "} {GRP_MEMBERS";
            // The set puts the members in text order, in which "AA1" comes before "B1".
            for (const std::string& member : std::set<std::string>(bankBalls[b].begin(), bankBalls[b].end()))
                groups += " " + member;
            groups += "}}";
        }
        groups += "}\n      {GRP_SIGNAL_GROUPS";
        for (unsigned g = 0; g < 5; ++g) {
            std::set<std::string> members;
            // Slices of 64 signals make groups 0 to 3. Group 4 takes all 428 signals beyond the
            // memories, including those that end at a resistor.
            for (std::size_t s = 0; s < order.size(); ++s)
                if ((s < memSignals ? s / m_memSignals.size() : 4) == g)
                    members.insert(balls[order[s]].signal);
            groups += " {GRP_GROUP {GRP_PROPERTY 2 TEXT " + std::string(g < 4 ? "MEM" + num(g) : "CONN") +
                      "_BUS} {GRP_PROPERTY 7 INT " + num(g) + "} {GRP_MEMBERS";
            for (const std::string& member : members)
                groups += " " + member;
            groups += "}}";
        }
        groups += '}';
        std::vector<unsigned> pinTypeIds;
        const std::string fpgaPart = "XCV900-" + K;
        // Each cluster has its own FPGA type, because the group sections below refer to balls
        // through this type and its pin-type identifiers.
        const unsigned fpgaType =
            Type("FPGA900_" + K, true, fpgaPart, 31 * cMm, 31 * cMm, balls, 500000, "PIN_SMD", &pinTypeIds, groups);

        // Components.
        const std::string fpga = "U" + K;
        const long fx = ox + 20 * cMm, fy = oy + 20 * cMm;
        Comp(fpga, fpgaType, fpgaPart, fx, fy, 0, true);
        std::vector<std::string> mems;
        // The four memories are created in a row, so their identifiers are consecutive;
        // CommandSets() counts on from the first one. The position formula appears again for the
        // memory pins below and has to stay the same there.
        for (unsigned m = 0; m < 4; ++m) {
            mems.push_back("M" + K + "_" + num(m));
            Comp(mems.back(), m_memType, "MT40A512M16", ox + 56 * cMm, oy + 2 * cMm + m * 18 * cMm, 0, false);
        }
        const std::string conn = "J" + K;
        const long jx = ox + 52 * cMm, jy = oy + 52 * cMm;
        Comp(conn, m_connType, "HDR-400", jx, jy, 90 * static_cast<int>(Below(2)), false);
        auto at = [](long x, long y, const SBall& ball) { return std::make_pair(x + ball.x, y + ball.y); };

        // Signal nets: memories first, then the connector, then pull-downs.
        std::vector<SPinRef> ground, vccint, vcco;
        std::vector<unsigned> signalNets;
        unsigned resistors = 0;
        for (std::size_t s = 0; s < order.size(); ++s) {
            const SBall& ball = balls[order[s]];
            const auto p = at(fx, fy, ball);
            const SPinRef a{fpga, ball.number, ball.signal, p.first, p.second};
            if (s < memSignals) {
                // The quotient picks the memory and the remainder the signal: s = 130 goes to
                // memory 2, signal DQ2.
                const std::size_t m = s / m_memSignals.size(), j = s % m_memSignals.size();
                const SBall* mb = nullptr;
                // The search always finds a ball, because m_memSignals was filled from the same
                // balls as m_memBalls; the pointer is dereferenced right after it.
                for (const SBall& candidate : m_memBalls)
                    if (candidate.number == m_memSignals[j])
                        mb = &candidate;
                const auto q = at(ox + 56 * cMm, oy + 2 * cMm + static_cast<long>(m) * 18 * cMm, *mb);
                signalNets.push_back(SignalNet("MEM" + K + "_" + num(m) + "_" + mb->signal, a,
                                               SPinRef{mems[m], mb->number, mb->signal, q.first, q.second}));
            } else if (s < memSignals + 300) {
                // Spreads 300 signals over 400 pins by skipping every fourth: offsets 0, 1, 2, 3
                // give indexes 0, 1, 2, 4, and 299 gives 398. Indexes 3, 7, 11 and so on stay free
                // for the supply loop below.
                const SBall& cb = m_connBalls[(s - memSignals) * 4 / 3];
                const auto q = at(jx, jy, cb);
                signalNets.push_back(SignalNet(ball.signal + "_" + K, a, SPinRef{conn, cb.number, "", q.first, q.second}));
            } else {
                // Counting starts at 1 and reaches 128 in each cluster. The same number sets the
                // place in rows of 12.
                const std::string r = "R" + K + "_" + num(++resistors);
                const long rx = ox + 2 * cMm + static_cast<long>(resistors % 12) * 1500000,
                           ry = oy + 2 * cMm + static_cast<long>(resistors / 12) * 1000000;
                Comp(r, m_resType, "R0402-33", rx, ry, 0, false);
                signalNets.push_back(
                    SignalNet(ball.signal + "_" + K + " pull", a, SPinRef{r, "1", "", rx + 250000, ry + 250000}));
                // The second pad only joins the ground list here; its net is written after the
                // last cluster.
                ground.push_back(SPinRef{r, "2", "", rx + 750000, ry + 250000});
            }
        }
        // Connector pins the signals left: every fourth goes to ground or supply.
        for (unsigned i = 3; i < 400; i += 4) {
            // Index 3 goes to ground, 7 to the supply, 11 to ground again, so each list gains 50
            // pins.
            const auto q = at(jx, jy, m_connBalls[i]);
            (i % 8 == 3 ? ground : vcco).push_back(SPinRef{conn, m_connBalls[i].number, "", q.first, q.second});
        }
        for (unsigned m = 0; m < 4; ++m)
            for (const SBall& mb : m_memBalls)
                if (mb.signal == "VDD" || mb.signal == "VSS") {
                    const auto q = at(ox + 56 * cMm, oy + 2 * cMm + static_cast<long>(m) * 18 * cMm, mb);
                    (mb.signal == "VDD" ? vcco : ground).push_back(SPinRef{mems[m], mb.number, mb.signal, q.first, q.second});
                }
        // Odd capacitors go to VCCINT and even ones to VCCO, 20 each, all with the second pad on
        // ground.
        for (unsigned cap = 1; cap <= 40; ++cap) {
            const std::string c = "C" + K + "_" + num(cap);
            const long cx = ox + 2 * cMm + static_cast<long>(cap % 10) * 1500000,
                       cy = oy + 40 * cMm + static_cast<long>(cap / 10) * 1000000;
            Comp(c, m_capType, "C0402-100N", cx, cy, cap % 2 ? 0 : 180, false);
            (cap % 2 ? vccint : vcco).push_back(SPinRef{c, "1", "", cx + 250000, cy + 250000});
            ground.push_back(SPinRef{c, "2", "", cx + 750000, cy + 250000});
        }

        // The FPGA's supply, ground and unused balls.
        std::vector<unsigned> unusedNets;
        for (unsigned i = 0; i < balls.size(); ++i) {
            const auto p = at(fx, fy, balls[i]);
            const SPinRef ref{fpga, balls[i].number, balls[i].signal, p.first, p.second};
            if (kinds[i] == 'g')
                ground.push_back(ref);
            else if (kinds[i] == 'p')
                vccint.push_back(ref);
            else if (kinds[i] == 'o')
                vcco.push_back(ref);
            else if (kinds[i] == 'u') {
                // An unused ball gets an internal net of its own with a single pin and no route.
                // The name contains spaces and is braced by hand.
                const unsigned id = ++m_netId;
                unusedNets.push_back(id);
                m_nets += "\n    {NET";
                Pair(m_nets, "ID", num(id));
                Pair(m_nets, "NAME", "{Net (unused) " + num(id) + "}");
                m_nets += " {INTERNAL 1}";
                PinList(m_nets, {ref});
                m_nets += '}';
            }
        }
        // Written only now, because resistors, connector, memories, capacitors and FPGA balls had
        // to add their pins first. Ground pins are handed on to m_ground, as one net spans all
        // clusters.
        PlaneNet("VCCINT_" + K, vccint, 3);
        PlaneNet("VCCO_" + K, vcco, 4);
        m_ground.insert(m_ground.end(), ground.begin(), ground.end());

        // Database groups over the FPGA type: a pin-type group per bank, a
        // signal group per memory, a swap group of two banks.
        std::vector<unsigned> bankGroups;
        for (unsigned b = 0; b < 10; ++b) {
            // One counter numbers all three kinds of group, so identifiers do not repeat between
            // them; a cluster uses 15. The bank identifiers are kept for the swap group.
            bankGroups.push_back(++m_groupId);
            m_pinTypeGroups += "\n    {PIN_TYPE_GROUP";
            Pair(m_pinTypeGroups, "ID", num(m_groupId));
            Pair(m_pinTypeGroups, "NAME", "Bank" + num(b));
            Pair(m_pinTypeGroups, "COMP_TYPE_ID", num(fpgaType));
            m_pinTypeGroups += " {PIN_TYPES";
            for (unsigned i = 0; i < balls.size(); ++i)
                if ((i % 30) / 3 == b && kinds[i] == 's')
                    m_pinTypeGroups += " " + num(pinTypeIds[i]);
            m_pinTypeGroups += "}}";
        }
        for (unsigned m = 0; m < 4; ++m) {
            m_signalGroups += "\n    {SIGNAL_GROUP";
            Pair(m_signalGroups, "ID", num(++m_groupId));
            Pair(m_signalGroups, "NAME", "Mem" + num(m));
            Pair(m_signalGroups, "COMP_TYPE_ID", num(fpgaType));
            m_signalGroups += " {SIGNALS";
            std::set<std::string> members;
            // Uses the same slices of 64 as the memory groups in the FPGA type, so Mem0 and
            // MEM0_BUS have the same members.
            for (std::size_t s = m * m_memSignals.size(); s < (m + 1) * m_memSignals.size(); ++s)
                members.insert(balls[order[s]].signal);
            for (const std::string& member : members)
                m_signalGroups += " " + member;
            m_signalGroups += "}}";
        }
        m_swapGroups += "\n    {SWAP_GROUP";
        Pair(m_swapGroups, "ID", num(++m_groupId));
        Pair(m_swapGroups, "NAME", "Swap" + K);
        Pair(m_swapGroups, "PIN_TYPE_GROUPS", num(bankGroups[0]) + " " + num(bankGroups[1]));
        Pair(m_swapGroups, "COMP_TYPE_ID", num(fpgaType));
        m_swapGroups += " {PIN_TYPES " + num(pinTypeIds[order[0]]) + " " + num(pinTypeIds[order[1]]) + "}}";

        // The cluster's netlist file and the nets it brought.
        m_externalFiles += "\n    {EXTERNAL_FILE";
        // External files and file net sets share a counter: cluster 0 takes 1 and 2.
        Pair(m_externalFiles, "ID", num(++m_fileId));
        Pair(m_externalFiles, "FILE_PATH", "./nets/cluster" + K + ".def");
        m_externalFiles += " {FILE_TYPE DEF} {ATTRIBUTES {TIMESTAMP " + num(1700000000 + k) + "} {origin {generated " + K + "}}}}";
        m_fileNetSets += "\n    {FILE_NET_SET";
        Pair(m_fileNetSets, "ID", num(++m_fileId));
        Pair(m_fileNetSets, "FILE_PATH", "../shared/cluster" + K + ".net");
        m_fileNetSets += " {NETS";
        // Lists the signal nets, then the unused ones. The supply nets and the shared ground net
        // are not included.
        for (unsigned id : signalNets)
            m_fileNetSets += " " + num(id);
        for (unsigned id : unusedNets)
            m_fileNetSets += " " + num(id);
        m_fileNetSets += "}}";

        // Filled by position, so the values must follow the member order of SCluster; several
        // neighbours have the same type, and a swap would still compile.
        m_clusters.push_back(SCluster{fpgaType, m_compIds[fpga], m_compIds[conn], m_compIds[mems[0]], resistors,
                                      balls[order[0]].number, balls[order[1]].number, balls[order[2]].signal});
    }

    void GroundNet() { PlaneNet("GND", m_ground, 2); }

    // What CommandSets() needs to know of a cluster once its local data is gone; mem is the
    // identifier of the first memory.
    struct SCluster {
        unsigned fpgaType;
        unsigned fpga;
        unsigned conn;
        unsigned mem;
        unsigned resistors;
        std::string ball0;
        std::string ball1;
        std::string signal2;
    };

    // Two counters are raised: one belongs to the command kind and runs through all sets, the
    // other is shared by all kinds within a set. The values text brings its own leading space.
    void Command(std::string& out, const char* keyword, unsigned& counter, unsigned& index, const char* target,
                 unsigned targetId, const std::string& values)
    {
        out += " {";
        out += keyword;
        Pair(out, "ID", num(++counter));
        Pair(out, "SCENARIO_CMD_INDEX", num(++index));
        Pair(out, target, num(targetId));
        out += values;
        out += '}';
    }

    // One set per eight clusters, commands of all six kinds on each.
    void CommandSets()
    {
        unsigned last = 0;
        for (unsigned first = 0; first < m_clusters.size(); first += 8) {
            // Commands are sorted into one text per kind, while index keeps the order in which
            // they were issued: the first cluster's six commands get 1 to 6, and the next
            // cluster's move gets 7.
            std::string kinds[6];
            unsigned index = 0;
            for (unsigned k = first; k < m_clusters.size() && k < first + 8; ++k) {
                const SCluster& c = m_clusters[k];
                Command(kinds[0], "MOVE_COMMAND", m_cmdIds[0], index, "COMPONENT_ID", c.mem,
                        " {NEW_POSITION " + num(Below(1000) * 100000l) + " " + num(Below(1000) * 100000l) + "}");
                // Relies on the consecutive memory identifiers: mem + 1 is the second memory, and
                // the mirror command takes the third.
                Command(kinds[1], "PLACE_COMMAND", m_cmdIds[1], index, "COMPONENT_ID", c.mem + 1, " {IS_PLACE 0}");
                Command(kinds[2], "ROTATE_COMMAND", m_cmdIds[2], index, "COMPONENT_ID", c.conn,
                        " {ANGLE " + num(90 * (1 + Below(3))) + "}");
                Command(kinds[3], "MIRROR_COMMAND", m_cmdIds[3], index, "COMPONENT_ID", c.mem + 2, " {MIRROR 1}");
                Command(kinds[4], "ASSIGN_COMMAND", m_cmdIds[4], index, "COMPONENT_TYPE_ID", c.fpgaType,
                        " {PIN_NUMBER " + c.ball0 + "} {SIGNAL_NAME " + c.signal2 + "}");
                Command(kinds[5], "SWAP_ASSIGNMENT_COMMAND", m_cmdIds[5], index, "COMPONENT_TYPE_ID", c.fpgaType,
                        " {PIN_NUMBER1 " + c.ball0 + "} {PIN_NUMBER2 " + c.ball1 + "}");
            }
            // The first set gets identifier 2, the next 3. A value of zero after the loop
            // therefore means that no set was written, and the last set becomes the current one.
            last = ++m_cmdSetId + 1;
            m_cmdSets += "\n    {UNRAVEL_CMD_SET";
            Pair(m_cmdSets, "ID", num(last));
            Pair(m_cmdSets, "NAME", "{What if " + num(first) + "}");
            const char* plurals[6] = {"MOVE_COMMANDS",   "PLACE_COMMANDS",  "ROTATE_COMMANDS",
                                      "MIRROR_COMMANDS", "ASSIGN_COMMANDS", "SWAP_ASSIGNMENT_COMMANDS"};
            for (unsigned i = 0; i < 6; ++i)
                m_cmdSets += std::string("\n      {") + plurals[i] + kinds[i] + "}";
            m_cmdSets += '}';
        }
        if (last)
            m_cmdSets += "\n    {CURRENT_CMD_SET_ID " + num(last) + "}";
    }

    SDesignShape m_shape;
    std::uint64_t m_random;
    unsigned m_columns = 1;
    std::string m_types, m_comps, m_nets, m_cmdSets, m_pinTypeGroups, m_signalGroups, m_swapGroups, m_externalFiles,
        m_fileNetSets;
    // Each counter holds the last identifier given out, with zero for none yet.
    unsigned m_typeId = 0, m_pinTypeId = 0, m_compId = 0, m_netId = 0, m_pinId = 0, m_traceId = 0, m_segmentId = 0,
             m_viaId = 0, m_routeTargetId = 0, m_netLineId = 0, m_groupId = 0, m_fileId = 0, m_cmdSetId = 0;
    unsigned m_cmdIds[6] = {0, 0, 0, 0, 0, 0};
    unsigned m_memType = 0, m_connType = 0, m_resType = 0, m_capType = 0;
    std::vector<SBall> m_memBalls, m_connBalls;
    std::vector<std::string> m_memSignals;  // pin numbers of the memory's signal balls
    std::map<std::string, unsigned> m_compIds;
    std::vector<SPinRef> m_ground;
    std::vector<SCluster> m_clusters;
};

// The text of a design of shape.clusters clusters.
inline std::string designText(SDesignShape shape) { return CDesignGenerator(shape).Text(); }

// The number of clusters whose text is about bytes long (at least one).
inline unsigned clustersForBytes(std::size_t bytes)
{
    // Subtracting the one-cluster text from the three-cluster text cancels the fixed parts, and
    // half the difference is the size of one cluster. Being static, it is computed once, on the
    // first call, which generates both designs.
    static const std::size_t perCluster = [] {
        const std::size_t one = designText(SDesignShape{1, 1}).size();
        return designText(SDesignShape{3, 1}).size() - one;
    }() / 2;
    // Adding half a cluster rounds to the nearest count: at 1000 bytes per cluster, 2400 gives 2
    // and 2500 gives 3. Small sizes round to 0, which the return raises to 1.
    const std::size_t clusters = (bytes + perCluster / 2) / perCluster;
    return clusters ? static_cast<unsigned>(clusters) : 1u;
}

}  // namespace vektest

#endif
