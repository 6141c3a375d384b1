// The login, settings, profile and warning windows on an upright phone screen: a card across the screen, their entries
// across the card and every text at least 16 px; every button label on one line at both shapes; and back to their
// wide layout when the screen turns in the same run.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game_system/testing/client_fixture.h"
#include "menu/login/login_window.h"
#include "menu/settings/settings_window.h"
#include "ui_kit/warning_window.h"

namespace {

class UprightWindowsTest : public Base::test::ClientFixture {
protected:
    // Bounds in screen pixels, valid for the last layout pass, so call Frame first after a size
    // change. The object must have a RectTransform, as the pointer is used unchecked.
    engine::ScreenRect BoundsOf(engine::SceneObject& o) {
        return o.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
    }
    // Does the work of one drawn frame at the given size, and the order matters: the size feeds
    // the layout, and the layout feeds the draw list. The list itself is thrown away; building it
    // gives each drawn text the pixel size that the test reads.
    void Frame(glm::ivec2 size) {
        engine::RenderService::Of(*world).SetScreenSize(size);
        engine::ui::UiService::Of(*world).UpdateLayout();
        engine::DrawList frame;
        engine::RenderService::Of(*world).BuildDrawList(frame);
    }
    // Every active text under `o`, with the pixel size it was last drawn at.
    void Texts(engine::SceneObject& o, std::vector<engine::ui::Text*>& out) {
        // An inactive object ends the walk for its whole branch, so texts under a hidden parent
        // are not collected.
        if (!o.ActiveSelf())
            return;
        // Empty texts are left out, as they have no size or lines to judge, but their children are
        // still visited.
        if (auto* t = o.GetComponent<engine::ui::Text>(); t && !t->text.empty())
            out.push_back(t);
        for (int i = 0; i < o.ChildCount(); ++i)
            Texts(o.GetChild(i), out);
    }
};

TEST_F(UprightWindowsTest, CardAcrossTheScreenEntriesAcrossTheCardReadableTexts) {
    struct Case {
        const char* window;
        std::function<void()> show;
        std::vector<const char*> entries; // the controls that span the card upright
    };
    // Each case names a window under MainMenu, the way to open it, and the controls inside its
    // card. The login window needs no opening, being what a fresh client shows. All cases run in
    // one client.
    const Case cases[] = {
        {"LoginWindow",
         [] {},
         {"LoginInput", "PasswordInput", "LoginBtnPressed", "RegistarionPressed", "GestBtnPressed"}},
        {"SettingsWindow",
         [this] {
             Menu().LoginWindow->GestBtnPressed();
             world->Frames(2);
             Menu().SettingsWindow->Show();
         },
         {"MusicSlider", "SoundSlider", "BtnLogoutPressed", "Hide"}},
        {"ProfileWindow",
         [this] {
             Menu().LoginWindow->OfflinePressed();
             world->Advance(2.5f);
             Root().ShowProfile();
             world->Advance(2.5f);
         },
         {"Leaderboards"}},
        {"WarningWindow",
         [this] { Menu().ShowWarning("Ошибка", "Введите номер телефона.", true, nullptr); },
         {"OnOkClicked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.show();
        world->Frames(2);
        engine::SceneObject* window = world->FindObject(std::string("MainMenu/") + c.window);
        ASSERT_NE(window, nullptr);
        engine::SceneObject& card = *window->Find("Card");
        // The card's height from the last upright pass. The upright size comes first in the list
        // below, so this is set before the wide pass compares against it.
        float tallHeight = 0.f;
        // Upright, wide, then upright again: the last turn checks that the upright layout also
        // comes back after the wide one.
        for (const glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
            SCOPED_TRACE(size.x);
            Frame(size);
            const bool tall = size.y > size.x;
            const engine::ScreenRect cardBounds = BoundsOf(card);
            const float cardWidth = cardBounds.x1 - cardBounds.x0;
            if (tall) {
                EXPECT_GE(cardWidth, 0.9f * static_cast<float>(size.x));
            }
            std::vector<engine::ui::Text*> texts;
            // Collected anew for each shape, because a layout may switch texts on or off.
            Texts(card, texts);
            for (engine::ui::Text* t : texts) {
                // A text whose parent carries a Button is that button's label; it must fit on one
                // line at both shapes, so this check stands before the upright-only part.
                if (t->GetSceneObject().Parent()->GetComponent<engine::ui::Button>()) {
                    EXPECT_EQ(t->Layout().Lines().size(), 1u) << "a button label wraps: " << t->text;
                }
            }
            // The designed height, not the one on screen, so the comparison between shapes is not
            // blurred by the different screen scale.
            const float designedHeight = card.GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
            if (!tall) {
                EXPECT_LT(designedHeight, tallHeight) << "turned wide, the card takes its wide layout again";
                continue;
            }
            tallHeight = designedHeight;
            for (const char* name : c.entries) {
                const engine::ScreenRect r = BoundsOf(*card.Find(name));
                // Measured against the card rather than the screen: with the narrowest card
                // allowed, 648 px, an entry needs at least 518.4 px.
                EXPECT_GE(r.x1 - r.x0, 0.8f * cardWidth) << name << " spans the card";
                EXPECT_GE(r.y1 - r.y0, 44.f) << name;
            }
            for (engine::ui::Text* t : texts) {
                if (t->Layout().PixelSize() == 0)
                    continue; // not drawn: a leaderboard row scrolled out of its view
                EXPECT_GE(t->Layout().PixelSize(), 16) << t->text;
            }
        }
        // Switches the window off directly, so it does not stay open over the next case.
        window->SetActive(false);
    }
}

} // namespace
