#ifndef VEK_FUZZ_HOST_H
#define VEK_FUZZ_HOST_H

// A layout database as the host builds one, and the scratch directory that
// its file names lie in.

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

// The directory that database files lie in: "designs" exists, "missing"
// does not (a database in a directory that does not exist). Its name is the
// same in every process, so that an input found by one reproduces in another;
// it holds nothing but the empty "designs", which stays.
inline const boost::filesystem::path& scratch()
{
    static const boost::filesystem::path dir = [] {
        const boost::filesystem::path top = boost::filesystem::temp_directory_path() / "vekfuzz-scratch";
        boost::filesystem::create_directories(top / "designs");
        return top;
    }();
    return dir;
}
inline std::string designFile() { return (scratch() / "designs" / "board.lay").string(); }
inline std::string missingDirFile() { return (scratch() / "missing" / "board.lay").string(); }

// The host's services, made once: an interpreter costs far more than a
// database, and loading and saving never use it.
struct SServices {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
};
inline SServices& services()
{
    static SServices* const shared = new SServices;  // alive for databases destroyed at exit
    return *shared;
}

struct SHost {
    vek::db::CLayoutDatabase db{services().manager, services().profile, services().interpreter};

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
