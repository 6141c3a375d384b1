// The reward moment's layout: a layer over the whole menu that takes no taps, the coin and shard flyers on it, and
// the level card in the middle.
#include "base/localization.h"
#include "engine/ui/image.h"
#include "menu/player_panel.h"
#include "menu/reward/reward_moment.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/result_reveal.h"
#include "ui_kit/widgets.h"

namespace UI {

RewardMoment& RewardMoment::Build(engine::SceneObject& parent, PlayerPanel& panel) {
    using namespace Widgets;
    engine::SceneObject& root = engine::ui::CreateUIObject(parent, "RewardMoment");
    RectOf(root).Stretch();
    auto& moment = root.AddComponent<RewardMoment>();
    moment.Panel = &panel;
    moment.Counters = &root.AddComponent<ResultReveal>();
    for (int i = 0; i < kFlyers; ++i) {
        moment.CoinFlyers.push_back(&Picture(root, "CoinFlyer", Icons::Coin(), {0, 0}, {48, 48}));
        moment.ShardFlyers.push_back(&Picture(root, "ShardFlyer", Icons::Shard(), {0, 0}, {42, 48}));
    }
    for (auto* list : {&moment.CoinFlyers, &moment.ShardFlyers}) {
        for (engine::ui::Image* f : *list)
            f->GetSceneObject().SetActive(false);
    }

    // Everything on the card hangs from its top edge, so the card can end below the last line it needs.
    // A gold edge sets the card off from the game cards under it.
    auto& edge = Card(root, "LevelUpCard", {568, kCardTall});
    edge.color = Palette::Accent;
    auto& card = Card(edge.GetSceneObject(), "Face", {560, kCardTall});
    card.cornerRadius = 20.f;
    RectOf(card.GetSceneObject()).Stretch(4.f, 4.f, 4.f, 4.f);
    engine::SceneObject& c = card.GetSceneObject();
    const glm::vec2 top{0.5f, 1.f};
    auto& title = Label(c, "LevelUpTitleText", "", 40, {0, 0}, {520, 56});
    Place(title.GetSceneObject(), top, {0, -50}, {520, 56});
    title.bold = true;
    title.display = true;
    title.color = Palette::Accent;
    moment.LevelUpTitleText = &title;
    auto& badge =
        engine::ui::CreateImage(c, "LevelUpBadge", Palette::Accent, {96, 96}, engine::ui::ImageShape::Ellipse);
    badge.raycastTarget = false;
    Place(badge.GetSceneObject(), top, {0, -135}, {96, 96});
    auto& number = Label(badge.GetSceneObject(), "LevelUpNumberText", "", 46, {0, 0}, {96, 96});
    number.bold = true;
    number.color = Palette::Backdrop;
    moment.LevelUpNumberText = &number;
    auto& level = Label(c, "LevelUpLevelText", "", 30, {0, 0}, {520, 44});
    Place(level.GetSceneObject(), top, {0, -210}, {520, 44});
    level.bold = true;
    moment.LevelUpLevelText = &level;
    auto& unlocks = Label(c, "LevelUpUnlocksText", "", 24, {0, 0}, {520, 120});
    Place(unlocks.GetSceneObject(), top, {0, -300}, {520, 120});
    unlocks.color = Palette::Muted;
    moment.LevelUpUnlocksText = &unlocks;
    edge.GetSceneObject().SetActive(false);
    moment.LevelUpCard = &edge.GetSceneObject();
    root.SetActive(false);
    return moment;
}

} // namespace UI
