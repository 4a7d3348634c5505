// The whole database: any bytes either load, and then save, load into a fresh
// database and save again to the same text, or fail with a reason and leave a
// database that still saves. A successful load also keeps the promises of
// fuzz/records.h, gives absolute stored paths back as the same place, and
// answers connectivity questions on what it read at a cost that the text
// bounds.

#include <algorithm>
#include <cstdint>
#include <string>

#include <vek/db/connectivity.h>
#include <vek/db/externalfile.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/trace.h>
#include <vek/db/tracecontainer.h>
#include <vek/db/via.h>
#include <vek/db/viacontainer.h>

#include "fuzz/check.h"
#include "fuzz/host.h"
#include "fuzz/records.h"

namespace {

using namespace vek::db;
using vekfuzz::fail;
using vekfuzz::shown;

// A path text with "." and ".." taken by their text and repeated separators
// as one: two texts for the same place give the same result.
std::string samePlace(const std::string& text)
{
    std::vector<std::string> kept;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('/', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string name = text.substr(begin, end - begin);
        if (name == "..") {
            if (!kept.empty())
                kept.pop_back();
        } else if (!name.empty() && name != ".") {
            kept.push_back(name);
        }
        begin = end + 1;
    }
    std::string out;
    for (const std::string& name : kept)
        out += "/" + name;
    return out.empty() ? "/" : out;
}

template <class It>
const boost::filesystem::path* pathOf(It first, It last, const std::string& id)
{
    for (; first != last; ++first)
        if (std::to_string(static_cast<unsigned>((*first)->GetID())) == id)
            return &(*first)->GetFilePath();
    return nullptr;
}

// An absolute stored path is read as the place it names. Only records whose
// identifier text is plain and first of its kind can be found again.
void checkAbsolutePaths(const vekfuzz::CRecordWalk& walk, const CLayoutDatabase& db)
{
    std::vector<std::string> seen;
    for (const vekfuzz::SFileRecord& record : walk.Files()) {
        const std::string key = record.kind + " " + record.id;
        const bool first = std::find(seen.begin(), seen.end(), key) == seen.end();
        seen.push_back(key);
        const bool plain = !record.id.empty() && record.id.size() < 10 &&
                           record.id.find_first_not_of("0123456789") == std::string::npos &&
                           (record.id == "0" || record.id[0] != '0');
        if (!first || !plain || record.path.empty() || record.path[0] != '/' ||
            record.path.find_first_of("\\\"") != std::string::npos)
            continue;
        const boost::filesystem::path* path =
            record.kind == "EXTERNAL_FILE"
                ? pathOf(db.GetExternalFiles().ExternalFileBegin(), db.GetExternalFiles().ExternalFileEnd(), record.id)
                : pathOf(db.GetFileNetSets().FileNetSetBegin(), db.GetFileNetSets().FileNetSetEnd(), record.id);
        if (path && samePlace(path->string()) != samePlace(record.path))
            fail(record.kind + " read from an absolute path as another place",
                 record.id + " stored as " + shown(record.path) + " read as " + shown(path->string()));
    }
}

// f on at most n elements from first.
template <class It, class F>
void firstFew(It first, It last, int n, F f)
{
    for (; first != last && n-- > 0; ++first)
        f(*first);
}

// A few questions on the first nets, traces and points: no answer may cost
// more than the geometry read.
void askConnectivity(CNetContainer& nets)
{
    firstFew(nets.NetBegin(), nets.NetEnd(), 4, [](const auto& net) {
        net->UpdateBranches();
        const CViaContainer& vias = net->GetVias();
        const CTraceContainer& traces = net->GetTraces();
        firstFew(traces.TraceBegin(), traces.TraceEnd(), 4, [&](const auto& trace) {
            const int layer = trace->GetLayerInt();
            const CTraceSegmentContainer& segments = trace->GetSegments();
            firstFew(segments.TraceSegmentBegin(), segments.TraceSegmentEnd(), 4, [&](const auto& segment) {
                const cpp::CPoint p = segment->GetPoint(CTraceSegment::BEGIN);
                const cpp::CPoint q = segment->GetPoint(CTraceSegment::END);
                for (const int at : {1, -1, layer}) {
                    isPointOnTrace(*trace, p, at, vias, CPinType::PIN_SMD);
                    isConnected(p, at, q, layer, vias, 10);
                    GetConnectedBranch(net, q, at, CPinType::PIN_THROUGH);
                }
            });
        });
    });
}

// Load, then the round trip; file is the database's name.
void roundTrip(const std::string& text, const std::string& file)
{
    vekfuzz::SHost host;
    std::string error;
    if (!host.Load(file, text, error)) {
        if (error.empty())
            fail("a failed load gave no reason", shown(text));
        host.Save(file);
        return;
    }
    vekfuzz::CRecordWalk walk;
    walk.Walk(tcl::CObject(text), "");
    checkAbsolutePaths(walk, host.db);

    const std::string where = file == vekfuzz::designFile() ? "" : " (the database in a missing directory)";
    const std::string saved = host.Save(file);
    vekfuzz::SHost fresh;
    if (!fresh.Load(file, saved, error))
        fail("the saved text does not load" + where, error + "\n" + shown(saved));
    const std::string again = fresh.Save(file);
    if (again != saved)
        fail("the saved text changes on a load and save" + where, shown(saved) + "\nthen\n" + shown(again));

    askConnectivity(host.db.GetNetsOrg());
    if (host.Save(file) != saved)
        fail("connectivity questions changed the saved text", shown(saved));
}

}  // namespace

void vekfuzz::fuzzOne(const std::uint8_t* data, std::size_t size)
{
    const std::string text = vekfuzz::bytes(data, size);
    roundTrip(text, vekfuzz::designFile());
    // Stored paths resolve against the parent of a directory that does not exist.
    if (text.find("FILE_PATH") != std::string::npos)
        roundTrip(text, vekfuzz::missingDirFile());
}
