#ifndef VEK_TESTS_MODEL_BOARD_BRANCH_FIXTURE_H
#define VEK_TESTS_MODEL_BOARD_BRANCH_FIXTURE_H

// A net's routing drawn by hand (traces and vias in two containers over one
// pair of managers), the padding that makes the grid divide it, and texts
// that show branches and cells in the order they hold things.

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <cpp/geometry.h>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>
#include <vek/db/shape.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/viacontainer.h>

#include "model/board/detail/tracedata.h"

namespace vek {
namespace db {
namespace branch_test {

using P = cpp::CPoint;
using Texts = std::vector<std::string>;

inline std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// "trace@x,y", or with the segment and end "trace/segmentB@x,y".
inline std::string pointText(CBranchPoint const& p, bool withSegment = false)
{
    std::string out = std::to_string(p.GetTraceID());
    if (withSegment)
        out += "/" + std::to_string(static_cast<unsigned>(p.GetTraceSegmentID())) +
               (p.GetSegmentEnd() == CTraceSegment::BEGIN ? "B" : "E");
    return out + "@" + xy(p.GetPoint().GetX(), p.GetPoint().GetY());
}

template <class It>
Texts pointTexts(It first, It last, bool withSegment = false)
{
    Texts out;
    for (; first != last; ++first)
        out.push_back(pointText(*first, withSegment));
    return out;
}
inline Texts outerTexts(CBranch const& b, bool withSegment = false)
{
    return pointTexts(b.OuterBegin(), b.OuterEnd(), withSegment);
}
inline Texts innerTexts(CBranch const& b, bool withSegment = false)
{
    return pointTexts(b.InnerBegin(), b.InnerEnd(), withSegment);
}

template <class Set>
std::vector<unsigned> idList(Set const& set)
{
    return std::vector<unsigned>(set.begin(), set.end());
}

template <class Set>
std::string joined(Set const& set)
{
    if (set.empty())
        return "-";
    std::string out;
    for (auto const& id : set)
        out += (out.empty() ? "" : ",") + std::to_string(static_cast<unsigned>(id));
    return out;
}

// "ID T<traces> V<vias> O:<outer points> I:<inner points>", each list in its order.
inline std::string describe(CBranch const& b)
{
    std::string out = std::to_string(static_cast<unsigned>(b.GetID())) + " T" + joined(b.GetTraces()) + " V" +
                      joined(b.GetVias()) + " O:";
    for (std::string const& t : outerTexts(b))
        out += " " + t;
    out += " I:";
    for (std::string const& t : innerTexts(b))
        out += " " + t;
    return out;
}

// Random routing on a coarse lattice, so that ends and joints meet; vias near
// lattice points, touching several trace points at once. Enough traces and
// vias, in one net out of three, for a divided grid.
inline void drawRouting(std::mt19937& random, CTraceContainer& traces, CViaContainer& vias)
{
    auto const pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    bool const divided = pick(0, 2) == 0;
    int const count = divided ? pick(50, 90) : pick(1, 30);
    int const side = pick(2, divided ? 40 : 12);
    int const step = 100;
    std::vector<P> seen;
    for (int t = 0; t < count; ++t) {
        P at = !seen.empty() && pick(0, 2) ? seen[std::size_t(pick(0, int(seen.size()) - 1))]
                                           : P(step * pick(0, side), step * pick(0, side));
        cpp::CPolygon points{at};
        for (int k = pick(1, 4); k > 0; --k) {
            at = P(at.GetX() + step * pick(-1, 1), at.GetY() + step * pick(-1, 1));
            points.AddPoint(at);
        }
        seen.insert(seen.end(), points.begin(), points.end());
        traces.AddTrace(CShape(points), "LYR_" + std::to_string(pick(1, 3)), pick(1, 3) * 40);
    }
    int const viaCount = divided ? pick(50, 90) : pick(0, 30);
    for (int v = 0; v < viaCount; ++v) {
        P const& near = seen[std::size_t(pick(0, int(seen.size()) - 1))];
        vias.AddVia(P(near.GetX() + pick(-60, 60), near.GetY() + pick(-60, 60)),
                    "LYR_" + std::to_string(pick(1, 3)), "LYR_" + std::to_string(pick(1, 3)));
    }
}

// The routing of one net.
struct SNet {
    CNotifyManager nm;
    CIDManager ids;
    CTraceContainer traces{nm, ids};
    CViaContainer vias{nm, ids};
    CBranchContainer branches{nm, ids};

    CID<unsigned, CTrace> Trace(std::initializer_list<P> points, std::string const& layer = "LYR_1", int width = 4)
    {
        return traces.AddTrace(CShape(cpp::CPolygon(points)), layer, width)->GetID();
    }
    CID<unsigned, CVia> Via(P const& at, std::string const& from = "LYR_1", std::string const& to = "LYR_2")
    {
        return vias.AddVia(at, from, to)->GetID();
    }

    // 50 short traces and 50 vias that touch nothing drawn by the tests, on
    // layer 9 and width 1, spanning the box (0, 0) to (2000, 2000): the grid
    // then has 20 x 20 cells of 100 x 100. Tests draw below y = 1900 and
    // left of x = 1000.
    void PadTo2000()
    {
        for (int k = 0; k < 50; ++k)
            Trace({P(1000 + 15 * k, 1990), P(1005 + 15 * k, 1990)}, "LYR_9", 1);
        Via(P(0, 0));
        Via(P(2000, 2000));
        for (int k = 0; k < 48; ++k)
            Via(P(10 + 20 * k, 1980));
    }

    void Rebuild()
    {
        branches.Clear();
        branches.Init(traces, vias);
    }

    std::vector<CBranch const*> All() const
    {
        std::vector<CBranch const*> out;
        for (auto it = branches.BranchBegin(); it != branches.BranchEnd(); ++it)
            out.push_back(it->get());
        return out;
    }
    Texts Described() const
    {
        Texts out;
        for (auto it = branches.BranchBegin(); it != branches.BranchEnd(); ++it)
            out.push_back(describe(**it));
        return out;
    }
    // The branch holding the trace; null when none does.
    CBranch const* Of(CID<unsigned, CTrace> const& trace) const
    {
        for (auto it = branches.BranchBegin(); it != branches.BranchEnd(); ++it)
            if ((*it)->HasTrace(trace))
                return it->get();
        return nullptr;
    }
};

}  // namespace branch_test
}  // namespace db
}  // namespace vek

#endif
