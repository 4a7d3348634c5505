#ifndef VEK_TESTS_DATABASE_EXTFILE_FIXTURE_H
#define VEK_TESTS_DATABASE_EXTFILE_FIXTURE_H

// The two file-record kinds (external files, file net sets) side by side for
// typed tests, a fresh directory holding the reference (database) file, and
// loggers of what the records and their containers announce.

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/filesystem.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <tcl/object.h>

#include <vek/db/externalfile.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/idmanager.h>
#include <vek/db/notify.h>

#include "model/base/recorder.h"
#include "support/errorof.h"
#include "support/files.h"

namespace vek {
namespace db {

// "id:native path", for the logs of the recorders.
inline std::string describe(CExternalFile const& f)
{
    return std::to_string(f.GetID()) + ":" + f.GetFilePath().string();
}
inline std::string describe(CFileNetSet const& s) { return std::to_string(s.GetID()) + ":" + s.GetFilePath().string(); }

namespace test {

namespace fs = boost::filesystem;

// A setter called so that it changes nothing: after prepare, call.
template <class Record>
struct SIdleSetter {
    std::string name;
    std::function<void(Record&)> prepare;
    std::function<void(Record&)> call;
};

// What the two kinds below compute alike from their Begin and End.
template <class Kind>
struct SKindBase {
    template <class C>
    static std::size_t Count(C const& c)
    {
        return static_cast<std::size_t>(std::distance(Kind::Begin(c), Kind::End(c)));
    }
    template <class C>
    static std::vector<unsigned> Ids(C const& c)
    {
        std::vector<unsigned> out;
        for (auto it = Kind::Begin(c); it != Kind::End(c); ++it)
            out.push_back((*it)->GetID());
        return out;
    }
};

// An own list element of a record as read, and as written back.
struct SOwnRow {
    std::string read;
    std::string written;
};

struct SExternalFileKind : SKindBase<SExternalFileKind> {
    using Record = CExternalFile;
    using Container = CExternalFileContainer;
    static constexpr char const* cKeyword = "EXTERNAL_FILE";
    static constexpr char const* cPlural = "EXTERNAL_FILES";
    // The record's own fields of a sample list, after FILE_PATH, as written.
    static std::string OwnFields() { return "{FILE_TYPE DEF} {ATTRIBUTES {a 1} {b {two words}}}"; }
    // What an added record writes after FILE_PATH.
    static std::string NewOwnFields() { return "{FILE_TYPE DEF} ATTRIBUTES"; }
    // The keyword of the record's own list, what comes before it, and how it
    // reads and writes back.
    static constexpr char const* cOwnKey = "ATTRIBUTES";
    static std::string OwnPrefix() { return "{FILE_TYPE DEF} "; }
    static std::vector<SOwnRow> OwnRows()
    {
        return {{"", "ATTRIBUTES"},
                {"ATTRIBUTES", "ATTRIBUTES"},
                {"{ATTRIBUTES {a 1} {a 2}}", "ATTRIBUTES {a 2}"},
                {"{ATTRIBUTES {b x} {B y} {a {two words}} {{} {}}}", "ATTRIBUTES {{} {}} {B y} {a {two words}} {b x}"}};
    }

    static Record Make(CNotifyManager& nm, CIDManager& ids, fs::path const& p, std::string const& ref)
    {
        return Record(nm, ids, p, "DEF", ref);
    }
    // The record added, or null when the container refused it. The new
    // record has the highest identifier; an add observer may have moved it.
    static boost::shared_ptr<Record> Add(Container& c, fs::path const& p)
    {
        auto const before = Count(c);
        c.AddExternalFile(p, "DEF");
        return Count(c) == before ? boost::shared_ptr<Record>() : *std::prev(c.ExternalFileEnd());
    }
    static boost::shared_ptr<Record> LoadOne(Container& c, tcl::CObject const& list)
    {
        return c.LoadExternalFile(list);
    }
    static void Remove(Container& c, CID<unsigned, Record> id) { c.RemoveExternalFile(id); }
    static typename Container::const_iterator Begin(Container const& c) { return c.ExternalFileBegin(); }
    static typename Container::iterator End(Container& c) { return c.ExternalFileEnd(); }
    static typename Container::const_iterator End(Container const& c) { return c.ExternalFileEnd(); }
    static typename Container::iterator Find(Container& c, fs::path const& p) { return c.GetExternalFile(p); }
    static typename Container::const_iterator Find(Container const& c, fs::path const& p)
    {
        return c.GetExternalFile(p);
    }
    static typename Container::iterator Find(Container& c, CID<unsigned, Record> id) { return c.GetExternalFile(id); }

    static void RegisterAdd(Container& c, CObserver<Record>* o) { c.RegisterAddExternalFile(o); }
    static void RegisterChangeRecord(Container& c, CObserver<Record>* o) { c.RegisterChangeExternalFile(o); }
    static void RegisterBeforeDelete(Container& c, CObserver<Record>* o) { c.RegisterBeforeDeleteExternalFile(o); }
    static void RegisterRemove(Container& c, CObserver<CID<unsigned, Record>>* o) { c.RegisterRemoveExternalFile(o); }

