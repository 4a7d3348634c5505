// Runs a harness over its checked-in corpus, in the normal and the sanitizer
// build, where libFuzzer is not linked:
//   fuzz_<harness>_replay [--pending LIST] DIR|FILE...
// Each DIR is fuzz/corpus/<harness>; a FILE is one input (a reproducer). An input listed in LIST as
// "<harness>/<file>" fails for a known reason not yet mended and is skipped;
// run it alone, as a FILE, to see whether it passes.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = boost::filesystem;

namespace {

std::string readAll(const fs::path& file)
{
    std::ifstream in(file.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entries of the pending list: one "<harness>/<file>" a line, "#" comments.
std::set<std::string> readPending(const std::string& list)
{
    std::set<std::string> pending;
    std::istringstream in(readAll(list));
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty())
            pending.insert(line);
    }
    return pending;
}

void run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv)
{
    std::set<std::string> pending;
    std::vector<fs::path> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pending" && i + 1 < argc)
            pending = readPending(argv[++i]);
        else
            dirs.emplace_back(arg);
    }
    int replayed = 0;
    for (const fs::path& dir : dirs) {
        std::vector<fs::path> files;
        if (fs::is_regular_file(dir)) {
            files.push_back(dir);
        } else if (fs::is_directory(dir)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(dir))
                if (fs::is_regular_file(entry.path()))
                    files.push_back(entry.path());
        } else {
            std::fprintf(stderr, "no corpus directory or file %s\n", dir.string().c_str());
            return 1;
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
            if (pending.count(name)) {
                std::printf("%s: skipped, pending\n", name.c_str());
                continue;
            }
            std::printf("%s\n", name.c_str());
            std::fflush(stdout);
            run(readAll(file));
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
