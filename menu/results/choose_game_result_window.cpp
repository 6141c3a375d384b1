// The purchase window: its texts from the bought rate, its two choices, and its layout.
#include "menu/results/choose_game_result_window.h"

#include "audio/audio_controller.h"
#include "base/counted_text.h"
#include "base/localization.h"
#include "base/text_format.h"
#include "game_system/game_system.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/widgets.h"

namespace Base {

// Takes the rate, the game and the texts from the game system at the moment of opening, so the
// purchase must have set CurrentRate and CurrentGameId before this runs.
void ChooseGameResultWindow::Show() {
    // The window opens on a completed purchase: the rate's sound says the ticket is bought.
    Audio::AudioController::SoundPlay("Tap_Stavka");
    ::UI::Bind::SetText(PlayText, Localization::Get("play_now"));
    ::UI::Bind::SetText(LaterText, Localization::Get("play_later"));
    auto* gs = GameSystem::Instance();
    // Without a game system or a current rate, both the prize and the cost below show as 0 and the
    // window still opens.
    const int shards = gs && gs->CurrentRate ? gs->CurrentRate->maxShardPrize : 0;
    ::UI::Bind::SetText(FragmentsText, FormatText("{0}", shards));
    const int cost = gs && gs->CurrentRate ? gs->CurrentRate->cost : 0;
    ::UI::Bind::SetText(PaidText, CountedText("ticket_paid", cost));
    // If there is no game data to be had, an empty icon name is passed on instead of reading
    // through null.
    auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(gs->CurrentGameId) : nullptr;
    ::UI::Icons::SetIcon(Icon, data ? data->Icon : std::string());
    ::UI::BaseWindow::Show();
}

// The ticket is read when the button is pressed, not when the window opened. The window closes
// even if there is no game system to play it.
void ChooseGameResultWindow::BtnPlayPressed() {
    if (auto* gs = GameSystem::Instance())
        gs->PlayGame(gs->CurrentTicket);
    Hide();
}

void ChooseGameResultWindow::BtnQuitPressed() {
    Hide();
}

ChooseGameResultWindow& ChooseGameResultWindow::Build(engine::SceneObject& parent) {
    using namespace ::UI::Widgets;
    engine::SceneObject& root = WindowRoot(parent, "ChooseGameResultWindow");
    auto& window = root.AddComponent<ChooseGameResultWindow>();
    // Every element keeps at least 30 px from the card's edges.
    auto& card = Card(root, "Card", {720, 620}, {0, -20});
    // This card keeps a single arrangement for both screen shapes, so no placing callback is
    // needed.
    FitCard(root, card);
    engine::SceneObject& c = card.GetSceneObject();

    // The title shows the 30 px rule: 660 of 720 leaves 30 at each side, and its top edge at 252 +
    // 28 = 280 leaves 30 below the card's top at 310.
    auto& title = Label(c, "TitleText", Localization::Get("ticket_bought"), 40, {0, 252}, {660, 56});
    title.bold = true;
    title.display = true;
    title.color = Palette::Accent;
    auto& icon = engine::ui::CreateImage(c, "Icon", engine::Color::White(), {170, 170});
    icon.raycastTarget = false;
    Place(icon.GetSceneObject(), {0.5f, 0.5f}, {0, 135}, {170, 170});
    window.Icon = &icon;
    window.PaidText = &Label(c, "PaidText", "", 30, {0, 18}, {660, 40});
    Label(c, "PrizeCaption", Localization::Get("max_shards_prize"), 28, {0, -28}, {660, 40}).color = Palette::Muted;
    auto& shard = engine::ui::CreateImage(c, "ShardIcon", engine::Color::White(), {40, 48});
    shard.sprite = ::UI::Icons::Shard();
    shard.raycastTarget = false;
    Place(shard.GetSceneObject(), {0.5f, 0.5f}, {-40, -76}, {40, 48});
    window.FragmentsText = &Label(c, "FragmentsText", "", 40, {0, -76}, {140, 56}, engine::TextAnchor::MiddleLeft);
    // Placed again with a left pivot so that the number starts at -10 and grows to the right. The
    // shard icon ends at -20, which keeps a gap of 10 whatever the number's length.
    Place(window.FragmentsText->GetSceneObject(), {0.5f, 0.5f}, {-10, -76}, {140, 56}, {0.f, 0.5f});
    window.FragmentsText->bold = true;

    auto* self = &window;
    // Both buttons are built with empty captions; their labels are kept in PlayText and LaterText,
    // and Show writes the words on each opening.
    auto& play = ActionButton(c, "BtnPlayPressed", "", {0, -160}, {420, 80}, Palette::Positive);
    play.onClick.AddListener([self] { self->BtnPlayPressed(); });
    window.PlayText = ButtonLabel(play);
    // Its top edge at -211 clears the play button, which ends at -200, and its lower edge at -275
    // leaves 35 to the card's bottom.
    auto& later = ActionButton(c, "BtnQuitPressed", "", {0, -243}, {420, 64}, Palette::Secondary);
    later.onClick.AddListener([self] { self->BtnQuitPressed(); });
    window.LaterText = ButtonLabel(later);
    return window;
}

} // namespace Base
