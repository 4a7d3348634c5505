/*
 * Runs scripts through tcl::CInterpreter and checks what comes back: a result object that reads as
 * text or as a list, or a std::runtime_error carrying the interpreter's own message. Each test
 * builds its own interpreters, so no variable or procedure carries over from one test to the next.
 */
#include <tcl/interpreter.h>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(Interpreter, EvaluatesScriptsAtGlobalLevel)
{
    tcl::CInterpreter interpreter;
    EXPECT_EQ("3", interpreter.Eval("expr {1 + 2}").StringGet());
    interpreter.Eval("proc twice {x} {return [list $x $x]}");
    // The braces make a b one argument, so twice returns {a b} {a b}: two elements, not four, and
    // element 1 reads without its braces.
    const tcl::CObject result = interpreter.Eval("twice {a b}");
    ASSERT_EQ(2u, result.size());
    EXPECT_EQ("a b", result[1].StringGet());
    EXPECT_EQ("", interpreter.Eval("").StringGet());
    EXPECT_NE(nullptr, interpreter.GetInterp());
}

TEST(Interpreter, FailuresRaiseWithTheInterpretersText)
{
    tcl::CInterpreter interpreter;
    // script, error text
    const struct { const char* script; const char* error; } cases[] = {
        {"error {went wrong}", "went wrong"},
        {"no_such_command", "invalid command name \"no_such_command\""},
        {"break", "invoked \"break\" outside of a loop"},
        {"continue", "invoked \"continue\" outside of a loop"},
        {"set x {", "missing close-brace"},
    };
    for (const auto& c : cases) {
        try {
            interpreter.Eval(c.script);
            ADD_FAILURE() << c.script;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(c.error, std::string(e.what())) << c.script;
        }
    }
    // The interpreter that has just failed five times must still work, and a return at top level
    // counts as a normal result, unlike break and continue.
    EXPECT_EQ("ok", interpreter.Eval("return ok").StringGet());
}

TEST(Interpreter, InterpretersAreIndependent)
{
    tcl::CInterpreter first;
    tcl::CInterpreter second;
    first.Eval("set shared 1");
    EXPECT_EQ("1", first.Eval("info exists shared").StringGet());
    EXPECT_EQ("0", second.Eval("info exists shared").StringGet());
}

}  // namespace
