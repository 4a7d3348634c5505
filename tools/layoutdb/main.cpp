// layoutdb: the host's stand-in. Creates a layout database, loads a database
// file into it (the bundled sample by default), prints what it holds and, when
// asked, saves it to a file or to standard output.

#include <cerrno>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>

#include <cpp/files.h>
#include <cpp/geometry.h>
#include <db/componentdatabase.h>
#include <db/version.h>
#include <lib/manager.h>
#include <res/profile.h>
#include <tcl/file.h>
#include <tcl/interpreter.h>
#include <tcl/object.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/netcontainer.h>
#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>
#include <vek/db/unravelcmdsetcontainer.h>

#ifndef VEK_SAMPLE_FILE
#define VEK_SAMPLE_FILE "examples/sample.lay"
#endif
#ifndef VEK_INSTALLED_SAMPLE
#define VEK_INSTALLED_SAMPLE "../share/vekdb/sample.lay"
#endif
#ifndef VEK_VERSION
#define VEK_VERSION "0"
#endif

namespace {

// The newest database version this host reads, and the one it writes.
const int cHostMajor = 1;
const int cHostMinor = 0;
const char* const cHostBuild = "layoutdb";

// Exit statuses.
const int cDone = 0;
const int cFailed = 1;
const int cBadUsage = 2;

const char cUsage[] =
    "usage: layoutdb [--check] [-o OUTPUT] [DATABASE]\n"
    "       layoutdb --help | --version\n"
    "  Loads DATABASE (default: the bundled sample) and prints what it holds.\n"
    "  -o OUTPUT  saves the database to OUTPUT (\"-\" for standard output; the\n"
    "             summary then goes to standard error)\n"
    "  --check    saves, loads the saved form again and saves once more;\n"
    "             fails unless both saved texts are identical\n"
    "  --help     prints this text on standard output\n"
    "  --version  prints the version of layoutdb and of the database it writes\n"
    "exit status: 0 done; 1 the database could not be read, loaded, checked or\n"
    "  saved (a line beginning \"layoutdb: \" names the file and says why);\n"
    "  2 bad usage\n";

// A failure with its line for standard error, the "layoutdb: " prefix left out.
struct SFailure {
    std::string line;
};

// Writes all of the text to a standard stream.
void Put(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0 && (put == 0 || errno != EINTR))
            throw SFailure{std::string("Cannot write standard ") + (fd == 1 ? "output" : "error") + ": " +
                           std::strerror(put == 0 ? EIO : errno)};
        if (put > 0)
            done += static_cast<std::size_t>(put);
    }
}

// The reason goes to standard error; if that fails too, the status still tells.
int Report(const std::string& line, int status)
{
    try {
        Put(2, "layoutdb: " + line + '\n');
    } catch (const SFailure&) {
    }
    return status;
}

// Prints an answer on standard output.
int Print(const std::string& text)
{
    try {
        Put(1, text);
    } catch (const SFailure& failure) {
        return Report(failure.line, cFailed);
    } catch (const std::exception& e) {
        return Report(e.what(), cFailed);
    }
    return cDone;
}

int BadUsage(const std::string& line)
{
    Report(line, cBadUsage);
    try {
        Put(2, cUsage);
    } catch (const SFailure&) {
    }
    return cBadUsage;
}

// A standard descriptor left closed would be taken by the next file opened, and
// the text meant for it would land there. Fill it with one that refuses
// writes, so that they fail as they would on the closed descriptor.
void GuardStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// Empty when not given: an empty name is refused.
struct SOptions {
    std::string input;
    std::string output;
    bool check = false;
};

// The bundled sample: beside an installed tool, else in the source tree.
std::string DefaultInput()
{
    const boost::filesystem::path installed = (cpp::executableDirectory() / VEK_INSTALLED_SAMPLE).lexically_normal();
    boost::system::error_code ec;
    return boost::filesystem::is_regular_file(installed, ec) ? installed.string() : VEK_SAMPLE_FILE;
}

// A database as the host makes one, with its own manager, profile and interpreter.
struct SHostDatabase {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    // Must stay the last member: it is constructed from the three above, and members are built in
    // order of declaration and destroyed in reverse.
    vek::db::CLayoutDatabase database{manager, profile, interpreter};

