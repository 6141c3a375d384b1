#include "app/script_driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/inspect.h"
#include "engine/input/input.h"
#include "engine/storage/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_service.h"

namespace app {
namespace {

std::string Trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

std::optional<float> Number(std::string_view s) {
    float v = 0.f;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The words of the line with the offset where each ends, so a command can take "the rest of the line".
struct Words {
    std::vector<std::string> words;
    std::vector<size_t> ends;
};
Words Split(const std::string& line) {
    Words w;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        w.words.push_back(line.substr(start, i - start));
        w.ends.push_back(i);
    }
    return w;
}

std::string RestAfter(const std::string& line, const Words& w, size_t word) {
    if (word >= w.ends.size())
        return {};
    std::string rest = Trim(std::string_view(line).substr(w.ends[word]));
    // A value may be quoted to keep leading or trailing spaces.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

bool IsOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "~";
}

bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    if (op == "~")
        return actual.find(expected) != std::string::npos;
    const auto a = Number(actual), e = Number(expected);
    if (a && e) {
        const float tol = 1e-4f * std::max(1.f, std::abs(*e));
        const bool eq = std::abs(*a - *e) <= tol;
        if (op == "==")
            return eq;
        if (op == "!=")
            return !eq;
        if (op == "<")
            return *a < *e && !eq;
        if (op == "<=")
            return *a < *e || eq;
        if (op == ">")
            return *a > *e && !eq;
        return *a > *e || eq;
    }
    if (op == "==")
        return actual == expected;
    if (op == "!=")
        return actual != expected;
    if (op == "<")
        return actual < expected;
    if (op == "<=")
        return actual <= expected;
    if (op == ">")
        return actual > expected;
    return actual >= expected;
}

std::string Format(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

std::optional<ScriptDriver::Command> ScriptDriver::Parse(const std::string& line, int number, std::string& why) {
    const Words w = Split(line);
    Command c;
    c.line = number;
    c.source = Trim(line);
    c.verb = w.words.empty() ? "" : w.words[0];
    const size_t n = w.words.size();
    auto path = [&](size_t i) {
        if (i >= n) {
            why = "missing object path";
            return false;
        }
        auto p = ParsePath(w.words[i]);
        if (!p) {
            why = "bad object path '" + w.words[i] + "'";
            return false;
        }
        c.path = *p;
        return true;
    };
    auto numbers = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i) {
            auto v = i < n ? Number(w.words[i]) : std::nullopt;
            if (!v) {
                why = i < n ? "not a number: '" + w.words[i] + "'" : "missing number";
                return false;
            }
            c.numbers.push_back(*v);
        }
        return true;
    };
    auto exactly = [&](size_t count) {
        if (n != count)
            why = "expected " + std::to_string(count - 1) + " argument(s)";
        return n == count;
    };
    for (size_t i = 1; i < n; ++i)
        c.args.push_back(w.words[i]);
    const std::string& v = c.verb;
    if (v == "wait") {
        if (!exactly(2) || !numbers(1, 1))
            return std::nullopt;
        if (c.numbers[0] < 0)
            return why = "negative time", std::nullopt;
    } else if (v == "wait-until") {
        if (n < 3 || n > 4)
            return why = "usage: wait-until PATH visible|hidden|gone [TIMEOUT]", std::nullopt;
        if (!path(1))
            return std::nullopt;
        if (w.words[2] != "visible" && w.words[2] != "hidden" && w.words[2] != "gone") {
            return why = "state must be visible, hidden or gone", std::nullopt;
        }
        if (n == 4 && !numbers(3, 1))
            return std::nullopt;
    } else if (v == "tap" || v == "press" || v == "release") {
        if (!exactly(2) || !path(1))
            return std::nullopt;
    } else if (v == "hold") {
        if (!exactly(4) || !numbers(1, 3))
            return std::nullopt;
    } else if (v == "swipe") {
        if (!exactly(6) || !numbers(1, 5))
            return std::nullopt;
    } else if (v == "type") {
        if (!path(1))
            return std::nullopt;
        c.rest = RestAfter(line, w, 1);
    } else if (v == "toggle") {
        if (!exactly(3) || !path(1))
            return std::nullopt;
        if (w.words[2] != "on" && w.words[2] != "off")
            return why = "toggle takes on or off", std::nullopt;
    } else if (v == "slide") {
        if (!exactly(3) || !path(1) || !numbers(2, 1))
            return std::nullopt;
    } else if (v == "expect") {
        if (!path(1))
            return std::nullopt;
        if (n < 3)
            return why = "missing property (text, visible, hidden, fill or value)", std::nullopt;
        const std::string& prop = w.words[2];
        if (prop == "visible" || prop == "hidden") {
            if (n != 3)
                return why = prop + " takes no comparison", std::nullopt;
        } else if (prop == "text" || prop == "fill" || prop == "value") {
            if (n < 4 || !IsOp(w.words[3]))
                return why = "missing comparison (== != < <= > >= ~)", std::nullopt;
            c.rest = RestAfter(line, w, 3);
            if (prop != "text" && w.words[3] != "~" && !Number(c.rest)) {
                return why = prop + " compares with a number, not '" + c.rest + "'", std::nullopt;
            }
        } else {
            return why = "unknown property '" + prop + "'", std::nullopt;
        }
    } else if (v == "dump") {
        if (n > 2)
            return why = "usage: dump [PATH]", std::nullopt;
        if (n == 2 && !path(1))
            return std::nullopt;
    } else if (v == "screenshot") {
        c.rest = RestAfter(line, w, 0);
        if (c.rest.empty())
            return why = "missing file name", std::nullopt;
    } else if (v == "settings" || v == "quit") {
        if (!exactly(1))
            return std::nullopt;
    } else {
        why = "unknown command '" + v + "'";
        return std::nullopt;
    }
    return c;
}

