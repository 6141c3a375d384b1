// ScriptDriver: runs a test script against the live client, one command a line ('#' starts a comment):
//   wait SECONDS | wait-until PATH visible|hidden|gone [TIMEOUT] | tap PATH | press PATH | release PATH
//   hold X Y SECONDS | swipe X1 Y1 X2 Y2 SECONDS | type PATH TEXT | toggle PATH on|off | slide PATH VALUE
//   expect PATH text|visible|hidden|fill|value OP VALUE | dump [PATH] | screenshot FILE | settings | quit
// Pointer actions go through the real input path. Times are simulated frames. The whole script is checked
// before anything runs.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/object_path.h"
#include "engine/app/application.h"

namespace app {

class ScriptDriver {
public:
    /// Exit codes of Run.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;    // an expectation failed, a wait timed out or a target was missing
    static constexpr int kMalformed = 2; // the script could not be read or has a bad line

    /// `out` gets the transcript (each command, dumps, settings, failures); failures also go to `err`.
    ScriptDriver(engine::Application& app, std::ostream& out, std::ostream& err) : _app(app), _out(out), _err(err) {}

    /// Seconds a wait-until allows when the line gives none.
    float defaultTimeout = 10.f;

    int Run(std::istream& script, const std::string& name);
    /// True once a quit command ran or the window was closed.
    bool Quit() const { return _quit; }

    struct Command {
        int line = 0;
        std::string source;
        std::string verb;
        std::vector<std::string> args; // whitespace-separated words after the verb (before any rest)
        std::string rest;              // TEXT / VALUE / FILE: the rest of the line
        ObjectPath path;
        std::vector<float> numbers;
    };
    /// Parses one non-comment line; nothing (and the reason) when it is malformed.
    static std::optional<Command> Parse(const std::string& line, int number, std::string& why);

private:
    int Execute(const Command& c);
    int Fail(const Command& c, const std::string& reason);
    std::string Echo(const Command& c);
    void Frames(int n);
    void RunFor(float seconds);
    engine::SceneObject* Target(const Command& c, std::string& why);
    std::optional<glm::vec2> PointOf(const Command& c, std::string& why);
    int Expect(const Command& c);

    engine::Application& _app;
    std::ostream& _out;
    std::ostream& _err;
    std::string _name;
    bool _quit = false;
};

} // namespace app
