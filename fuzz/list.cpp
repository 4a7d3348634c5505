// The list reader and writer against libtcl: every level of any text reads as
// Tcl reads it (a list or not, and the same elements), and the elements
// written again give Tcl's text, which reads back as the same elements.

#include <cstdint>
#include <string>
#include <vector>

#include <tcl/object.h>

#include "fuzz/check.h"
#include "platform/tcl/tcl_host.h"
#include "support/elements.h"

namespace {

using tcl::CObject;
using vekfuzz::fail;
using vekfuzz::shown;

// Levels below this are not compared; texts nest far deeper than any design does.
const int cMaxDepth = 8;

// Tcl's elements of text, or false when Tcl cannot read it as a list.
// Tcl_SplitList stops at a NUL byte, so texts with one go through the object
// reader alone; both readers must agree on the others.
bool tclElements(const std::string& text, std::vector<std::string>& elements)
{
    const bool ok = tcltest::TclSplit(text, elements);
    if (text.find('\0') == std::string::npos) {
        std::vector<std::string> split;
        if (tcltest::TclSplitList(text, split) != ok || split != elements)
            fail("Tcl's two readers differ", shown(text));
    }
    return ok;
}

void checkWriting(const CObject& list, const std::vector<std::string>& elements)
{
    CObject fromTexts;
    CObject fromElements;
    for (unsigned i = 0; i < elements.size(); ++i) {
        fromTexts.push_back(CObject(elements[i]));
        fromElements.push_back(list[i]);
    }
    const std::string written = fromTexts.StringGet();
    if (written != tcltest::TclJoin(elements))
        fail("written otherwise than Tcl writes", shown(written) + ", by Tcl " + shown(tcltest::TclJoin(elements)));
    if (fromElements.StringGet() != written)
        fail("elements written otherwise than their texts",
             shown(fromElements.StringGet()) + ", texts " + shown(written));
    if (vektest::Elements(CObject(written)) != elements)
        fail("written text reads back otherwise", shown(written));
}

void checkReading(const CObject& obj, int depth)
{
    const std::string text = obj.StringGet();
    if (tcltest::OverrunsTcl(text)) {
        // Not for Tcl's eyes; ours must still read it safely.
        vektest::Elements(obj);
        return;
    }
    std::vector<std::string> expected;
    const bool ok = tclElements(text, expected);
    if (obj.IsList() != ok)
        fail(ok ? "a list for Tcl is not one for us" : "not a list for Tcl but for us", shown(text));
    if (!ok)
        return;
    const std::vector<std::string> ours = vektest::Elements(obj);
    if (ours != expected) {
        std::string what = shown(text) + "\n Tcl: ";
        for (const std::string& e : expected)
            what += "[" + shown(e) + "]";
        what += "\n ours:";
        for (const std::string& e : ours)
            what += "[" + shown(e) + "]";
        fail("elements otherwise than Tcl's", what);
    }
    checkWriting(obj, expected);
    for (unsigned i = 0; depth < cMaxDepth && i < obj.size(); ++i) {
        const CObject element = obj[i];
        if (element.StringGet() != text)
            checkReading(element, depth + 1);
    }
}

}  // namespace

void vekfuzz::fuzzOne(const std::uint8_t* data, std::size_t size)
{
    const std::string text = vekfuzz::bytes(data, size);
    checkReading(CObject(text), 0);
    // Also read in place from a longer buffer, as nested levels of a file are.
    const CObject outer(std::string(64, ' ') + "{" + text + "}");
    if (outer.IsList() && outer.size() == 1)
        checkReading(outer[0], 1);
}
