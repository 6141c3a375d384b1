/*
 * Holds the driver's script language as one table, kVerbs, whose entries pair a parser with a run
 * function and, for header verbs, a setUp that stores a value in the Script. A parser checks the
 * words of a line and leaves path, numbers and rest in the Command; the run function then reads
 * those, and args, by fixed position, so both halves of an entry must agree on the layout. Run
 * functions mostly feed events to the world's Input and advance frames so that the client reacts,
 * then answer with a Driver exit code. FindVerb and ScriptHelp read the same table, so a verb
 * added there is both found and documented.
 */
#include "app/script_verbs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <ostream>

#include <glm/trigonometric.hpp>

#include "app/inspect.h"
#include "app/launch_options.h"
#include "app/layout_check.h"
#include "app/mouse_player.h"
#include "app/script_driver.h"
#include "engine/device/gyroscope.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_service.h"
#include "ui_kit/game_result_window.h"

namespace app {
namespace {

using Driver = ScriptDriver;

engine::Input& InputOf(Driver& d) {
    return engine::Input::Of(d.App().GetWorld());
}

// Compare takes whatever it does not recognise as >=, so an operator has to pass here at parse
// time first.
bool IsOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "~";
}

// Compares as numbers when both sides parse as numbers, and as text otherwise. "10" > "9"
// therefore holds, though as text "10" sorts before "9".
bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    // Tested before the numeric branch so that it stays a substring search even between numbers:
    // "12" ~ "1" is true. An empty expected text is contained in anything.
    if (op == "~")
        return actual.find(expected) != std::string::npos;
    const auto a = ParseNumber(actual), e = ParseNumber(expected);
    if (a && e) {
        // Fill and value arrive here as text rounded to six significant digits, so exact equality
        // would reject good values. The tolerance grows with the expected number but has a floor:
        // expecting 5000 allows 0.5 either way, expecting 0.5 allows 0.0001.
        const float tol = 1e-4f * std::max(1.f, std::abs(*e));
        const bool eq = std::abs(*a - *e) <= tol;
        if (op == "==")
            return eq;
        if (op == "!=")
            return !eq;
        // The strict comparisons exclude values within the tolerance, so exactly one of <, == and
        // > holds for a pair of numbers.
        if (op == "<")
            return *a < *e && !eq;
        if (op == "<=")
            return *a < *e || eq;
        if (op == ">")
            return *a > *e && !eq;
        return *a > *e || eq;
    }
    // Text is ordered character by character, with upper and lower case distinct.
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

// --- Parsers: shapes shared by several verbs, then the verbs' own.

bool NoArguments(ScriptLine& l, Command&) {
    return l.Exactly(0);
}

// The checks are chained with &&, so the first one to fail ends the parse and later ones do not
// run on words that are not there.
bool OnePath(ScriptLine& l, Command&) {
    return l.Exactly(1) && l.Path(1);
}

// The optional second word leaves no flag in the command; RunPointerAt recognises it by args
// holding more than one word.
bool ParseTap(ScriptLine& l, Command&) {
    return l.Between(1, 2, "usage: tap PATH [if-visible]") && l.Path(1) &&
           (l.Count() < 2 || l.OneOf(2, {"if-visible"}, "tap takes only if-visible after its path"));
}

bool ParseWait(ScriptLine& l, Command& c) {
    if (!l.Exactly(1) || !l.Numbers(1, 1))
        return false;
    // Reading numbers[0] relies on Numbers having succeeded above, which appended it.
    return c.numbers[0] >= 0 || l.Fail("negative time");
}

// Without a TIMEOUT numbers stays empty, which RunWaitUntil reads as the driver's default timeout.
bool ParseWaitUntil(ScriptLine& l, Command&) {
    return l.Between(2, 3, "usage: wait-until PATH visible|hidden|gone [TIMEOUT]") && l.Path(1) &&
           l.OneOf(2, {"visible", "hidden", "gone"}, "state must be visible, hidden or gone") &&
           (l.Count() < 3 || l.Numbers(3, 1));
}

bool ParseHold(ScriptLine& l, Command&) {
    return l.Exactly(3) && l.Numbers(1, 3);
}

bool ParseSwipe(ScriptLine& l, Command&) {
    return l.Exactly(5) && l.Numbers(1, 5);
}

// The word count is not checked, because the text may contain spaces or be missing altogether;
// RunType takes an empty rest as a request to clear the field.
bool ParseType(ScriptLine& l, Command& c) {
    if (!l.Path(1))
        return false;
    c.rest = l.Rest(1);
    return true;
}

bool ParseToggle(ScriptLine& l, Command&) {
    return l.Exactly(2) && l.Path(1) && l.OneOf(2, {"on", "off"}, "toggle takes on or off");
}

bool ParseSlide(ScriptLine& l, Command&) {
    return l.Exactly(2) && l.Path(1) && l.Numbers(2, 1);
}

bool ParseKey(ScriptLine& l, Command& c) {
    if (!l.Between(1, 2, "usage: key NAME [SECONDS]"))
        return false;
    // The event is built just to learn whether the name is known. KeyEdge dereferences the same
    // lookup without testing it, so an unknown name has to stop here.
    if (!engine::SdlInput::KeyEvent(l.Word(1), true))
        return l.Fail("unknown key '" + l.Word(1) + "'");
    if (l.Count() == 2 && !l.Numbers(2, 1))
        return false;
    // No number means that the key is held for a single frame.
    return c.numbers.empty() || c.numbers[0] >= 0 || l.Fail("negative time");
}

// A whole number of 32 bits, written in full.
std::optional<uint32_t> ParseWhole(std::string_view s) {
    uint32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars takes no sign or leading space for an unsigned type and reports overflow as an
    // error, so "-1" and "4294967296" fail on ec. "12x" parses as 12 but stops before the end,
    // which the pointer comparison catches.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

// Word counts from 1 after the verb while args counts from 0, so word i here is args[i - 1] in
// RunEvent. The kind is word 1, and the numbers start at word 2.
bool ParseEvent(ScriptLine& l, Command& c) {
    const std::string& kind = l.Word(1);
    // The optional pointer id after a position: a small whole number.
    auto pointer = [&](size_t i) {
        // A pointer left out is fine: RunEvent then uses pointer 0.
        if (l.Count() < i)
            return true;
        const auto id = ParseWhole(l.Word(i));
        // Accepting just plain digits below 64 also means that the std::stoi in RunEvent cannot
        // throw on this word.
        return (id && *id < 64) || l.Fail("pointer id must be 0 to 63, not '" + l.Word(i) + "'");
    };
    if (kind == "down" || kind == "move" || kind == "up")
        return l.Between(3, 4, "usage: event down|move|up X Y [POINTER]") && l.Numbers(2, 2) && pointer(4);
    if (kind == "cancel")
        return l.Between(1, 2, "usage: event cancel [POINTER]") && pointer(2);
    // The kind and four numbers make five words; the numbers become DX, DY, X, Y in that order.
    if (kind == "wheel")
        return l.Exactly(5) && l.Numbers(2, 4);
    if (kind == "key-down" || kind == "key-up") {
        if (!l.Exactly(2))
            return false;
        return engine::SdlInput::KeyEvent(l.Word(2), true) || l.Fail("unknown key '" + l.Word(2) + "'");
    }
    if (kind == "text" || kind == "paste") {
        // Taken as written after the kind, so the text may hold several words and the word count
        // is not checked.
        c.rest = l.Rest(1);
        return !c.rest.empty() || l.Fail("missing text");
    }
    return l.Fail("event is one of down, move, up, cancel, wheel, key-down, key-up, text, paste");
}

bool ParseSeedLine(ScriptLine& l, Command&) {
    // The test is on the optional and not on the number, so a seed of 0 is accepted. The parsed
    // value is dropped here; the table's setUp parses the word again to store it.
    return l.Exactly(1) && (ParseWhole(l.Word(1)) || l.Fail("seed is a whole number from 0 to 4294967295"));
}

bool ParseSizeLine(ScriptLine& l, Command&) {
    return l.Exactly(1) && (ParseSize(l.Word(1)) || l.Fail("size is WIDTHxHEIGHT, each 64 to 8192"));
}

bool ParseSceneLine(ScriptLine& l, Command& c) {
    // Rest(0) is everything after the verb, so a scene name may contain spaces.
    c.rest = l.Rest(0);
    return !c.rest.empty() || l.Fail("missing scene name");
}

// Leaves the path in args[0], the property in args[1], the operator in args[2] and the expected
// value in rest, which is how RunExpect reads them.
bool ParseExpect(ScriptLine& l, Command& c) {
    if (!l.Path(1))
        return false;
    if (l.Count() < 2)
        return l.Fail("missing property (text, visible, hidden, fill or value)");
    const std::string& prop = l.Word(2);
    if (prop == "visible" || prop == "hidden")
        return l.Count() == 2 || l.Fail(prop + " takes no comparison");
    if (prop != "text" && prop != "fill" && prop != "value")
        return l.Fail("unknown property '" + prop + "'");
    if (l.Count() < 3 || !IsOp(l.Word(3)))
        return l.Fail("missing comparison (== != < <= > >= ~)");
    c.rest = l.Rest(3);
    // A number is required at parse time because Compare would otherwise quietly fall back to
    // ordering text: "fill > half" is refused before the script runs. With ~ any text will do, and
    // the text property may be compared with anything, even nothing.
    if (prop != "text" && l.Word(3) != "~" && !ParseNumber(c.rest))
        return l.Fail(prop + " compares with a number, not '" + c.rest + "'");
    return true;
}

bool ParseDump(ScriptLine& l, Command&) {
    return l.Between(0, 1, "usage: dump [PATH]") && (l.Count() == 0 || l.Path(1));
}

bool ParseSummary(ScriptLine& l, Command& c) {
    if (!l.OneOf(1, {"result", "text"}, "usage: summary result LABEL | summary text PATH LABEL"))
        return false;
    const bool text = l.Word(1) == "text";
    if (text && !l.Path(2))
        return false;
    // The label begins after the form's own words: after "result", or after "text" and its path.
    // It may contain spaces.
    c.rest = l.Rest(text ? 2 : 1);
    return !c.rest.empty() || l.Fail("missing label");
}

bool ParseScreenshot(ScriptLine& l, Command& c) {
    c.rest = l.Rest(0);
    return !c.rest.empty() || l.Fail("missing file name");
}

// --- Runs.

int RunWait(Driver& d, const Command& c) {
    d.RunFor(c.numbers[0]);
    return Driver::kOk;
}

// Polls the state before each frame, so a state that already holds costs no simulated time.
int RunWaitUntil(Driver& d, const Command& c) {
    engine::World& world = d.App().GetWorld();
    const std::string& state = c.args[1];
    const float timeout = c.numbers.empty() ? d.defaultTimeout : c.numbers[0];
    auto reached = [&] {
        if (state == "visible")
            return FindActive(world, c.path) != nullptr;
        // An object that does not exist at all counts as hidden too, since no active one is found;
        // "gone" asks FindAny instead.
        if (state == "hidden")
            return FindActive(world, c.path) == nullptr;
        return FindAny(world, c.path) == nullptr;
    };
    float waited = 0.f;
    while (!reached()) {
        // waited is a sum of many small float steps and may end a hair under the timeout; the
        // slack keeps that from costing one more frame. A timeout of zero or less gives the state
        // one check and no frames.
        if (waited + 1e-4f >= timeout)
            return d.Fail(c, "timed out after " + FormatNumber(timeout) + " s");
        // A client that wants to quit ends the wait without a failure, and the request is passed
        // on to the driver.
        if (d.App().QuitRequested()) {
            d.RequestQuit();
            return Driver::kOk;
        }
        waited += d.Frame();
    }
    return Driver::kOk;
}

// tap, press and release: the pointer at the target, down and/or up, a frame after each.
int RunPointerAt(Driver& d, const Command& c) {
    std::string why;
    auto p = d.PointOf(c, why);
    // More than one word can only come from tap's if-visible, as press and release are parsed with
    // exactly one.
    if (!p && c.args.size() > 1) {
        // A step a game may end before (the tomb's later totems once the walk is over): not tapped, and the trace
        // says so.
        if (d.verbose)
            d.Out() << "skipped " << c.source << ": " << why << "\n";
        return Driver::kOk;
    }
    if (!p)
        return d.Fail(c, why);
    engine::Input& input = InputOf(d);
    const std::string_view v = c.verb->name;
    // A tap passes through both branches. The frame after the down lets the client handle the
    // press before the release arrives.
    if (v != "release") {
        input.PointerDown(*p);
        d.Frames(1);
    }
    if (v != "press") {
        // A tap goes up at the point found before its press, even if the target moved in the frame
        // between. A separate release finds its own point, so pressing one path and releasing
        // another makes a drag.
        input.PointerUp(*p);
        d.Frames(1);
    }
    return Driver::kOk;
}

int RunHold(Driver& d, const Command& c) {
    engine::Input& input = InputOf(d);
    const glm::vec2 p{c.numbers[0], c.numbers[1]};
    input.PointerDown(p);
    d.Frames(1);
    // The seconds come on top of the frame already run for the press, so a hold of 0 still lasts
    // one frame.
    d.RunFor(c.numbers[2]);
    input.PointerUp(p);
    d.Frames(1);
    return Driver::kOk;
}

int RunSwipe(Driver& d, const Command& c) {
    engine::Input& input = InputOf(d);
    const glm::vec2 a{c.numbers[0], c.numbers[1]}, b{c.numbers[2], c.numbers[3]};
    // One move per fixed step: with a step of 1/60 s, a swipe of 0.5 s makes 30 moves. A duration
    // that rounds to zero steps still gets one move, so the pointer reaches the end point before
    // it is released.
    const int steps = std::max(1, static_cast<int>(std::lround(c.numbers[4] / d.App().FixedDt())));
    input.PointerDown(a);
    d.Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Each position is worked out from the start point and not from the previous position, so
        // rounding does not build up; at i == steps the factor is exactly 1. Swiping from x 0 to x
        // 300 in 30 steps moves 10 pixels a frame.
        input.PointerMove(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
        d.Frames(1);
    }
    input.PointerUp(b);
    d.Frames(1);
    return Driver::kOk;
}

// The target's widget of type T; null once the failure (no target, or not such a widget) is reported in `code`.
template <class T> T* WidgetOf(Driver& d, const Command& c, const char* kind, int& code) {
    std::string why;
    engine::SceneObject* o = d.Target(c, why);
    T* widget = o ? o->GetComponent<T>() : nullptr;
    // With an object but no widget the message names the object; without an object the reason from
    // Target is used. `code` is left alone on success, so callers set it to kOk beforehand.
    if (!widget)
        code = d.Fail(c, o ? "'" + o->Name() + "' is not " + kind : why);
    return widget;
}

// The same widget after frames ran: null when its object went.
template <class T> T* Again(engine::SceneObject& o) {
    // Callers must replace their widget pointer with this result after a tap, since the frames it
    // runs may have removed the widget.
    return o.IsDestroyed() ? nullptr : o.GetComponent<T>();
}

// Taps the widget's object where a tap on its path goes; false once the failure is reported in `code`.
bool TapWidget(Driver& d, const Command& c, engine::SceneObject& o, int& code) {
    // Works from the object already found instead of resolving the path again, so the tap goes to
    // the widget that was checked and not to another match.
    std::string why;
    auto p = ScreenPointOf(d.App().GetWorld(), o, why);
    if (!p) {
        code = d.Fail(c, why);
        return false;
    }
    d.Tap(*p);
    return true;
}

// A key edge as the window delivers it: the SDL event the key makes, through the window's own translation.
void KeyEdge(Driver& d, const std::string& name, bool down) {
    const glm::ivec2 size = d.App().Backend().Size();
    // The lookup is dereferenced untested: the name must have passed the KeyEvent check in
    // ParseKey or ParseEvent.
    engine::SdlInput().Translate(*engine::SdlInput::KeyEvent(name, down), InputOf(d), size, size);
}

// The key stays down for at least one frame, and "key Tab 0.5" holds it for that frame plus half a
// second, so the client sees the two edges in different frames.
int RunKey(Driver& d, const Command& c) {
    KeyEdge(d, c.args[0], true);
    d.Frames(1);
    if (!c.numbers.empty())
        d.RunFor(c.numbers[0]);
    KeyEdge(d, c.args[0], false);
    d.Frames(1);
    return Driver::kOk;
}

// Runs no frame itself, so consecutive event lines land in the same frame until another command,
// such as wait, advances the client.
int RunEvent(Driver& d, const Command& c) {
    engine::Input& input = InputOf(d);
    const std::string& kind = c.args[0];
    // For "event down 10 20 3" args is down, 10, 20, 3, so the pointer is args[3]; for "event
    // cancel 2" it is args[1]. A missing one means pointer 0.
    const auto pointerAt = [&](size_t i) { return c.args.size() > i ? std::stoi(c.args[i]) : 0; };
    if (kind == "down" || kind == "move" || kind == "up") {
        const glm::vec2 p{c.numbers[0], c.numbers[1]};
        const int id = pointerAt(3);
        if (kind == "down")
            input.PointerDown(p, id);
        else if (kind == "move")
            input.PointerMove(p, id);
        else
            input.PointerUp(p, id);
    } else if (kind == "cancel") {
        input.PointerCancel(pointerAt(1));
    } else if (kind == "wheel") {
        input.Wheel({c.numbers[0], c.numbers[1]}, {c.numbers[2], c.numbers[3]});
    } else if (kind == "key-down" || kind == "key-up") {
        KeyEdge(d, c.args[1], kind == "key-down");
    } else if (kind == "text") {
        input.Text(c.rest);
    } else {
        // What is left is paste, because ParseEvent refuses every kind not handled above.
        input.Paste(c.rest);
    }
    return Driver::kOk;
}

// Header verbs took effect before the client started.
int RunNothing(Driver&, const Command&) {
    return Driver::kOk;
}

// Goes through the interface as a user would: tap the field, make sure that it has the focus,
// select everything, then type over the selection.
int RunType(Driver& d, const Command& c) {
    int code = Driver::kOk;
    auto* field = WidgetOf<engine::ui::InputField>(d, c, "an input field", code);
    if (!field)
        return code;
    engine::SceneObject& o = field->GetSceneObject();
    if (!TapWidget(d, c, o, code))
        return code;
    field = Again<engine::ui::InputField>(o);
    // The keys and text sent below name no target, so without the focus they would not reach this
    // field.
    if (!field || !field->IsFocused())
        return d.Fail(c, "the input field did not take the focus (covered or not interactable?)");
    // Replaces what was there, as a user selecting all and typing would.
    engine::Input& input = InputOf(d);
    input.KeyDown(engine::Key::SelectAll);
    input.KeyUp(engine::Key::SelectAll);
    // With nothing to type, no text would replace the selection, so a Backspace deletes it.
    if (c.rest.empty()) {
        input.KeyDown(engine::Key::Backspace);
        input.KeyUp(engine::Key::Backspace);
    } else {
        input.Text(c.rest);
    }
    // The selection and the text were sent without a frame between them; this one lets the client
    // act on both before the next command looks at the field.
    d.Frames(1);
    return Driver::kOk;
}

int RunToggle(Driver& d, const Command& c) {
    int code = Driver::kOk;
    auto* toggle = WidgetOf<engine::ui::Toggle>(d, c, "a toggle", code);
    if (!toggle)
        return code;
    const bool want = c.args[1] == "on";
    // A tap flips the toggle, so tapping one that is already right would switch it away from the
    // wanted state.
    if (toggle->IsOn() == want)
        return Driver::kOk;
    engine::SceneObject& o = toggle->GetSceneObject();
    if (!TapWidget(d, c, o, code))
        return code;
    toggle = Again<engine::ui::Toggle>(o);
    // The tap may have been swallowed or the change undone, so the result is read back instead of
    // assumed.
    if (!toggle || toggle->IsOn() != want)
        return d.Fail(c, "the toggle did not switch " + c.args[1]);
    return Driver::kOk;
}

int RunSlide(Driver& d, const Command& c) {
    int code = Driver::kOk;
    auto* slider = WidgetOf<engine::ui::Slider>(d, c, "a slider", code);
    if (!slider)
        return code;
    engine::SceneObject& o = slider->GetSceneObject();
    // The point for a value depends on where the slider is laid out, so pending layout is applied
    // before asking for it.
    engine::ui::UiService::Of(d.App().GetWorld()).UpdateLayout();
    // Taps a point chosen by the value, where TapWidget would tap the object's own point whatever
    // the value.
    d.Tap(slider->ScreenPointFor(c.numbers[0]));
    slider = Again<engine::ui::Slider>(o);
    if (!slider)
        return d.Fail(c, "the slider did not take the value (now gone)");
    // The expected result is the requested value held to the slider's range: asking for 15 on a
    // range of 0 to 10 should give 10. The bounds are sorted first because std::clamp needs low <=
    // high and a slider may have minValue above maxValue.
    const float want = std::clamp(c.numbers[0], std::min(slider->minValue, slider->maxValue),
                                  std::max(slider->minValue, slider->maxValue));
    // The allowance is 0.001 up to a magnitude of 1 and grows with the value from there: 0.2 for a
    // wanted 200.
    if (std::abs(slider->Value() - want) > 1e-3f * std::max(1.f, std::abs(want)))
        return d.Fail(c, "the slider did not take the value (now " + FormatNumber(slider->Value()) + ")");
    return Driver::kOk;
}

// Judges the state as it is now and runs no frames; a script that must wait for a state uses
// wait-until first.
int RunExpect(Driver& d, const Command& c) {
    const std::string& prop = c.args[1];
    engine::SceneObject* o = FindActive(d.App().GetWorld(), c.path);
    if (prop == "visible")
        return o ? Driver::kOk : d.Fail(c, "no active object matches '" + c.args[0] + "'");
    // A path that matches nothing passes as hidden, the same reading as in RunWaitUntil.
    if (prop == "hidden")
        return o ? d.Fail(c, "'" + c.args[0] + "' is visible") : Driver::kOk;
    if (!o)
        return d.Fail(c, "no active object matches '" + c.args[0] + "'");
    std::string actual;
    if (prop == "text") {
        auto t = TextOf(*o);
        if (!t)
            return d.Fail(c, "'" + o->Name() + "' shows no text");
        actual = *t;
    } else {
        auto n = prop == "fill" ? FillOf(*o) : ValueOf(*o);
        if (!n)
            return d.Fail(c, "'" + o->Name() + "' has no " + prop);
        // The number is formatted before it is compared, so the failure message shows the very
        // value that was judged.
        actual = FormatNumber(*n);
    }
    if (!Compare(actual, c.args[2], c.rest))
        return d.Fail(c, prop + " is \"" + actual + "\"");
    return Driver::kOk;
}

int RunDump(Driver& d, const Command& c) {
    engine::SceneObject* root = nullptr;
    // The path is empty when the line gave none; root then stays null and the dump starts from the
    // whole tree.
    if (!c.path.empty()) {
        std::string why;
        root = d.Target(c, why);
        if (!root)
            return d.Fail(c, why);
    }
    engine::World& world = d.App().GetWorld();
    // Brings the layout up to date so that the printed tree does not show positions from before
    // the latest changes.
    engine::ui::UiService::Of(world).UpdateLayout();
    Dump(world, root, d.Out());
    return Driver::kOk;
}

int RunScreenshot(Driver& d, const Command& c) {
    if (!d.App().Screenshot(c.rest))
        return d.Fail(c, "could not write '" + c.rest + "'");
    return Driver::kOk;
}

int RunCheckLayout(Driver& d, const Command& c) {
    const auto faults = CheckLayout(d.App().GetWorld());
    if (faults.empty())
        return Driver::kOk;
    // Lists all the faults in one failure, each on its own line, so that one run is enough to see
    // them.
    std::string all;
    for (const auto& f : faults)
        all += "\n  " + f;
    return d.Fail(c, std::to_string(faults.size()) + " layout fault(s):" + all);
}

// The outcome as the front result window shows it: a training round, a win or a loss.
int RunSummary(Driver& d, const Command& c) {
    if (c.args[0] == "text") {
        std::string why;
        engine::SceneObject* o = d.Target(c, why);
        if (!o)
            return d.Fail(c, why);
        const auto t = TextOf(*o);
        if (!t)
            return d.Fail(c, "'" + o->Name() + "' shows no text");
        d.Note(c.rest, *t);
        return Driver::kOk;
    }
    // The result of ParsePath is dereferenced directly, so this literal and the one below must
    // remain well-formed paths.
    engine::SceneObject* window = FindActive(d.App().GetWorld(), *ParsePath("GameResultWindow"));
    auto* result = window ? window->GetComponent<Base::UI::GameResultWindow>() : nullptr;
    if (!result)
        return d.Fail(c, "no result window is showing");
    const bool won = FindActive(d.App().GetWorld(), *ParsePath("GameResultWindow//WinTitle")) != nullptr;
    // Training is tested first and so wins over the title. Otherwise an active WinTitle anywhere
    // below the window means a win, and its absence a loss.
    d.Note(c.rest, result->Training ? "training" : won ? "won" : "lost");
    return Driver::kOk;
}

int RunSettings(Driver& d, const Command&) {
    const auto& all = engine::Prefs::All();
    d.Out() << "settings (" << all.size() << ")\n";
    for (const auto& [key, value] : all)
        d.Out() << "  " << key << " = " << value << "\n";
    return Driver::kOk;
}

int RunQuit(Driver& d, const Command&) {
    d.RequestQuit();
    return Driver::kOk;
}

// gyro: a desktop gyroscope turned to absolute angles, or kept on an object's centre for a while (how a script
// aims a gyroscope-steered view).
bool ParseGyro(ScriptLine& l, Command&) {
    if (!l.Between(1, 2, "usage: gyro YAW PITCH | gyro PATH [SECONDS]"))
        return false;
    // A first word that reads as a number selects the angle form. RunGyro tells the forms apart by
    // how many numbers were stored: two for angles, none or one for a path.
    if (ParseNumber(l.Word(1)))
        return l.Exactly(2) && l.Numbers(1, 2);
    return l.Path(1) && (l.Count() < 2 || l.Numbers(2, 1));
}

// Yaw about +y (positive carries +z towards +x) and pitch (positive up) of a direction, in degrees.
glm::vec2 YawPitch(glm::vec3 v) {
    // Length does not matter, so directions need no normalising. (1, 0, 0) gives yaw 90 and pitch
    // 0; (0, 1, 1) gives yaw 0 and pitch 45.
    return glm::degrees(glm::vec2(std::atan2(v.x, v.z), std::atan2(v.y, std::hypot(v.x, v.z))));
}

int RunGyro(Driver& d, const Command& c) {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    // Steering a gyroscope that reads a sensor, or has none, would change nothing and the script would play on blind.
    if (gyro.GetSource() != engine::Gyroscope::Source::Desktop)
        return d.Fail(c, "the gyroscope is not steered from the desktop (it reads a sensor or has no source)");
    if (c.numbers.size() == 2) {
        gyro.SetDesktopAngles(c.numbers[0], c.numbers[1]);
        d.Frames(1);
        return Driver::kOk;
    }
    // A target not out yet is waited for as wait-until waits (an alien still in its gate); after that targets come
    // and go (an alien shot down, the next not out yet): frames without one just pass.
    std::string why;
    // Looks for the target before each frame and stops at the first match, so one that is already
    // there costs no time. The timeout check has the same rounding slack as RunWaitUntil.
    for (float waited = 0.f; !d.Target(c, why);) {
        if (waited + 1e-4f >= d.defaultTimeout)
            return d.Fail(c, why + " (waited " + FormatNumber(d.defaultTimeout) + " s)");
        if (d.App().QuitRequested()) {
            d.RequestQuit();
            return Driver::kOk;
        }
        waited += d.Frame();
    }
    // Without SECONDS this is 0, and the do-while below still steers for exactly one frame.
    float left = c.numbers.empty() ? 0.f : c.numbers[0];
    bool seen = false;
    do {
        // Looked up again every frame, because the object aimed at may be destroyed and another
        // may match the path next.
        engine::SceneObject* o = d.Target(c, why);
        engine::Camera* camera = engine::Camera::Main();
        if (o && camera) {
            seen = true;
            const glm::vec2 have = YawPitch(camera->Node().Forward());
            const glm::vec2 want = YawPitch(o->GetTransform().Position() - camera->Node().Position());
            // Steers by the difference between the wanted and the present view. The yaw is wrapped
            // to the shorter way round: from -170 to 170 the plain difference is 340, which
            // becomes -20. Pitch stays within -90 to 90 and needs no wrapping.
            gyro.SetDesktopSteering(std::remainder(want.x - have.x, 360.f), want.y - have.y);
        }
        left -= d.Frame();
    } while (left > 0.f && !d.App().QuitRequested());
    // Fails if no frame had both a target and a camera; the reason names the camera if there is
    // none now, and the target otherwise.
    return seen ? Driver::kOk : d.Fail(c, engine::Camera::Main() ? why : "no camera");
}

// The order here is the order of the help. Only the three header verbs give a setUp, the rest keep
// the null default; those functions use the stored words without checks of their own, relying on
// the entry's parser having accepted them. Line breaks inside a help text are kept, and ScriptHelp
// indents what follows them.
constexpr Verb kVerbs[] = {
    {"seed", "N", "header: the random generator's seed (replaces --seed)", ParseSeedLine, RunNothing,
     [](const Command& c, Script& s) { s.seed = ParseWhole(c.args[0]); }},
    {"size", "WIDTHxHEIGHT", "header: the window or frame size (replaces --size)", ParseSizeLine, RunNothing,
     [](const Command& c, Script& s) { s.size = ParseSize(c.args[0]); }},
    {"scene", "NAME", "header: the scene to start with (replaces --scene)", ParseSceneLine, RunNothing,
     [](const Command& c, Script& s) { s.scene = c.rest; }},
    {"wait", "SECONDS", "run the client for simulated seconds", ParseWait, RunWait},
    {"wait-until", "PATH visible|hidden|gone [TIMEOUT]", "run until PATH is so (default timeout 10 s)", ParseWaitUntil,
     RunWaitUntil},
    {"tap", "PATH [if-visible]",
     "pointer down and up at PATH (a UI element's centre, or a scene object); fails when that point is outside the\n"
     "visible area (off the screen or scrolled out of a list), unless if-visible, which then skips the tap",
     ParseTap, RunPointerAt},
    {"press", "PATH", "pointer down at PATH", OnePath, RunPointerAt},
    {"release", "PATH", "pointer up at PATH", OnePath, RunPointerAt},
    {"hold", "X Y SECONDS", "press at screen pixels (origin bottom left) for simulated seconds", ParseHold, RunHold},
    {"swipe", "X1 Y1 X2 Y2 SECONDS", "press, move in a straight line over simulated seconds, release", ParseSwipe,
     RunSwipe},
    {"key", "NAME [SECONDS]",
     "press a key as a window delivers it, release it after SECONDS (or a frame);\n"
     "NAME: Escape, Back (a phone's), Tab, Enter, Up, Down, Left, Right, Backspace,\n"
     "Delete, Home, End, Space, Ctrl+A, Ctrl+C",
     ParseKey, RunKey},
    {"type", "PATH TEXT", "focus an input field and replace its text", ParseType, RunType},
    {"toggle", "PATH on|off", "tap a toggle unless it already shows that state", ParseToggle, RunToggle},
    {"slide", "PATH VALUE", "tap a slider where it takes VALUE", ParseSlide, RunSlide},
    {"expect", "PATH visible|hidden | PATH text|fill|value OP VALUE",
     "fail unless so; OP == != < <= > >= (numbers as numbers), ~ (contains)", ParseExpect, RunExpect},
    {"dump", "[PATH]", "print the active tree (below PATH) with texts, fills, values and states", ParseDump, RunDump},
    {"screenshot", "FILE", "write the current frame as PNG", ParseScreenshot, RunScreenshot},
    {"aim-by-mouse", "PATH UNTIL [TIMEOUT]",
     "play by mouse on what the screen shows: press and hold on the PATH seen nearest the sights, follow it, click\n"
     "aside to look around, until UNTIL is visible (default timeout 120 s); notes the time in the summary",
     ParseMousePlayer, RunMousePlayer},
    {"gyro", "YAW PITCH | PATH [SECONDS]",
     "turn a desktop gyroscope to angles in degrees, or keep the view on PATH for simulated SECONDS", ParseGyro,
     RunGyro},
    {"check-layout", "",
     "fail if two reachable controls overlap, a visible text is under 14 px or a control under 44 px across",
     NoArguments, RunCheckLayout},
    {"summary", "result LABEL | text PATH LABEL",
     "note the front result window's outcome (won, lost, training) or PATH's text under LABEL; a script that notes "
     "any ends with the notes and whether every step passed",
     ParseSummary, RunSummary},
    {"settings", "", "print the stored settings", NoArguments, RunSettings},
    {"quit", "", "stop the script and the client", NoArguments, RunQuit},
    {"event",
     "down|move|up X Y [POINTER] | cancel [POINTER] | wheel DX DY X Y | key-down|key-up NAME | text|paste TEXT",
     "queue one input event for the next frame, running none (recordings use it)", ParseEvent, RunEvent},
};

} // namespace

std::span<const Verb> Verbs() {
    return kVerbs;
}

// The name must match exactly, including case. The pointer leads into the static table, so it
// stays valid for as long as the program runs and a Command can keep it.
const Verb* FindVerb(std::string_view name) {
    for (const Verb& v : kVerbs) {
        if (v.name == name)
            return &v;
    }
    return nullptr;
}

// Builds the text from the table at each call: a fixed introduction, then usage and help for every
// verb, then the exit codes.
std::string ScriptHelp() {
    std::string help = R"(
Script commands (one a line, '#' starts a comment). PATH is object names joined by '/', matched against the end
of an active object's path; 'A//B' is B anywhere below A; an element may end in [N] for the N-th active sibling of
that name. Times are simulated: headless, 'wait 2' runs 120 frames as fast as the CPU allows. Header lines (seed,
size, scene) come before every other command and set up the run before the client starts.
)";
    constexpr size_t kColumn = 40;
    for (const Verb& v : kVerbs) {
        std::string usage = std::string("  ").append(v.name);
        if (!v.arguments.empty())
            usage.append(" ").append(v.arguments);
        help += usage;
        // Keeps at least two spaces between the usage and its help. "  wait SECONDS" is 14
        // characters and gets 26 spaces to reach column 40; the usage of wait-until is 47 long, so
        // its help starts on the next line at that column.
        if (usage.size() + 2 <= kColumn)
            help.append(kColumn - usage.size(), ' ');
        else
            help.append("\n").append(kColumn, ' ');
        // A long help goes on over several lines, each at the help column.
        for (char ch : v.help) {
            help += ch;
            if (ch == '\n')
                help.append(kColumn, ' ');
        }
        help += "\n";
    }
    help += "Exit codes: 0 done, 1 a failed expect, a timed-out wait or a missing target, 2 a malformed script.\n";
    return help;
}

} // namespace app
