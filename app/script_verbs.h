// The verbs of the driver's script language, in one table: each verb's name, its arguments and help as `--help`
// prints them, the parser that checks a line, and what running it does.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "app/script_line.h"

namespace app {

class ScriptDriver;

struct Verb {
    std::string_view name;
    /// The arguments as the help shows them ("PATH visible|hidden|gone [TIMEOUT]").
    std::string_view arguments;
    std::string_view help;
    /// Checks the words of the line and fills the command's path, numbers and rest; false (with the reason
    /// written by the line's checks) when the line is malformed.
    bool (*parse)(ScriptLine& line, Command& command);
    /// Runs the command; returns one of ScriptDriver's exit codes.
    int (*run)(ScriptDriver& driver, const Command& command);
    /// Header verbs only (seed, size, scene): what the command sets up before the client starts. A header verb
    /// may only stand before every other command.
    void (*setUp)(const Command& command, Script& script) = nullptr;
};

/// Every verb, in the order the help lists them.
std::span<const Verb> Verbs();
/// Null for an unknown name.
const Verb* FindVerb(std::string_view name);
/// The script language for `--help`: how paths read, one line per verb (from the table), the exit codes.
std::string ScriptHelp();

} // namespace app
