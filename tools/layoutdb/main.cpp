// layoutdb: the host's stand-in. Reads a database file (the bundled sample by
// default) through the list layer and writes it back to a file or stdout.

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include <tcl/file.h>
#include <tcl/object.h>

#ifndef VEK_SAMPLE_FILE
#define VEK_SAMPLE_FILE "examples/sample.lay"
#endif

namespace {

int usage()
{
    std::cerr << "usage: layoutdb [-o OUTPUT] [DATABASE]\n"
                 "  Reads DATABASE (default: the bundled sample) and writes it to OUTPUT,\n"
                 "  or to standard output when OUTPUT is \"-\" or not given.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string input = VEK_SAMPLE_FILE;
    std::string output = "-";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-o") && i + 1 < argc)
            output = argv[++i];
        else if (!std::strcmp(argv[i], "-h") || !std::strcmp(argv[i], "--help") || argv[i][0] == '-')
            return usage();
        else
            input = argv[i];
    }
    try {
        const tcl::CObject text = tcl::ReadFile(input);
        if (!text.IsList()) {
            std::cerr << input << ": not a Tcl list\n";
            return 1;
        }
        tcl::CObject database;
        for (std::size_t i = 0; i < text.size(); ++i)
            database.push_back(text[static_cast<unsigned>(i)]);
        std::cerr << input << ": " << database.size() << " elements\n";
        if (output == "-")
            std::cout << database.StringGet() << '\n';
        else
            tcl::WriteFile(output, database);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
