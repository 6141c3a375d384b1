/*
 * Reads a script into commands and runs them in order against the live application. Load parses
 * every line first and returns nothing if one is bad, so no command runs from a script with
 * errors. Run then calls each verb's run function with this driver, and the verbs use its helpers
 * to step frames, find targets and tap. A non-zero code from a verb ends the run, as does the quit
 * flag, which the frame helpers set when the application wants to close. Notes gathered on the way
 * are printed as a summary at the end.
 */
#include "app/script_driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>

#include "app/inspect.h"
#include "app/script_verbs.h"
#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"

namespace app {

std::optional<Command> ScriptDriver::Parse(const std::string& line, int number, std::string& why) {
    Command c;
    c.line = number;
    c.source = Trim(line);
    // This constructor already fills the command's arguments, and the verb's parser adds to the
    // same command through the line object. On failure the reason lands in `why` the same way.
    ScriptLine words(line, c, why);
    c.verb = FindVerb(words.Verb());
    if (!c.verb) {
        why = "unknown command '" + words.Verb() + "'";
        return std::nullopt;
    }
    if (!c.verb->parse(words, c))
        return std::nullopt;
    return c;
}

std::optional<Script> ScriptDriver::Load(std::istream& in, const std::string& name, std::ostream& out,
                                         std::ostream& err) {
    Script script;
    script.name = name;
    std::string line;
    int number = 0;
    bool ok = true;
    auto report = [&](const std::string& why, const std::string& text) {
        out << "ERROR " << name << ":" << number << ": " << why << ": " << text << "\n";
        err << "ERROR " << name << ":" << number << ": " << why << ": " << text << "\n";
        // Only the flag is set and reading goes on, so one load reports all the bad lines.
        ok = false;
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        std::string why;
        auto c = Parse(line, number, why);
        if (!c) {
            // Looking at the last stored command is enough: once a command without setUp is
            // stored, no command with one can follow it. A line that failed to parse is not stored
            // and so does not close the header.
            report(why, t);
        } else if (c->verb->setUp && !script.commands.empty() && !script.commands.back().verb->setUp) {
            report(std::string(c->verb->name) + " belongs to the header, before every other command", t);
        } else {
            if (c->verb->setUp)
                c->verb->setUp(*c, script);
            script.commands.push_back(std::move(*c));
        }
    }
    if (!ok)
        return std::nullopt;
    return script;
}

bool ScriptDriver::Reports(const Script& script) {
    return std::any_of(script.commands.begin(), script.commands.end(),
                       [](const Command& c) { return c.verb->name == "summary"; });
}

int ScriptDriver::Run(std::istream& in, const std::string& name) {
    const auto script = Load(in, name, _out, _err);
    return script ? Run(*script) : kMalformed;
}

int ScriptDriver::Run(const Script& script) {
    _name = script.name;
    for (const Command& c : script.commands) {
        if (verbose) {
            _out << "> " << Echo(c) << "\n";
            _out.flush();
        }
        const int code = c.verb->run(*this, c);
        if (code != kOk) {
            Summarise(script, &c);
            return code;
        }
        // Quitting early counts as success: the remaining commands are skipped, the summary says
        // all steps passed and the code is kOk.
        if (_quit)
            break;
    }
    Summarise(script, nullptr);
    return kOk;
}

void ScriptDriver::Summarise(const Script& script, const Command* failed) {
    // Without notes nothing is printed here, even after a failure.
    if (engine::Expected(_notes.empty()))
        return;
    _out << "summary:\n";
    for (const auto& [label, value] : _notes)
        _out << "  " << label << ": " << value << "\n";
    // The script's file name without folder or extension names the run ("demo").
    const std::string title = std::filesystem::path(script.name).stem().string();
    if (!failed) {
        _out << title << " finished: all steps passed\n";
    } else {
        const size_t step = static_cast<size_t>(failed - script.commands.data()) + 1;
        _out << title << " stopped at step " << step << " of " << script.commands.size() << " (line " << failed->line
             << "): " << Echo(*failed) << "\n";
    }
    _out.flush();
}

std::string ScriptDriver::Echo(const Command& c) {
    // What is typed into a password field stays out of the transcript.
    if (c.verb->name == "type" && !c.rest.empty()) {
        engine::SceneObject* o = FindActive(_app.GetWorld(), c.path);
        auto* field = o ? o->GetComponent<engine::ui::InputField>() : nullptr;
        if (field && field->contentType == engine::ui::ContentType::Password) {
            return "type " + c.args[0] + " ******";
        }
    }
    return c.source;
}

int ScriptDriver::Fail(const Command& c, const std::string& reason) {
    const std::string msg = "FAIL " + _name + ":" + std::to_string(c.line) + ": " + Echo(c) + ": " + reason;
    _out << msg << "\n";
    _out.flush();
    _err << msg << "\n";
    return kFailed;
}

void ScriptDriver::Frames(int n) {
    for (int i = 0; i < n && !_app.QuitRequested(); ++i)
        _clock.Frame();
    // Copies the application's request into the driver's flag, so Run stops after the current
    // verb.
    if (_app.QuitRequested())
        _quit = true;
}

void ScriptDriver::RunFor(float seconds) {
    if (_clock.Fixed()) {
        // Rounds to the nearest step: at 1/60 s, 0.05 s gives 3 frames and 0.02 s (1.2 steps)
        // gives 1. Less than half a step runs no frame.
        Frames(static_cast<int>(std::lround(seconds / _app.FixedDt())));
        return;
    }
    float elapsed = 0.f;
    // The small tolerance absorbs rounding in the summed steps. With 1 s asked and 0.99995 s
    // elapsed the loop ends instead of running one more frame.
    while (elapsed + 1e-4f < seconds && !_app.QuitRequested())
        elapsed += _clock.Frame();
    if (_app.QuitRequested())
        _quit = true;
}

engine::SceneObject* ScriptDriver::Target(const Command& c, std::string& why) {
    engine::SceneObject* o = FindActive(_app.GetWorld(), c.path);
    if (!o)
        why = "no active object matches '" + c.args[0] + "'";
    return o;
}

std::optional<glm::vec2> ScriptDriver::PointOf(const Command& c, std::string& why) {
    engine::SceneObject* o = Target(c, why);
    if (!o)
        return std::nullopt;
    return ScreenPointOf(_app.GetWorld(), *o, why);
}

void ScriptDriver::Tap(glm::vec2 p) {
    engine::Input& input = engine::Input::Of(_app.GetWorld());
    input.PointerDown(p);
    // The frame in between keeps press and release from falling into the same frame; the one after
    // the release lets the client respond before the verb goes on.
    Frames(1);
    input.PointerUp(p);
    Frames(1);
}

} // namespace app
