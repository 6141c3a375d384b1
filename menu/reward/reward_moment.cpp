// The reward moment's timeline: the flyers' paths, the counters behind them, the card and its ending.
#include "menu/reward/reward_moment.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_controller.h"
#include "base/localization.h"
#include "base/text_format.h"
#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_system/game_system.h"
#include "menu/player_panel.h"
#include "records/minigame_type.h"
#include "ui_kit/result_reveal.h"
#include "ui_kit/ui_bind.h"

namespace UI {

namespace {

// Plays out a won prize as a small state machine driven by `_phase` and `_t`. `Play` turns the
// prizes into flyer counts, fills the card if one is due, starts the counters and enters Flight.
// `Update` then advances `_t` and either places the flyers from it or waits out the card, while a
// press goes to `Skip` instead. Flight ends in `EndFlight`, which leads to Card or straight to
// `Close`, and `Close` returns to Idle. `_t` restarts with each phase, so the times in the header
// count from the start of their own phase.
constexpr int kRates = 4;

// One flyer per unit won until the pool runs out: 3 coins give 3 flyers, 250 give 6, and zero or a
// negative amount gives none.
int FlyersFor(int amount) {
    return amount <= 0 ? 0 : std::clamp(amount, 1, RewardMoment::kFlyers);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// Where an element's centre is, in the pivot-centred units of `layer`.
glm::vec2 CentreIn(engine::ui::RectTransform& layer, engine::SceneObject* target) {
    // A target that is missing or not laid out yet gives the layer's own origin, so a flyer still
    // has a finite place to head for.
    auto* rt = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt || !rt->HasLayout() || !layer.HasLayout())
        return {0.f, 0.f};
    return layer.ScreenToLocal(rt->ScreenCenter());
}

} // namespace

std::vector<std::string> RewardMoment::OpenedRates(const PlayerStanding& before, const Base::Network::UserEntity& now) {
    std::vector<std::string> lines;
    auto* gs = Base::GameSystem::Instance();
    const std::string relicHunter(Base::Network::MinigameTypeName(Base::Network::MinigameType::RelicHunter));
    for (const auto& game : now.games) {
        if (!game)
            continue;
        // Tests for the id rather than the level, because a held game may stand at level 0: going
        // from 0 to 1 there opens rate 1, while a newly added game opens nothing.
        const bool held = std::any_of(before.gameLevels.begin(), before.gameLevels.end(),
                                      [&](const auto& g) { return g.first == game->gameId; });
        if (!held)
            continue;
        // Both ends are clamped to 0..4, so going from level 2 to 6 lists rates 3 and 4, and a
        // level that stayed or fell leaves the loop below with nothing to do.
        const int from = std::max(0, before.GameLevel(game->gameId));
        const int to = std::min(kRates, game->level);
        // With no root object or no entry for the game, the raw game id stands in for the
        // localized name.
        auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(game->gameId) : nullptr;
        const std::string name = data ? Base::Localization::Get(data->Name) : game->gameId;
        for (int rate = from + 1; rate <= to; ++rate) {
            // The tomb lists no second rate, so opening it opens nothing the player can see.
            if (game->gameId == relicHunter && rate == 2)
                continue;
            lines.push_back(Base::FormatText(Base::Localization::Get("level_up_rate"), name, rate));
        }
    }
    return lines;
}

// Sets all the private state again, `_landed` included, so nothing of an earlier play carries over
// into this one.
void RewardMoment::Play(const PlayerStanding& before, const Base::Network::UserEntity& now,
                        const CreditedPrizes& prizes) {
    _coins = FlyersFor(prizes.bonus);
    _shards = FlyersFor(prizes.shards);
    _landed = 0;
    const std::vector<std::string> opened = OpenedRates(before, now);
    const bool levelUp = now.level > before.level;
    _showCard = levelUp || !opened.empty();
    if (_showCard) {
        // A level shows its number; rates opened without one show only the rates.
        Bind::SetText(LevelUpTitleText, Base::Localization::Get(levelUp ? "level_up" : "level_up_rates_title"));
        Bind::SetText(LevelUpNumberText, std::to_string(now.level));
        Bind::SetText(LevelUpLevelText, Base::FormatText(Base::Localization::Get("level_up_level"), now.level));
        // Written even when nothing opened, so that lines from an earlier card do not stay in the
        // label.
        Bind::SetText(LevelUpUnlocksText, opened.empty()
                                              ? std::string()
                                              : Base::Localization::Get("level_up_opens") + " " + Joined(opened));
        // The number's parent is the round badge, so switching the parent hides the circle
        // together with its number.
        if (LevelUpNumberText)
            LevelUpNumberText->GetSceneObject().Parent()->SetActive(levelUp);
        if (LevelUpLevelText)
            LevelUpLevelText->GetSceneObject().SetActive(levelUp);
        if (LevelUpUnlocksText) {
            LevelUpUnlocksText->GetSceneObject().SetActive(!opened.empty());
            // Without a level the rates take the level's place under the title.
            auto* rt = LevelUpUnlocksText->GetSceneObject().GetComponent<engine::ui::RectTransform>();
            if (rt)
                rt->anchoredPosition.y = levelUp ? -300.f : -140.f;
        }
        // The tall card is for a level and rates together; either one alone fits the short one.
        // The face is stretched inside the gold edge, so resizing the edge resizes both.
        if (auto* rt = LevelUpCard ? LevelUpCard->GetComponent<engine::ui::RectTransform>() : nullptr)
            rt->sizeDelta.y = levelUp && !opened.empty() ? kCardTall : kCardShort;
    }
    // The card may still be up from an earlier play; it waits for `EndFlight` to show it.
    if (LevelUpCard)
        LevelUpCard->SetActive(false);
    GetSceneObject().SetActive(true);
    if (Counters && Panel) {
        // The counters climb while the flyers land; the bar runs to the fresh record's figure.
        Counters->counters = {{Panel->BonusText, now.bonus, before.bonus, nullptr},
                              {Panel->FragmentsText, now.shards, before.shards, nullptr}};
        // A need of zero or less gives an empty bar instead of a division by zero, and experience
        // beyond the need stops at a full bar: 150 of 200 gives 0.75, 250 of 200 gives 1.
        const auto progress = [](int exp, int need) {
            return need > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.f, 1.f) : 0.f;
        };
        const float was = progress(before.experience, before.experienceForNextLevel);
        const float is = progress(now.experience, now.experienceForNextLevel);
        // A level-up needs two legs, since the bar must fill before it starts again. From 80/100
        // at level 3 to 30/150 at level 4 it runs 0.8 to 1, then 0 to 0.2. Several levels gained
        // at once still make two legs, without the levels between.
        if (levelUp)
            Counters->legs = {{before.level, was, 1.f}, {now.level, 0.f, is}};
        else
            Counters->legs = {{now.level, was, is}};
        Counters->bar = Panel->ExperienceImage;
        Counters->levelText = Panel->LevelText;
        // 0.15 + 0.75 = 0.9 s is when the first flyer lands, so the figures do not move before a
        // coin or shard has reached them.
        Counters->countStart = kFlyStart + kFlyTime;
        Counters->countTime = kStagger * static_cast<float>(kFlyers);
        Counters->barStart = kFlyStart + kFlyTime;
        Counters->Play();
    }
    _phase = Phase::Flight;
    _t = 0.f;
    // At time 0 no flyer has started yet, so this call hides any that an earlier flight left
    // visible.
    PlaceFlyers(0.f);
}

