// layoutdb: the host's stand-in. Creates a layout database, loads a database
// file into it (the bundled sample by default), prints what it holds and, when
// asked, saves it to a file or to standard output.

#include <cstring>
#include <iterator>
#include <exception>
#include <iostream>
#include <string>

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
// A build can define its own path. This default is relative, so it is looked up from the current
// directory.
#define VEK_SAMPLE_FILE "examples/sample.lay"
#endif

namespace {

// The newest database version this host reads, and the one it writes.
const int cHostMajor = 1;
const int cHostMinor = 0;
const char* const cHostBuild = "layoutdb";

// Goes to standard error, so standard output carries no usage text, and returns 2 to tell a bad
// command line from a failed run, which returns 1.
int usage()
{
    std::cerr << "usage: layoutdb [--check] [-o OUTPUT] [DATABASE]\n"
                 "  Loads DATABASE (default: the bundled sample) and prints what it holds.\n"
                 "  -o OUTPUT  saves the database to OUTPUT (\"-\" for standard output)\n"
                 "  --check    saves, loads the saved form again and saves once more;\n"
                 "             fails unless both saved texts are identical\n";
    return 2;
}

// A database as the host makes one, with its own manager, profile and interpreter.
struct SHostDatabase {
    lib::KManager manager;
    res::CProfile profile;
    tcl::CInterpreter interpreter;
    // Must stay the last member: it is constructed from the three above, and members are built in
    // order of declaration and destroyed in reverse.
    vek::db::CLayoutDatabase database{manager, profile, interpreter};

    // Returns false with the reason in error. The part id provider is a local that lives only for
    // this call.
    bool Load(const std::string& name, tcl::CObject object, std::string& error)
    {
        const db::CPartIdProvider partIds;
        return database.Load(name, object, db::CDatabaseVersion(cHostMajor, cHostMinor), partIds, &error);
    }
    tcl::CObject Save(const std::string& name) const
    {
        tcl::CObject object;
        std::string error;
        // Version and build are constants, so two saves under the same name cannot differ through
        // these arguments. The round trip check in main relies on that.
        database.Save(name, object, &error, false, cHostMajor, cHostMinor, cHostBuild);
        return object;
    }
};

void describe(const std::string& name, const vek::db::CLayoutDatabase& database)
{
    const cpp::CPolygon outline = database.GetBoardOutline();
    const cpp::CBox box = outline.GetBoundingBox();
    std::cout << "database:        " << name << '\n'
              << "version:         " << database.GetVersion().GetText() << '\n'
              << "PCB unit:        " << database.GetPcbUnit() << '\n'
              << "layers:          " << database.GetNumberOfLayers() << '\n'
              << "board outline:   " << outline.size() << " points, box (" << box.GetX1() << ' ' << box.GetY1()
              << ") - (" << box.GetX2() << ' ' << box.GetY2() << ")\n";
    // Generic because the containers have their own iterator types. Counting from begin to end
    // needs nothing else from them.
    const auto line = [](const char* label, auto first, auto last) {
        std::cout << label << std::distance(first, last) << '\n';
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
}

}  // namespace

// Returns 0 on success, 1 when loading, checking or an exception fails the run, and 2 for a bad
// command line.
int main(int argc, char** argv)
{
    std::string input = VEK_SAMPLE_FILE;
    std::string output;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        // A "-o" without a following argument drops through to the option test below and prints
        // the usage. A lone "-" is not an option and becomes the input name; of several names the
        // last one wins.
        if (!std::strcmp(argv[i], "-o") && i + 1 < argc)
            output = argv[++i];
        else if (!std::strcmp(argv[i], "--check"))
            check = true;
        else if (argv[i][0] == '-' && argv[i][1] != '\0')
            return usage();
        else
            input = argv[i];
    }
    // Exceptions from reading, loading, saving or writing end up in the one handler below, which
    // prints their text and returns 1.
    try {
        SHostDatabase host;
        std::string error;
        if (!host.Load(input, tcl::ReadFile(input), error)) {
            std::cerr << input << ": " << error << '\n';
            return 1;
        }
        // Printed before any saving, so with "-o -" the summary comes ahead of the database text
        // on standard output.
        describe(input, host.database);

        // Saved once and used for both the check and the output, so the text that was checked is
        // the text that gets written.
        const tcl::CObject saved = host.Save(input);
        if (check) {
            // A fresh host, so nothing left in the first database, manager or interpreter can make
            // the second load succeed.
            SHostDatabase again;
            if (!again.Load(input, saved, error)) {
                std::cerr << input << ": the saved form does not load again: " << error << '\n';
                return 1;
            }
            // Compares two saved forms, not the input file, whose layout may differ from what a
            // save produces. The name must be the same in both saves, as it is passed to each.
            if (again.Save(input).StringGet() != saved.StringGet()) {
                std::cerr << input << ": the saved form changes when loaded and saved again\n";
                return 1;
            }
            std::cout << "round trip:      identical\n";
        }
        // Reached only after a requested check has passed, so a failed check leaves the output
        // file untouched. Without -o the name is empty and nothing is written.
        if (output == "-")
            std::cout << saved.StringGet() << '\n';
        else if (!output.empty())
            tcl::WriteFile(output, saved);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
