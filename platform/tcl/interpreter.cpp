/*
 * Wraps one Tcl interpreter for the lifetime of its object and runs scripts in it, turning Tcl
 * errors into exceptions. Variables and procedures that a script defines at global level remain
 * for later calls.
 */
#include <tcl/interpreter.h>

#include <climits>
#include <stdexcept>

#include <tcl.h>

namespace tcl {

namespace {

// Tcl finds its encodings once per process, before the first interpreter.
void initialiseTcl()
{
    static const bool done = (Tcl_FindExecutable(nullptr), true);
    (void)done;
}

}  // namespace

IInterpreter::~IInterpreter() = default;

CInterpreter::CInterpreter()
{
    initialiseTcl();
    m_interp = Tcl_CreateInterp();
    if (!m_interp)
        throw std::runtime_error("Tcl could not create an interpreter");
}

CInterpreter::~CInterpreter() { Tcl_DeleteInterp(m_interp); }

CObject CInterpreter::Eval(const std::string& script)
{
    // Tcl_NewStringObj takes the length as an int, so a larger size would be cut down in the cast.
    if (script.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error("Bad argument: the Tcl script is too long");
    Tcl_Obj* code = Tcl_NewStringObj(script.data(), static_cast<int>(script.size()));
    // A new Tcl object starts with no references; holding one keeps the script alive until
    // evaluation ends.
    Tcl_IncrRefCount(code);
    int status = Tcl_EvalObjEx(m_interp, code, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(code);
    if (status == TCL_ERROR)
        throw std::runtime_error(Tcl_GetStringResult(m_interp));
    // A loop command that reaches the top level has no loop to act on, so it is reported as an
    // error.
    if (status == TCL_BREAK || status == TCL_CONTINUE)
        throw std::runtime_error(status == TCL_BREAK ? "invoked \"break\" outside of a loop"
                                                     : "invoked \"continue\" outside of a loop");
    return CObject(Tcl_GetObjResult(m_interp));
}

}  // namespace tcl