int ScriptDriver::Run(std::istream& script, const std::string& name) {
    _name = name;
    std::vector<Command> commands;
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(script, line)) {
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        std::string why;
        if (auto c = Parse(line, number, why)) {
            commands.push_back(std::move(*c));
        } else {
            _out << "ERROR " << name << ":" << number << ": " << why << ": " << t << "\n";
            _err << "ERROR " << name << ":" << number << ": " << why << ": " << t << "\n";
            ok = false;
        }
    }
    if (!ok)
        return kMalformed;
    for (const Command& c : commands) {
        _out << "> " << Echo(c) << "\n";
        _out.flush();
        const int code = Execute(c);
        if (code != kOk)
            return code;
        if (_quit)
            break;
    }
    return kOk;
}

std::string ScriptDriver::Echo(const Command& c) {
    // What is typed into a password field stays out of the transcript.
    if (c.verb == "type" && !c.rest.empty()) {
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
        _app.Frame();
    if (_app.QuitRequested())
        _quit = true;
}

void ScriptDriver::RunFor(float seconds) {
    if (_app.Headless()) {
        Frames(static_cast<int>(std::lround(seconds / _app.FixedDt())));
        return;
    }
    float elapsed = 0.f;
    while (elapsed + 1e-4f < seconds && !_app.QuitRequested())
        elapsed += _app.Frame();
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

int ScriptDriver::Execute(const Command& c) {
    engine::World& world = _app.GetWorld();
    engine::Input& input = engine::Input::Of(world);
    const std::string& v = c.verb;
    std::string why;
    if (v == "wait") {
        RunFor(c.numbers[0]);
    } else if (v == "wait-until") {
        const std::string& state = c.args[1];
        const float timeout = c.numbers.empty() ? defaultTimeout : c.numbers[0];
        auto reached = [&] {
            if (state == "visible")
                return FindActive(world, c.path) != nullptr;
            if (state == "hidden")
                return FindActive(world, c.path) == nullptr;
            return FindAny(world, c.path) == nullptr;
        };
        float waited = 0.f;
        while (!reached()) {
            if (waited + 1e-4f >= timeout)
                return Fail(c, "timed out after " + Format(timeout) + " s");
            if (_app.QuitRequested())
                return _quit = true, kOk;
            waited += _app.Frame();
        }
    } else if (v == "tap" || v == "press" || v == "release") {
        auto p = PointOf(c, why);
        if (!p)
            return Fail(c, why);
        if (v != "release") {
            input.PointerDown(*p);
            Frames(1);
        }
        if (v != "press") {
            input.PointerUp(*p);
            Frames(1);
        }
    } else if (v == "hold") {
        const glm::vec2 p{c.numbers[0], c.numbers[1]};
        input.PointerDown(p);
        Frames(1);
        RunFor(c.numbers[2]);
        input.PointerUp(p);
        Frames(1);
    } else if (v == "swipe") {
        const glm::vec2 a{c.numbers[0], c.numbers[1]}, b{c.numbers[2], c.numbers[3]};
        const int steps = std::max(1, static_cast<int>(std::lround(c.numbers[4] / _app.FixedDt())));
        input.PointerDown(a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        input.PointerUp(b);
        Frames(1);
    } else if (v == "type") {
        engine::SceneObject* o = Target(c, why);
        if (!o)
            return Fail(c, why);
        if (!o->GetComponent<engine::ui::InputField>())
            return Fail(c, "'" + o->Name() + "' is not an input field");
        auto p = ScreenPointOf(world, *o, why);
        if (!p)
            return Fail(c, why);
        input.PointerDown(*p);
        Frames(1);
        input.PointerUp(*p);
        Frames(1);
        auto* field = o->IsDestroyed() ? nullptr : o->GetComponent<engine::ui::InputField>();
        if (!field || !field->IsFocused())
            return Fail(c, "the input field did not take the focus (covered or not interactable?)");
        // Replaces what was there, as a user selecting all and typing would.
        input.KeyDown(engine::Key::SelectAll);
        input.KeyUp(engine::Key::SelectAll);
        if (c.rest.empty()) {
            input.KeyDown(engine::Key::Backspace);
            input.KeyUp(engine::Key::Backspace);
        } else {
            input.Text(c.rest);
        }
        Frames(1);
    } else if (v == "toggle") {
        engine::SceneObject* o = Target(c, why);
        if (!o)
            return Fail(c, why);
        auto* toggle = o->GetComponent<engine::ui::Toggle>();
        if (!toggle)
            return Fail(c, "'" + o->Name() + "' is not a toggle");
        const bool want = c.args[1] == "on";
        if (toggle->IsOn() != want) {
            auto p = ScreenPointOf(world, *o, why);
            if (!p)
                return Fail(c, why);
            input.PointerDown(*p);
            Frames(1);
            input.PointerUp(*p);
            Frames(1);
            toggle = o->IsDestroyed() ? nullptr : o->GetComponent<engine::ui::Toggle>();
            if (!toggle || toggle->IsOn() != want)
                return Fail(c, "the toggle did not switch " + c.args[1]);
        }
    } else if (v == "slide") {
        engine::SceneObject* o = Target(c, why);
        if (!o)
            return Fail(c, why);
        auto* slider = o->GetComponent<engine::ui::Slider>();
        if (!slider)
            return Fail(c, "'" + o->Name() + "' is not a slider");
        engine::ui::UiService::Of(world).UpdateLayout();
        const glm::vec2 p = slider->ScreenPointFor(c.numbers[0]);
        input.PointerDown(p);
        Frames(1);
        input.PointerUp(p);
        Frames(1);
        slider = o->IsDestroyed() ? nullptr : o->GetComponent<engine::ui::Slider>();
        const float want =
            std::clamp(c.numbers[0], std::min(slider ? slider->minValue : 0.f, slider ? slider->maxValue : 0.f),
                       std::max(slider ? slider->minValue : 0.f, slider ? slider->maxValue : 0.f));
        if (!slider || std::abs(slider->Value() - want) > 1e-3f * std::max(1.f, std::abs(want))) {
            return Fail(c,
                        "the slider did not take the value (now " + (slider ? Format(slider->Value()) : "gone") + ")");
        }
    } else if (v == "expect") {
        return Expect(c);
    } else if (v == "dump") {
        engine::SceneObject* root = nullptr;
        if (!c.path.empty()) {
            root = Target(c, why);
            if (!root)
                return Fail(c, why);
        }
        engine::ui::UiService::Of(world).UpdateLayout();
        Dump(world, root, _out);
    } else if (v == "screenshot") {
        if (!_app.Screenshot(c.rest))
            return Fail(c, "could not write '" + c.rest + "'");
    } else if (v == "settings") {
        const auto& all = engine::Prefs::All();
        _out << "settings (" << all.size() << ")\n";
        for (const auto& [key, value] : all)
            _out << "  " << key << " = " << value << "\n";
    } else if (v == "quit") {
        _quit = true;
    }
    return kOk;
}

int ScriptDriver::Expect(const Command& c) {
    engine::World& world = _app.GetWorld();
    const std::string& prop = c.args[1];
    engine::SceneObject* o = FindActive(world, c.path);
    if (prop == "visible")
        return o ? kOk : Fail(c, "no active object matches '" + c.args[0] + "'");
    if (prop == "hidden")
        return o ? Fail(c, "'" + c.args[0] + "' is visible") : kOk;
    if (!o)
        return Fail(c, "no active object matches '" + c.args[0] + "'");
    const std::string& op = c.args[2];
    std::string actual;
    if (prop == "text") {
        auto t = TextOf(*o);
        if (!t)
            return Fail(c, "'" + o->Name() + "' shows no text");
        actual = *t;
    } else {
        auto n = prop == "fill" ? FillOf(*o) : ValueOf(*o);
        if (!n)
            return Fail(c, "'" + o->Name() + "' has no " + prop);
        actual = Format(*n);
    }
    if (!Compare(actual, op, c.rest))
        return Fail(c, prop + " is \"" + actual + "\"");
    return kOk;
}

} // namespace app