    bool Load(const std::string& name, tcl::CObject object, std::string& error)
    {
        const db::CPartIdProvider partIds;
        return database.Load(name, object, db::CDatabaseVersion(cHostMajor, cHostMinor), partIds, &error);
    }
};

// What the last step leaves to the end of the process, which gives a whole
// design's memory back at once instead of record by record. Reachable from
// here, so leak checkers do not count it.
SHostDatabase* gLeftToExit = nullptr;
tcl::CObject* gSavedLeftToExit = nullptr;

std::unique_ptr<tcl::CObject> Save(SHostDatabase& host, const std::string& name)
{
    auto object = std::make_unique<tcl::CObject>();
    std::string error;
    host.database.Save(name, *object, &error, false, cHostMajor, cHostMinor, cHostBuild);
    return object;
}

// Saves the database and drops it: the saved list alone makes the text, and it
// goes before the text is handed back.
std::string SaveAndDrop(std::unique_ptr<SHostDatabase> host, const std::string& name)
{
    const std::unique_ptr<tcl::CObject> object = Save(*host, name);
    host.reset();
    return object->StringGet();
}

// The save of a run that checks nothing: the database and the saved list are
// left to the end of the process, and the list's text is made as it is written.
tcl::CObject SaveLeftToExit(std::unique_ptr<SHostDatabase> host, const std::string& name)
{
    gSavedLeftToExit = Save(*host, name).release();
    gLeftToExit = host.release();
    return *gSavedLeftToExit;
}

std::unique_ptr<SHostDatabase> Load(const std::string& name, tcl::CObject object, const char* what)
{
    auto host = std::make_unique<SHostDatabase>();
    std::string error;
    if (!host->Load(name, std::move(object), error))
        throw SFailure{name + ": " + what + error};
    return host;
}

std::string Describe(const std::string& name, const vek::db::CLayoutDatabase& database)
{
    std::ostringstream out;
    const cpp::CPolygon outline = database.GetBoardOutline();
    const cpp::CBox box = outline.GetBoundingBox();
    out << "database:        " << name << '\n'
        << "version:         " << database.GetVersion().GetText() << '\n'
        << "PCB unit:        " << database.GetPcbUnit() << '\n'
        << "layers:          " << database.GetNumberOfLayers() << '\n'
        << "board outline:   " << outline.size() << " points, box (" << box.GetX1() << ' ' << box.GetY1() << ") - ("
        << box.GetX2() << ' ' << box.GetY2() << ")\n";
    const auto line = [&out](const char* label, auto first, auto last) {
        out << label << std::distance(first, last) << '\n';
    };
    const vek::db::CLayoutDatabase& d = database;
    line("component types: ", d.GetCompTypesOrg().CompTypeBegin(), d.GetCompTypesOrg().CompTypeEnd());
    line("components:      ", d.GetCompsOrg().CompBegin(), d.GetCompsOrg().CompEnd());
    line("nets:            ", d.GetNetsOrg().NetBegin(), d.GetNetsOrg().NetEnd());
    line("command sets:    ", d.GetCmdSets().CmdSetBegin(), d.GetCmdSets().CmdSetEnd());
    line("pin-type groups: ", d.GetPinTypeGroups().PinTypeGroupBegin(), d.GetPinTypeGroups().PinTypeGroupEnd());
    line("signal groups:   ", d.GetSignalGroups().SignalGroupBegin(), d.GetSignalGroups().SignalGroupEnd());
    line("swap groups:     ", d.GetSwapGroups().SwapGroupBegin(), d.GetSwapGroups().SwapGroupEnd());
    line("external files:  ", d.GetExternalFiles().ExternalFileBegin(), d.GetExternalFiles().ExternalFileEnd());
    line("file net sets:   ", d.GetFileNetSets().FileNetSetBegin(), d.GetFileNetSets().FileNetSetEnd());
    return out.str();
}

// Runs one step on a file: an error that does not come as a failure line gets
// the file's name in front.
template <class Step>
auto OnFile(const std::string& name, Step&& step) -> decltype(step())
{
    try {
        return step();
    } catch (const SFailure&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw SFailure{name + ": out of memory"};
    } catch (const std::exception& e) {
        throw SFailure{name + ": " + e.what()};
    }
}

