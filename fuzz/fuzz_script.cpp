// A driver script: loading any text must not crash; a script that loads must keep its header first, and every
// command in it must parse again, on its own, from the line it came from.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script_driver.h"
#include "app/script_verbs.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    auto script = app::ScriptDriver::Load(in, "fuzz", out, err);
    if (!script) {
        FUZZ_CHECK(!out.str().empty());
        return 0;
    }
    bool header = true;
    for (const app::Command& command : script->commands) {
        FUZZ_CHECK(command.verb != nullptr);
        FUZZ_CHECK(app::FindVerb(command.verb->name) == command.verb);
        FUZZ_CHECK(!command.verb->setUp || header);
        header = header && command.verb->setUp;
        std::string why;
        auto again = app::ScriptDriver::Parse(command.source, command.line, why);
        FUZZ_CHECK(again);
        FUZZ_CHECK(again->verb == command.verb);
        FUZZ_CHECK(again->args == command.args);
        FUZZ_CHECK(again->rest == command.rest);
        FUZZ_CHECK(again->numbers == command.numbers);
    }
    return 0;
}
