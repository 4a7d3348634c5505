/*
 * Flattens a net container into strings that can be compared, by looping over the nets and their
 * branches. Two helpers turn identifier lists and point ranges into text. Lines and points keep
 * the order of the containers' iterators and nothing is sorted, so a difference in order alone
 * shows as a difference in text.
 */
#ifndef VEK_TESTS_SUPPORT_BRANCHTEXTS_H
#define VEK_TESTS_SUPPORT_BRANCHTEXTS_H

// Every branch of every net of a container as a line of text with every
// field: net, branch identifier, traces, vias, and each outer and inner point
// in order as branch/trace/segment/end/layer@x,y.

#include <string>
#include <vector>

#include <vek/db/branch.h>
#include <vek/db/branchcontainer.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>

namespace vektest {

template <class Ids>
std::string idTexts(Ids const& ids)
{
    // Each identifier brings its own leading space: 3 and 5 give " 3 5", and an empty list gives
    // an empty string, so the caller's " T" or " V" marker then stands alone.
    std::string out;
    for (auto const& id : ids)
        out += " " + std::to_string(static_cast<unsigned>(id));
    return out;
}

template <class It>
std::string branchPointTexts(It first, It last)
{
    std::string out;
    for (; first != last; ++first)
        out += " " + std::to_string(static_cast<unsigned>(first->GetParentBranchID())) + "/" +
               std::to_string(first->GetTraceID()) + "/" +
               std::to_string(static_cast<unsigned>(first->GetTraceSegmentID())) + "/" +
               std::to_string(int(first->GetSegmentEnd())) + "/" + std::to_string(first->GetLayerInt()) + "@" +
               std::to_string(first->GetPoint().GetX()) + "," + std::to_string(first->GetPoint().GetY());
    return out;
}

inline std::vector<std::string> branchTexts(vek::db::CNetContainer const& nets)
{
    std::vector<std::string> out;
    for (auto n = nets.NetBegin(); n != nets.NetEnd(); ++n) {
        vek::db::CBranchContainer const& branches = (*n)->GetBranches();
        // A net without branches adds no line, so the result has one entry per branch, not per
        // net.
        for (auto b = branches.BranchBegin(); b != branches.BranchEnd(); ++b) {
            vek::db::CBranch const& branch = **b;
            out.push_back(std::to_string(static_cast<unsigned>((*n)->GetID())) + ": " +
                          std::to_string(static_cast<unsigned>(branch.GetID())) + " T" +
                          idTexts(branch.GetTraces()) + " V" + idTexts(branch.GetVias()) + " O" +
                          branchPointTexts(branch.OuterBegin(), branch.OuterEnd()) + " I" +
                          branchPointTexts(branch.InnerBegin(), branch.InnerEnd()));
        }
    }
    return out;
}

}  // namespace vektest

#endif
