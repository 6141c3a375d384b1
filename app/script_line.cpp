/*
 * Splits one script line into words and gives the verbs' parsers checks that read those words into
 * the command. The constructor records each word and where it ends, and copies all but the first
 * into the command's arguments. Path and Numbers store what they convert in the command. A failed
 * check leaves its reason in the caller's string and returns false, so parsers can chain checks
 * with && and stop at the first failure.
 */
#include "app/script_line.h"

#include <sstream>

#include "engine/core/number_text.h"

namespace app {

namespace {
// Blank space between and around words; CR counts, so a script saved with CRLF line ends reads the same.
constexpr const char* kBlanks = " \t\r";
bool IsBlank(char c) {
    return std::string_view(kBlanks).find(c) != std::string_view::npos;
}
} // namespace

std::string Trim(std::string_view s) {
    const size_t a = s.find_first_not_of(kBlanks);
    if (a == std::string_view::npos)
        return {};
    const size_t b = s.find_last_not_of(kBlanks);
    return std::string(s.substr(a, b - a + 1));
}

std::optional<float> ParseNumber(std::string_view s) {
    return engine::ParseFloat(s);
}

std::string FormatNumber(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string ExactNumber(float v) {
    return engine::ShortestFloatText(v);
}

ScriptLine::ScriptLine(const std::string& line, Command& command, std::string& why)
    : _line(line), _command(command), _why(why) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        _words.push_back(line.substr(start, i - start));
        // The end offset lets Rest return the raw text after a word with its inner spacing intact,
        // which the split words have lost.
        _ends.push_back(i);
    }
    // Word 0 is the verb, so args[0] is word 1. The index parameters of the methods below count
    // words, not arguments.
    for (size_t w = 1; w < _words.size(); ++w)
        command.args.push_back(_words[w]);
}

bool ScriptLine::Fail(std::string reason) {
    _why = std::move(reason);
    return false;
}

bool ScriptLine::Exactly(size_t count) {
    // Fail returns false, so the whole expression is true only when the count fits.
    return Count() == count || Fail("expected " + std::to_string(count) + " argument(s)");
}

bool ScriptLine::Between(size_t least, size_t most, const char* usage) {
    return (Count() >= least && Count() <= most) || Fail(usage);
}

bool ScriptLine::Path(size_t i) {
    if (i > Count())
        return Fail("missing object path");
    auto p = ParsePath(_words[i]);
    if (!p)
        return Fail("bad object path '" + _words[i] + "'");
    _command.path = std::move(*p);
    return true;
}

bool ScriptLine::Numbers(size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        auto v = i <= Count() ? ParseNumber(_words[i]) : std::nullopt;
        if (!v)
            return Fail(i <= Count() ? "not a number: '" + _words[i] + "'" : "missing number");
        // Values are appended in word order. If a later word fails, the earlier numbers stay in
        // the command, which ScriptDriver::Parse then drops.
        _command.numbers.push_back(*v);
    }
    return true;
}

bool ScriptLine::OneOf(size_t i, std::initializer_list<std::string_view> choices, const char* reason) {
    for (std::string_view c : choices) {
        if (Word(i) == c)
            return true;
    }
    return Fail(reason);
}

std::string ScriptLine::Rest(size_t i) const {
    if (i >= _ends.size())
        return {};
    // For `type A/B  x  y`, word 1 ends at offset 8, so Rest(1) gives `x  y` with both inner
    // spaces.
    std::string rest = Trim(std::string_view(_line).substr(_ends[i]));
    // A value may be quoted to keep leading or trailing spaces.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

} // namespace app