    // Every setter: a preparation, then a call that changes nothing.
    static std::vector<SIdleSetter<Record>> IdleSetters()
    {
        auto const none = [](Record&) {};
        return {{"SetFilePath same", none, [](Record& r) { r.SetFilePath(r.GetFilePath()); }},
                {"SetFileType same", none, [](Record& r) { r.SetFileType(r.GetFileType()); }},
                {"SetAttribute same", [](Record& r) { r.SetAttribute("a", "1"); },
                 [](Record& r) { r.SetAttribute("a", "1"); }},
                {"ResetAttribute absent", none, [](Record& r) { r.ResetAttribute("absent"); }},
                {"ClearAttributes of none", [](Record& r) { r.ClearAttributes(); },
                 [](Record& r) { r.ClearAttributes(); }}};
    }
};

struct SFileNetSetKind : SKindBase<SFileNetSetKind> {
    using Record = CFileNetSet;
    using Container = CFileNetSetContainer;
    static constexpr char const* cKeyword = "FILE_NET_SET";
    static constexpr char const* cPlural = "FILE_NET_SETS";
    static std::string OwnFields() { return "{NETS 3 5 40}"; }
    static std::string NewOwnFields() { return "NETS"; }
    static constexpr char const* cOwnKey = "NETS";
    static std::string OwnPrefix() { return ""; }
    static std::vector<SOwnRow> OwnRows()
    {
        return {{"", "NETS"},
                {"NETS", "NETS"},
                {"{NETS 5 3 5}", "NETS 3 5"},
                {"{NETS x 12abc 4294967295}", "NETS 0 12 4294967295"}};
    }

    static Record Make(CNotifyManager& nm, CIDManager& ids, fs::path const& p, std::string const& ref)
    {
        return Record(nm, ids, p, ref);
    }
    static boost::shared_ptr<Record> Add(Container& c, fs::path const& p) { return c.AddFileNetSet(p); }
    static boost::shared_ptr<Record> LoadOne(Container& c, tcl::CObject const& list) { return c.LoadFileNetSet(list); }
    static void Remove(Container& c, CID<unsigned, Record> id) { c.RemoveFileNetSet(id); }
    static typename Container::const_iterator Begin(Container const& c) { return c.FileNetSetBegin(); }
    static typename Container::iterator End(Container& c) { return c.FileNetSetEnd(); }
    static typename Container::const_iterator End(Container const& c) { return c.FileNetSetEnd(); }
    static typename Container::iterator Find(Container& c, fs::path const& p) { return c.GetFileNetSet(p); }
    static typename Container::const_iterator Find(Container const& c, fs::path const& p) { return c.GetFileNetSet(p); }
    static typename Container::iterator Find(Container& c, CID<unsigned, Record> id) { return c.GetFileNetSet(id); }

    static void RegisterAdd(Container& c, CObserver<Record>* o) { c.RegisterAddFileNetSet(o); }
    static void RegisterChangeRecord(Container& c, CObserver<Record>* o) { c.RegisterChangeFileNetSet(o); }
    static void RegisterBeforeDelete(Container& c, CObserver<Record>* o) { c.RegisterBeforeDeleteFileNetSet(o); }
    static void RegisterRemove(Container& c, CObserver<CID<unsigned, Record>>* o) { c.RegisterRemoveFileNetSet(o); }

    static std::vector<SIdleSetter<Record>> IdleSetters()
    {
        auto const none = [](Record&) {};
        return {{"SetFilePath same", none, [](Record& r) { r.SetFilePath(r.GetFilePath()); }},
                {"AddNet present", [](Record& r) { r.AddNet(7u); }, [](Record& r) { r.AddNet(7u); }},
                {"RemoveNet absent", none, [](Record& r) { r.RemoveNet(99u); }},
                {"RemoveAllNets of none", [](Record& r) { r.RemoveAllNets(); }, [](Record& r) { r.RemoveAllNets(); }}};
    }
};

// A fresh directory holding <root>/a/b/, the directory of the reference file
// <root>/a/b/db.lay (which need not exist), and <root>/a/c/; a database's
// two managers and a log of announcements.
class CFileRecordTest : public ::testing::Test {
protected:
    CFileRecordTest() : m_root(m_dir.root())
    {
        fs::create_directories(m_root / "a" / "b");
        fs::create_directories(m_root / "a" / "c");
        m_reference = (m_root / "a" / "b" / "db.lay").string();
    }
    // An absolute path below the root.
    fs::path At(std::string const& relative) const { return m_root / relative; }
    std::string const& Reference() const { return m_reference; }

    CNotifyManager nm;
    CIDManager ids;
    Log log;

private:
    vektest::CTempDir m_dir;
    fs::path m_root;
    std::string m_reference;
};

// The text of a list whose elements have the given texts.
inline std::string listText(std::vector<std::string> const& elements)
{
    tcl::CObject list;
    for (auto const& e : elements)
        list.push_back(e);
    return list.StringGet();
}
// {KEYWORD {ID id} {FILE_PATH path} own...}, quoted as the writer quotes;
// without an id the ID pair is left out.
inline std::string recordText(char const* keyword, std::optional<std::string> const& id, std::string const& path,
                              std::string const& own)
{
    tcl::CObject list = tcl::CList(keyword);
    if (id)
        list.push_back(tcl::CObject(tcl::CList("ID", *id)));
    list.push_back(tcl::CObject(tcl::CList("FILE_PATH", path)));
    return list.StringGet() + (own.empty() ? "" : " " + own);
}
// A section holding {PLURAL r ...} among other elements.
inline tcl::CObject sectionOf(char const* plural, std::vector<std::string> const& records)
{
    tcl::CObject sub = tcl::CList(plural);
    for (auto const& r : records)
        sub.push_back(tcl::CObject(r));
    tcl::CObject section;
    section.push_back(tcl::CObject("OTHER 1"));
    section.push_back(sub);
    return section;
}
using vektest::errorOf;

}  // namespace test
}  // namespace db
}  // namespace vek

#endif