void RewardMoment::Skip() {
    if (_phase == Phase::Flight)
        EndFlight();
    else if (_phase == Phase::Card)
        Close();
}

void RewardMoment::Update() {
    if (engine::Expected(_phase == Phase::Idle))
        return;
    auto* input = GetWorld().FindService<engine::Input>();
    // Handled before the clock moves. The return keeps this frame's time out of the phase that
    // `Skip` has just begun, and keeps the code below from running after a close.
    if (input && input->PressedThisFrame()) {
        Skip();
        return;
    }
    _t += GetWorld().GetTime().DeltaTime();
    if (_phase == Phase::Flight) {
        PlaceFlyers(_t);
        const int most = std::max(_coins, _shards);
        // The moment the last flyer of the larger group lands: with 6 coins and 2 shards, 0.15 +
        // 0.08 * 5 + 0.75 = 1.3 s. With no flyers the inner `max` holds the stagger at zero, so
        // the flight lasts 0.9 s.
        if (_t >= kFlyStart + kStagger * static_cast<float>(std::max(most - 1, 0)) + kFlyTime)
            EndFlight();
    } else if (_t >= kCardTime) {
        Close();
    }
}

// Places are worked out from `t` alone, not added up frame by frame, so a slow or uneven frame
// rate does not bend the paths. `_landed` is the one thing remembered between calls.
void RewardMoment::PlaceFlyers(float t) {
    auto* layer = GetSceneObject().GetComponent<engine::ui::RectTransform>();
    if (engine::Unexpected(!layer, "the reward moment's layer has no RectTransform"))
        return;
    const auto fly = [&](std::vector<engine::ui::Image*>& flyers, int count, engine::SceneObject* target, float side) {
        // Looked up on each call, so the flight follows the counter if the layout changes on the
        // way.
        const glm::vec2 end = Panel ? CentreIn(*layer, target) : glm::vec2{0.f, 0.f};
        for (int i = 0; i < static_cast<int>(flyers.size()); ++i) {
            engine::ui::Image* f = flyers[static_cast<size_t>(i)];
            if (!f)
                continue;
            // The flyer's own progress from 0 to 1. Flyer 2 starts at 0.15 + 0.16 = 0.31 s and is
            // halfway at 0.685 s.
            const float p = (t - kFlyStart - kStagger * static_cast<float>(i)) / kFlyTime;
            // Spare flyers beyond `count` stay hidden, and one that reaches `p` = 1 disappears at
            // the counter instead of resting on it.
            const bool flying = i < count && p >= 0.f && p < 1.f;
            f->GetSceneObject().SetActive(flying);
            if (!flying)
                continue;
            // Out of a small spread in the middle, along an arc bowing to the flyer's own side.
            const glm::vec2 start{side * (30.f + 18.f * static_cast<float>(i)), -40.f + 14.f * static_cast<float>(i)};
            // Smoothstep: slow at both ends, fastest in the middle, so `p` = 0.25 gives about 0.16
            // and 0.5 gives 0.5.
            const float e = p * p * (3.f - 2.f * p);
            const glm::vec2 along = start + (end - start) * e;
            // The sine is zero at both ends, so the bow leaves the start and the target untouched
            // and pushes 90 units sideways halfway: coins to the left, shards to the right.
            const float bow = std::sin(e * 3.14159265f) * 90.f * side;
            auto& rt = *f->GetSceneObject().GetComponent<engine::ui::RectTransform>();
            rt.anchoredPosition = along + glm::vec2{bow, 0.f};
            const float scale = 1.2f - 0.4f * e;
            f->GetSceneObject().GetTransform().SetLocalScale({scale, scale, 1.f});
        }
    };
    if (Panel) {
        fly(CoinFlyers, _coins, Panel->GetSceneObject().Find("BonusIcon"), -1.f);
        fly(ShardFlyers, _shards, Panel->GetSceneObject().Find("ShardIcon"), 1.f);
    }
    // A landing sounds, a few times at most, so a shower of coins is not a drum roll.
    const int most = std::max(_coins, _shards);
    int landed = 0;
    for (int i = 0; i < most; ++i) {
        // A coin and a shard with the same index land together and count as one landing.
        if (t >= kFlyStart + kStagger * static_cast<float>(i) + kFlyTime)
            landed = i + 1;
    }
    if (landed > _landed) {
        // `_landed` still holds the earlier count here, so landings one by one sound at 0, 1 and 2
        // and then fall silent; several landings within one long frame make one sound.
        if (_landed < 3)
            Base::Audio::AudioController::SoundPlay("Tap_Stavka", false);
        _landed = landed;
    }
}

// Reached by running out of time or by a tap, so flyers may still be in the air and the whole pool
// is hidden.
void RewardMoment::EndFlight() {
    for (auto* list : {&CoinFlyers, &ShardFlyers}) {
        for (engine::ui::Image* f : *list) {
            if (f)
                f->GetSceneObject().SetActive(false);
        }
    }
    if (Counters)
        Counters->Skip();
    if (!_showCard) {
        Close();
        return;
    }
    _phase = Phase::Card;
    // The card's time counts from its appearance; without the reset the flight's seconds would
    // shorten it.
    _t = 0.f;
    if (LevelUpCard)
        LevelUpCard->SetActive(true);
    Base::Audio::AudioController::SoundPlay("Win", false);
}

// Ends the moment from either phase: after a flight with no card due, or when the card is tapped
// or times out. `Running` is false from here until the next `Play`.
void RewardMoment::Close() {
    if (Counters)
        Counters->Skip();
    if (LevelUpCard)
        LevelUpCard->SetActive(false);
    _phase = Phase::Idle;
    GetSceneObject().SetActive(false);
}

} // namespace UI
