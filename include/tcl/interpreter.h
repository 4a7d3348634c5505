#ifndef TCL_INTERPRETER_H
#define TCL_INTERPRETER_H

// The host's Tcl interpreter, which every database receives.

#include <string>

#include <boost/noncopyable.hpp>

#include <tcl/object.h>

struct Tcl_Interp;

namespace tcl {

class IInterpreter : private boost::noncopyable {
public:
    virtual ~IInterpreter();
    // The interpreter's handle; it belongs to the interpreter.
    virtual Tcl_Interp* GetInterp() const = 0;
    // Evaluates the script at global level and returns its result. Raises
    // std::runtime_error with the interpreter's error text when the script fails.
    virtual CObject Eval(const std::string& script) = 0;
};

// An interpreter of libtcl with Tcl's built-in commands, deleted with the object.
class CInterpreter : public IInterpreter {
public:
    CInterpreter();
    ~CInterpreter() override;
    Tcl_Interp* GetInterp() const override { return m_interp; }
    CObject Eval(const std::string& script) override;

private:
    Tcl_Interp* m_interp;
};

}  // namespace tcl

#endif
