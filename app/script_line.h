// One line of a driver script as its verb's parser reads it: the words after the verb, checks that report why a
// line is malformed, and the "rest of the line" a text argument takes. Also the command a parsed line becomes,
// and a whole parsed script.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/object_path.h"

namespace app {

struct Verb;

/// A parsed script line, ready to run.
struct Command {
    int line = 0;
    std::string source; // the line as written, trimmed (the transcript echoes it)
    const Verb* verb = nullptr;
    std::vector<std::string> args; // whitespace-separated words after the verb (before any rest)
    std::string rest;              // TEXT / VALUE / FILE: the rest of the line
    ObjectPath path;
    std::vector<float> numbers;
};

/// A checked script, with what its header (leading seed, size and scene lines) asks of the run: the client starts
/// with these, so a recorded session replays in the world it was recorded in.
struct Script {
    std::string name;
    std::vector<Command> commands;
    std::optional<uint32_t> seed;
    std::optional<glm::ivec2> size;
    std::string scene;
};

std::string Trim(std::string_view s);
/// A finite number written in full (no trailing characters); nothing otherwise.
std::optional<float> ParseNumber(std::string_view s);
/// As a person reads it: six significant digits, no trailing zeros.
std::string FormatNumber(float v);
/// The shortest text that ParseNumber reads back as exactly `v`.
std::string ExactNumber(float v);

class ScriptLine {
public:
    /// Splits `line` into words; the first is the verb. Checks write the reason for a failure to `why`.
    ScriptLine(const std::string& line, Command& command, std::string& why);

    const std::string& Verb() const { return _words.empty() ? _empty : _words[0]; }
    /// Words after the verb.
    size_t Count() const { return _words.empty() ? 0 : _words.size() - 1; }
    /// The i-th word after the verb (from 1); empty past the end.
    const std::string& Word(size_t i) const { return i < _words.size() ? _words[i] : _empty; }

    /// Exactly `count` words after the verb.
    bool Exactly(size_t count);
    /// Between `least` and `most` words after the verb; `usage` is the reason otherwise.
    bool Between(size_t least, size_t most, const char* usage);
    /// Word i is an object path; it becomes the command's path.
    bool Path(size_t i);
    /// Words from..from+count-1 are numbers; they are appended to the command's numbers.
    bool Numbers(size_t from, size_t count);
    /// Word i is one of `choices`.
    bool OneOf(size_t i, std::initializer_list<std::string_view> choices, const char* reason);
    /// The rest of the line after word i, trimmed; a value in double quotes keeps its spaces.
    std::string Rest(size_t i) const;
    /// Fails with `reason`.
    bool Fail(std::string reason);

private:
    const std::string& _line;
    Command& _command;
    std::string& _why;
    std::vector<std::string> _words;
    std::vector<size_t> _ends; // offset after each word, so Rest can take the line as written
    std::string _empty;
};

} // namespace app
