// ScriptDriver: runs a test script against the live client, one command a line ('#' starts a comment); the
// verbs are listed in script_verbs.h. Pointer actions go through the real input path. Times are simulated
// frames. The whole script is checked before anything runs.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "app/frame_clock.h"
#include "app/script_line.h"
#include "engine/app/application.h"

namespace app {

class ScriptDriver {
public:
    /// Exit codes of Run.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;    // an expectation failed, a wait timed out or a target was missing
    static constexpr int kMalformed = 2; // the script could not be read or has a bad line

    /// `out` gets the transcript (each command, dumps, settings, failures); failures also go to `err`.
    /// fixedInWindow: frames in a window are fixed steps too, paced to real time (a recorded session).
    /// maxFrameRate: a window's frames per second at most, as the unscripted client runs (0: no cap); headless
    /// runs are never capped.
    ScriptDriver(engine::Application& app, std::ostream& out, std::ostream& err, bool fixedInWindow = false,
                 float maxFrameRate = 0.f)
        : _app(app), _clock(app, fixedInWindow, maxFrameRate), _out(out), _err(err) {}

    /// Seconds a wait-until allows when the line gives none.
    float defaultTimeout = 10.f;
    /// Echo each command ("> …") to the transcript before it runs.
    bool verbose = false;

    /// Reads and checks a whole script; prints every bad line (to `out` and `err`) and gives nothing if any is.
    static std::optional<Script> Load(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);
    /// Runs the commands of a loaded script (its header already applied by whoever started the client).
    int Run(const Script& script);
    /// Load, then Run; kMalformed when the script does not load.
    int Run(std::istream& script, const std::string& name);
    /// True once a quit command ran or the window was closed.
    bool Quit() const { return _quit; }

    /// True when the script notes a closing summary: it is a report for a person (the demo).
    static bool Reports(const Script& script);
    /// Parses one non-comment line; nothing (and the reason) when it is malformed.
    static std::optional<Command> Parse(const std::string& line, int number, std::string& why);

    // What the verbs run with (script_verbs.cpp).
    engine::Application& App() { return _app; }
    std::ostream& Out() { return _out; }
    /// Prints the failure (transcript and `err`) and returns kFailed.
    int Fail(const Command& c, const std::string& reason);
    /// Runs one frame; returns its time step.
    float Frame() { return _clock.Frame(); }
    /// Runs n frames, fewer when the client quits.
    void Frames(int n);
    /// Runs frames for simulated seconds (headless: the nearest whole number of fixed steps).
    void RunFor(float seconds);
    /// The active object the command's path names; null (and why) when none.
    engine::SceneObject* Target(const Command& c, std::string& why);
    /// Where a tap on the command's target goes.
    std::optional<glm::vec2> PointOf(const Command& c, std::string& why);
    /// Pointer down at p, a frame, pointer up, a frame: a tap as a finger makes it.
    void Tap(glm::vec2 p);
    void RequestQuit() { _quit = true; }
    /// A line of the closing summary ("LABEL: VALUE"); a script that notes any gets the summary at its end.
    void Note(const std::string& label, const std::string& value) { _notes.emplace_back(label, value); }

private:
    std::string Echo(const Command& c);
    /// The notes, then whether every step passed or which one failed.
    void Summarise(const Script& script, const Command* failed);

    engine::Application& _app;
    FrameClock _clock;
    std::ostream& _out;
    std::ostream& _err;
    std::string _name;
    bool _quit = false;
    std::vector<std::pair<std::string, std::string>> _notes;
};

} // namespace app
