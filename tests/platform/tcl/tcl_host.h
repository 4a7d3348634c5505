#ifndef TESTS_PLATFORM_TCL_TCL_HOST_H
#define TESTS_PLATFORM_TCL_TCL_HOST_H

// Real libtcl, started once per test program, as the host would have it.

#include <string>
#include <vector>

#include <tcl.h>

namespace tcltest {

inline void StartTcl()
{
    static const bool started = (Tcl_FindExecutable(nullptr), true);
    (void)started;
}

// A backslash before a four-byte lead and two trail bytes without the third:
// Tcl substitutes a three-byte surrogate for two bytes and writes past the end
// of its buffer, so such texts are not shown to Tcl.
inline bool OverrunsTcl(const std::string& text)
{
    auto trail = [&](std::size_t i) { return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    for (std::size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i + 1)) {
        const unsigned char lead = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (lead >= 0xF0 && lead < 0xF8 && trail(i + 2) && trail(i + 3) && !trail(i + 4))
            return true;
    }
    return false;
}

// Tcl's own reading of text as a list: true and the elements, or false.
inline bool TclSplit(const std::string& text, std::vector<std::string>& elements)
{
    StartTcl();
    Tcl_Obj* obj = Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    Tcl_IncrRefCount(obj);
    int count = 0;
    Tcl_Obj** items = nullptr;
    const bool ok = Tcl_ListObjGetElements(nullptr, obj, &count, &items) == TCL_OK;
    elements.clear();
    for (int i = 0; ok && i < count; ++i) {
        int length = 0;
        const char* bytes = Tcl_GetStringFromObj(items[i], &length);
        elements.emplace_back(bytes, static_cast<std::size_t>(length));
    }
    Tcl_DecrRefCount(obj);
    return ok;
}

// The same through Tcl_SplitList, for texts without NUL bytes.
inline bool TclSplitList(const std::string& text, std::vector<std::string>& elements)
{
    StartTcl();
    int count = 0;
    const char** items = nullptr;
    const bool ok = Tcl_SplitList(nullptr, text.c_str(), &count, &items) == TCL_OK;
    elements.clear();
    if (ok) {
        elements.assign(items, items + count);
        Tcl_Free(reinterpret_cast<char*>(items));
    }
    return ok;
}

// The text Tcl writes for a list of these elements.
inline std::string TclJoin(const std::vector<std::string>& elements)
{
    StartTcl();
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    Tcl_IncrRefCount(list);
    for (const std::string& e : elements)
        Tcl_ListObjAppendElement(nullptr, list, Tcl_NewStringObj(e.data(), static_cast<int>(e.size())));
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(list, &length);
    std::string text(bytes, static_cast<std::size_t>(length));
    Tcl_DecrRefCount(list);
    return text;
}

}  // namespace tcltest

#endif
