#ifndef VEK_BENCH_LISTWALK_H
#define VEK_BENCH_LISTWALK_H

// What the benchmarks over database texts share: the full walk of a text by
// our list value and by libtcl (the yardsticks of loading), the timing of
// one step per iteration, and peak memory measured in a forked child.

#include <tcl/object.h>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <tcl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace vekbench {

using tcl::CObject;
using tcl::ListFile;

// What a walk saw; both walks must see the same.
struct Tally {
    unsigned long elements = 0;
    unsigned long leafBytes = 0;
    unsigned long entities = 0;
    unsigned long idSum = 0;

    bool operator==(const Tally& o) const
    {
        return elements == o.elements && leafBytes == o.leafBytes && entities == o.entities && idSum == o.idSum;
    }
};

// Entity lists are headed by these; a walk looks up their identifier and
// another field through the keyword lookups. Null when head is none of them.
inline const char* EntityField(const char* head, std::size_t length)
{
    auto is = [&](const char* kind) { return std::memcmp(head, kind, length) == 0; };
    switch (length) {
    case 3:
        return is("NET") ? "NAME" : is("PIN") ? "COMPONENT_NAME" : is("VIA") ? "POSITION" : nullptr;
    case 5:
        return is("TRACE") ? "LAYER_NAME" : nullptr;
    case 7:
        return is("SEGMENT") ? "END_POINT" : nullptr;
    case 8:
        return is("PIN_TYPE") ? "PIN_NUMBER" : nullptr;
    case 9:
        return is("COMPONENT") ? "REFDES" : nullptr;
    case 14:
        return is("COMPONENT_TYPE") ? "NAME" : nullptr;
    default:
        return nullptr;
    }
}

// Visits every element of every level; an element of more than one element
// is a list to walk, any other a leaf.
inline void WalkOurs(const CObject& list, Tally& tally)
{
    const std::size_t n = list.size();
    for (unsigned i = 0; i < n; ++i) {
        const CObject element = list[i];
        ++tally.elements;
        if (element.size() > 1) {
            WalkOurs(element, tally);
            continue;
        }
        const std::string text = element.StringGet();
        tally.leafBytes += text.size();
        const char* field = i == 0 && n > 1 ? EntityField(text.data(), text.size()) : nullptr;
        if (field) {
            ++tally.entities;
            tally.idSum += std::strtoul(ListFile::RequireString("ID", list).c_str(), nullptr, 10);
            tally.leafBytes += ListFile::Require(field, list).size();
        }
    }
}

// Tcl's counterpart of the keyword lookup: the first element headed by key.
inline Tcl_Obj* TclFind(Tcl_Obj* list, const char* key)
{
    int n = 0;
    Tcl_Obj** elements = nullptr;
    Tcl_ListObjGetElements(nullptr, list, &n, &elements);
    for (int i = 0; i < n; ++i) {
        int m = 0;
        Tcl_Obj** words = nullptr;
        if (Tcl_ListObjGetElements(nullptr, elements[i], &m, &words) == TCL_OK && m > 0 &&
            std::strcmp(Tcl_GetString(words[0]), key) == 0)
            return elements[i];
    }
    return nullptr;
}

inline void WalkTcl(Tcl_Obj* list, Tally& tally)
{
    int n = 0;
    Tcl_Obj** elements = nullptr;
    Tcl_ListObjGetElements(nullptr, list, &n, &elements);
    for (int i = 0; i < n; ++i) {
        ++tally.elements;
        int m = 0;
        Tcl_Obj** words = nullptr;
        if (Tcl_ListObjGetElements(nullptr, elements[i], &m, &words) == TCL_OK && m > 1) {
            WalkTcl(elements[i], tally);
            continue;
        }
        // Each leaf's text taken as a std::string, as on our side and as a loader does.
        int length = 0;
        const char* chars = Tcl_GetStringFromObj(elements[i], &length);
        const std::string text(chars, static_cast<std::size_t>(length));
        tally.leafBytes += text.size();
        const char* field = i == 0 && n > 1 ? EntityField(text.data(), text.size()) : nullptr;
        if (field) {
            ++tally.entities;
            Tcl_Obj* value = nullptr;
            Tcl_ListObjIndex(nullptr, TclFind(list, "ID"), 1, &value);
            tally.idSum += std::strtoul(Tcl_GetString(value), nullptr, 10);
            int found = 0;
            Tcl_ListObjLength(nullptr, TclFind(list, field), &found);
            tally.leafBytes += static_cast<unsigned long>(found);
        }
    }
}

