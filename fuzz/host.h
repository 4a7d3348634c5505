#ifndef VEK_FUZZ_HOST_H
#define VEK_FUZZ_HOST_H

// A layout database as the host builds one, and the scratch directory that
// its file names lie in.

#include <cstdlib>
#include <string>

#include <boost/filesystem.hpp>

#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <vek/db/layoutdatabase.h>

namespace vekfuzz {

// A fresh directory for the process, removed at exit, with "designs" in it
// (where database files lie) and no "missing" (a database in a directory
// that does not exist).
inline void removeScratch();
inline const boost::filesystem::path& scratch()
{
    // Never destroyed, so that the removal at exit still finds it.
    static const boost::filesystem::path* const dir = [] {
        std::string name = (boost::filesystem::temp_directory_path() / "vekfuzz-XXXXXX").string();
        if (!mkdtemp(&name[0]))
            std::abort();
        boost::filesystem::create_directories(boost::filesystem::path(name) / "designs");
        std::atexit(removeScratch);
        return new boost::filesystem::path(name);
    }();
    return *dir;
}
inline void removeScratch()
{
    boost::system::error_code ec;
    boost::filesystem::remove_all(scratch(), ec);
}
inline std::string designFile() { return (scratch() / "designs" / "board.lay").string(); }
inline std::string missingDirFile() { return (scratch() / "missing" / "board.lay").string(); }

struct SHost {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    vek::db::CLayoutDatabase db{manager, profile, interpreter};

    // Load as the host reads a file, version 1.0.
    bool Load(const std::string& file, const std::string& text, std::string& error)
    {
        tcl::CObject object(text);
        const ::db::CPartIdProvider partIds;
        return db.Load(file, object, ::db::CDatabaseVersion(1, 0), partIds, &error);
    }
    std::string Save(const std::string& file) const
    {
        tcl::CObject object;
        std::string unused;
        db.Save(file, object, &unused, false, 1, 0, "fuzz");
        return object.StringGet();
    }
};

}  // namespace vekfuzz

#endif