// The file's own errors name it already.
tcl::CObject Read(const std::string& name)
{
    try {
        return tcl::ReadFile(name);
    } catch (const std::runtime_error& e) {
        throw SFailure{e.what()};
    }
}

void Write(const std::string& name, const tcl::CObject& saved)
{
    if (name == "-") {
        if (const int error = tcl::WriteDescriptor(1, saved))
            throw SFailure{std::string("Cannot write standard output: ") + std::strerror(error)};
        Put(1, "\n");
        return;
    }
    try {
        tcl::WriteFile(name, saved);
    } catch (const std::runtime_error& e) {
        throw SFailure{e.what()};
    }
}

// Loads, describes and, when asked, checks; gives the saved value when it is wanted.
// Only one database lives at a time, and the saved lists go as soon as they are text.
// A summary that cannot be printed leaves its failure in report; the work goes on.
tcl::CObject Run(const SOptions& options, std::string& report)
{
    const std::string& input = options.input;
    const auto summary = [&](const std::string& text) {
        try {
            Put(options.output == "-" ? 2 : 1, text);
        } catch (const SFailure& failure) {
            if (report.empty())
                report = failure.line;
        }
    };
    // A run that loads twice has large blocks mapped on their own, so that
    // what the first database frees goes back to the system when it goes
    // instead of staying in the heap beside the second one.
    if (options.check)
        mallopt(M_MMAP_THRESHOLD, 256 << 10);
    return OnFile(input, [&] {
        std::unique_ptr<SHostDatabase> host = Load(input, Read(input), "");
        summary(Describe(input, host->database));
        if (!options.check && options.output.empty())
            return tcl::CObject();
        if (!options.check)
            return SaveLeftToExit(std::move(host), input);
        std::string saved = SaveAndDrop(std::move(host), input);
        const tcl::CObject reloaded(std::move(saved));
        // What the first load and save leave for later lists, and the free
        // pages of the first database, would sit idle beside the second one.
        tcl::ReleaseKeptMemory();
        malloc_trim(0);
        // The second database goes too before its text is made, which then
        // does not come on top of it and the text it was read from.
        saved = SaveAndDrop(Load(input, reloaded, "the saved form does not load again: "), input);
        if (saved != reloaded.StringGet())
            throw SFailure{input + ": the saved form changes when loaded and saved again"};
        summary("round trip:      identical\n");
        return tcl::CObject(std::move(saved));
    });
}

}  // namespace

int main(int argc, char** argv)
{
    GuardStandardDescriptors();
    SOptions options;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnd || arg == "-" || arg.empty() || arg[0] != '-') {
            if (!options.input.empty())
                return BadUsage("more than one DATABASE: " + options.input + " and " + arg);
            if (arg.empty())
                return BadUsage("the DATABASE file name is empty");
            options.input = arg;
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "-o") {
            if (i + 1 == argc)
                return BadUsage("-o needs an OUTPUT file name");
            if (!options.output.empty())
                return BadUsage("-o given twice");
            options.output = argv[++i];
            if (options.output.empty())
                return BadUsage("-o: the OUTPUT file name is empty");
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--help" || arg == "-h") {
            return Print(cUsage);
        } else if (arg == "--version") {
            return Print("layoutdb " VEK_VERSION ", database version " + std::to_string(cHostMajor) + "." +
                         std::to_string(cHostMinor) + "\n");
        } else {
            return BadUsage("unknown option " + arg);
        }
    }
    try {
        if (options.input.empty())
            options.input = DefaultInput();
        std::string report;
        const tcl::CObject saved = Run(options, report);
        if (!options.output.empty())
            OnFile(options.output == "-" ? std::string("standard output") : options.output,
                   [&] { Write(options.output, saved); });
        if (!report.empty())
            return Report(report, cFailed);
    } catch (const SFailure& failure) {
        return Report(failure.line, cFailed);
    } catch (const std::exception& e) {
        return Report(e.what(), cFailed);
    }
    return cDone;
}