inline Tcl_Obj* NewTclText(const std::string& text)
{
    Tcl_Obj* obj = Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    Tcl_IncrRefCount(obj);
    return obj;
}

// The peak resident size (VmHWM over VmRSS before) that task adds to the
// process, measured in a forked child.
inline long StatusKb(const char* field)
{
    long value = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
                value = std::atol(line + length + 1);
                break;
            }
        }
        std::fclose(status);
    }
    return value;
}

inline double PeakBytes(const std::function<void()>& task)
{
    malloc_trim(0);
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const long before = StatusKb("VmRSS");
        task();
        const double added = 1024.0 * static_cast<double>(StatusKb("VmHWM") - before);
        if (write(fds[1], &added, sizeof added) != static_cast<ssize_t>(sizeof added))
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    double added = -1;
    if (child < 0 || read(fds[0], &added, sizeof added) != static_cast<ssize_t>(sizeof added))
        added = -1;
    close(fds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return added;
}

// Seconds of the fastest and of the first iteration of the benchmarks that
// ran, for the ratios.
inline std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

inline std::map<std::string, double>& FirstSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

inline double Now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Runs one timed step per iteration (setup and teardown untimed) and keeps
// its fastest and its first time under name; bytes is the text it works on.
template <class Setup, class Step, class Teardown>
void Timed(benchmark::State& state, const char* name, std::size_t bytes, Setup setup, Step step, Teardown teardown)
{
    double fastest = 1e300;
    double first = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto input = setup();
        state.ResumeTiming();
        const double start = Now();
        step(input);
        const double took = Now() - start;
        fastest = std::min(fastest, took);
        if (first < 0)
            first = took;
        state.PauseTiming();
        teardown(input);
        state.ResumeTiming();
    }
    // The fastest run is the one least disturbed by the rest of the machine;
    // the first is the one a program that reads a file once sees (Tcl reuses
    // the memory it freed in later runs).
    Seconds()[name] = fastest;
    FirstSeconds()[name] = first;
    state.counters["fastest_ms"] = fastest * 1e3;
    state.counters["first_ms"] = first * 1e3;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The timed full walks of text, under "walk_ours" and "walk_tcl"; each
// value is read from a fresh copy of the text and dropped untimed. What the
// last walk saw is returned.
inline Tally TimedWalkOurs(benchmark::State& state, const std::string& text)
{
    Tally seen;
    Timed(
        state, "walk_ours", text.size(), [] { return CObject(); },
        [&](CObject& root) {
            root = CObject(std::string(text));
            seen = Tally();
            WalkOurs(root, seen);
        },
        [](CObject& root) { root = CObject(); });
    return seen;
}

inline Tally TimedWalkTcl(benchmark::State& state, const std::string& text)
{
    Tally seen;
    Timed(
        state, "walk_tcl", text.size(), [] { return static_cast<Tcl_Obj*>(nullptr); },
        [&](Tcl_Obj*& root) {
            root = NewTclText(text);
            seen = Tally();
            WalkTcl(root, seen);
        },
        [](Tcl_Obj*& root) { Tcl_DecrRefCount(root); });
    return seen;
}

// The main of a program of these benchmarks: prepare runs once, before any
// benchmark (to build the text and measure peaks in a still untouched process).
inline int Main(int argc, char** argv, const std::function<void()>& prepare)
{
    Tcl_FindExecutable(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vekbench

#endif
