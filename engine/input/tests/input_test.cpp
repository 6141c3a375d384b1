/*
 * Checks that queued input takes effect at the next frame and that SDL events are mapped onto it.
 * Events enter the world's Input directly or through SdlInput::Translate; StepFrame then applies
 * the queue, and the checks read the resulting state and FrameEvents. The SDL cases need no
 * window, since they build SDL_Event values by hand or take them from KeyEvent.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
// Writes down what a component sees in each Update, one string per frame. Its first Update also
// queues a release, which shows whether input injected in mid-frame waits for the next one.
struct Reader : Component {
    std::vector<std::string> seen;
    void Update() override {
        Input& in = Input::Of(GetWorld());
        seen.push_back(std::string(in.IsPressed() ? "pressed" : "up") + (in.PressedThisFrame() ? "+down" : "") +
                       (in.ReleasedThisFrame() ? "+released" : ""));
        // Injected from inside the frame: takes effect next frame, not now.
        if (seen.size() == 1)
            in.PointerUp({5, 5});
    }
};
} // namespace

TEST(Input, QueuedEventsTakeEffectTogetherInTheNextInputPhase) {
    test::TestWorld world;
    Input& in = Input::Of(world);
    auto& reader = world.CreateObject("r").AddComponent<Reader>();
    in.PointerDown({10, 20});
    in.PointerMove({15, 26});
    EXPECT_FALSE(in.IsPressed()); // nothing until the frame's input phase
    world.StepFrame();
    ASSERT_NE(in.GetPointer(0), nullptr);
    EXPECT_EQ(in.GetPointer(0)->pressPosition, glm::vec2(10, 20));
    EXPECT_EQ(in.Position(), glm::vec2(15, 26));
    // Both events fall in one frame, yet the movement is measured from the press: 15 - 10 = 5 and
    // 26 - 20 = 6.
    EXPECT_EQ(in.GetPointer(0)->delta, glm::vec2(5, 6));
    world.StepFrame();
    world.StepFrame();
    // Step one applies the press, step two the release Reader queued during step one, and step
    // three shows that the released mark lasts a single frame.
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"pressed+down", "up+released", "up"}));
}

TEST(Input, DownAndUpInOneFrameStillReportBoth) {
    test::TestWorld world;
    Input& in = Input::Of(world);
    in.PointerDown({1, 1}, 3);
    in.PointerUp({1, 1}, 3);
    in.KeyDown(Key::Enter);
    in.Text("Ж");
    world.StepFrame();
    EXPECT_TRUE(in.PressedThisFrame(3));
    EXPECT_TRUE(in.ReleasedThisFrame(3));
    EXPECT_FALSE(in.IsPressed(3));
    EXPECT_TRUE(in.KeyPressedThisFrame(Key::Enter));
    EXPECT_TRUE(in.IsKeyDown(Key::Enter));
    // Queue order is kept: pointer down, pointer up, key down, text, which puts the text at index
    // 3.
    ASSERT_EQ(in.FrameEvents().size(), 4u);
    EXPECT_EQ(in.FrameEvents()[3].text, "Ж");
    world.StepFrame();
    EXPECT_TRUE(in.FrameEvents().empty());
    EXPECT_FALSE(in.KeyPressedThisFrame(Key::Enter));
}

TEST(SdlInput, MouseIsFingerZeroTouchTakesFreeIdsAndYIsFlipped) {
    test::TestWorld world;
    Input& in = Input::Of(world);
    SdlInput sdl;
    const glm::ivec2 win(640, 360), drawable(1280, 720); // a 2x screen
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    EXPECT_TRUE(sdl.Translate(e, in, win, drawable));
    world.StepFrame();
    // The scale is 1280 / 640 = 2, so x = 200; y is 100 pixels from the top, hence 620 from the
    // bottom.
    EXPECT_EQ(in.Position(0), glm::vec2(200, 720 - 100));

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    sdl.Translate(e, in, win, drawable);
    world.StepFrame();
    EXPECT_TRUE(in.IsPressed(1)); // 0 is held by the mouse
    // Touch positions are fractions of the window: 0.5 * 1280 = 640, and (1 - 0.25) * 720 = 540
    // after the flip.
    EXPECT_EQ(in.Position(1), glm::vec2(640, 540));
    // Reuses the event so the finger is still 77; the release has to find the pointer id its press
    // was given.
    e.type = SDL_FINGERUP;
    sdl.Translate(e, in, win, drawable);
    world.StepFrame();
    EXPECT_FALSE(in.IsPressed(1));

    // Mouse events that SDL made from touches are ignored (touch is mapped on its own).
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(sdl.Translate(e, in, win, drawable));

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    e.key.keysym.mod = KMOD_LCTRL;
    sdl.Translate(e, in, win, drawable);
    e.key.keysym.sym = SDLK_BACKSPACE;
    e.key.keysym.mod = KMOD_NONE;
    sdl.Translate(e, in, win, drawable);
    world.StepFrame();
    // Exactly two also proves that the ignored mouse release above queued nothing, as no frame ran
    // in between.
    ASSERT_EQ(in.FrameEvents().size(), 2u);
    EXPECT_EQ(in.FrameEvents()[0].key, Key::SelectAll);
    EXPECT_EQ(in.FrameEvents()[1].key, Key::Backspace);
}

TEST(SdlInput, NamedKeysDeliverWhatTheWindowDeliversForThem) {
    test::TestWorld world;
    Input& in = Input::Of(world);
    SdlInput sdl;
    const struct {
        const char* name;
        Key key;
    } cases[] = {{"Escape", Key::Escape}, {"Back", Key::Escape}, {"Tab", Key::Tab},
                 {"Enter", Key::Enter},   {"Up", Key::Up},       {"Down", Key::Down},
                 {"Left", Key::Left},     {"Right", Key::Right}, {"Ctrl+A", Key::SelectAll}};
    for (const auto& c : cases) {
        // Down and up go into the same frame, hence the two events expected below.
        for (bool down : {true, false}) {
            auto e = SdlInput::KeyEvent(c.name, down);
            ASSERT_TRUE(e) << c.name;
            EXPECT_TRUE(sdl.Translate(*e, in, {100, 100}, {100, 100})) << c.name;
        }
        world.StepFrame();
        ASSERT_EQ(in.FrameEvents().size(), 2u) << c.name;
        EXPECT_EQ(in.FrameEvents()[0].type, InputEvent::Type::KeyDown) << c.name;
        EXPECT_EQ(in.FrameEvents()[0].key, c.key) << c.name;
        EXPECT_EQ(in.FrameEvents()[1].type, InputEvent::Type::KeyUp) << c.name;
    }
    EXPECT_FALSE(SdlInput::KeyEvent("Hyper", true));
    // Every key has a name that delivers it again (a recorded key can be written back).
    for (int k = static_cast<int>(Key::Unknown) + 1; k <= static_cast<int>(Key::Copy); ++k) {
        // The loop relies on Copy being the last key; one added after it would go unchecked.
        const std::string_view name = SdlInput::KeyName(static_cast<Key>(k));
        auto e = SdlInput::KeyEvent(name, true);
        ASSERT_TRUE(e) << k;
        sdl.Translate(*e, in, {100, 100}, {100, 100});
        world.StepFrame();
        ASSERT_EQ(in.FrameEvents().size(), 1u) << name;
        EXPECT_EQ(static_cast<int>(in.FrameEvents()[0].key), k) << name;
    }
    EXPECT_EQ(SdlInput::KeyName(Key::Unknown), "");
}
