// The result window: prizes and player figures from the result it is given, the spinning light, continue.
#include "ui_kit/game_result_window.h"

#include "base/extensions.h"
#include "base/localization.h"
#include "base/text_format.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "ui_kit/result_reveal.h"
#include "ui_kit/reward_ledger.h"
#include "ui_kit/ui_bind.h"

namespace Base::UI {

void GameResultWindow::Show(std::shared_ptr<const Network::GameResultEntity> result) {
    _result = result ? std::move(result) : std::make_shared<const Network::GameResultEntity>();
    Fill();
    ::UI::BaseWindow::Show();
}

void GameResultWindow::Show() {
    if (!_result)
        engine::Log::Warning("Game result window shown without a result: pass the finished game's result to Show");
    Show(_result);
}

void GameResultWindow::Fill() {
    // A scene started on its own has no player: the figures stay as laid out.
    if (_hasFigures) {
        ::UI::Bind::SetText(PlayerLevelText, std::to_string(_level));
        ::UI::Bind::SetFill(PlayerExperienceImage, _experienceProgress);
    }
    ::UI::Bind::SetText(RewardText, Localization::Get("REWARD1"));
    ::UI::Bind::SetText(ContinueText, Localization::Get("continue"));
    ::UI::Bind::SetText(ExperienceText, FormatText(Localization::Get("experience_plus"), _result->experience));
    ::UI::Bind::SetText(FragmentsText, std::to_string(_result->shardsPrize));
    ::UI::Bind::SetText(RankText, std::to_string(_result->points));
    ::UI::Bind::SetText(BonusText, std::to_string(_result->bonusPrize));
    ::UI::RewardLedger& ledger = ::UI::RewardLedger::Instance();
    _kept = !Training && ledger.PrizesKept();
    if (_kept) {
        // The menu plays these out on the player panel once the fresh record is in.
        ledger.Pending = ::UI::CreditedPrizes{_result->bonusPrize, _result->shardsPrize, _result->experience};
    } else if (!Training) {
        // A demo world's prizes vanish with it: the window says so rather than let a win seem banked.
        ::UI::Bind::SetText(RewardText, Localization::Get("demo_result"));
    }
    if (Training) {
        ::UI::Bind::SetText(TitleText, Localization::Get("training_result_title"));
        ::UI::Bind::SetText(RewardText, Localization::Get("training_result"));
        // The note fills the place of the prize lines, so the card has no hole.
        if (RewardText) {
            if (auto* rt = RewardText->GetSceneObject().GetComponent<engine::ui::RectTransform>())
                rt->SetAnchored({0.5f, 0.5f}, {0.f, 90.f}, {640.f, 160.f}, {0.5f, 0.5f});
            RewardText->fontSize = 34.f;
        }
        // No prize line at all rather than a column of zeros.
        for (engine::ui::Text* line : {BonusText, FragmentsText, RankText, ExperienceText}) {
            if (!line)
                continue;
            line->GetSceneObject().SetActive(false);
            engine::SceneObject* parent = line->GetSceneObject().Parent();
            if (engine::SceneObject* icon = parent ? parent->Find(line->GetSceneObject().Name() + "Icon") : nullptr)
                icon->SetActive(false);
        }
    }
    StartReveal();
    if (BackgroundLight) {
        // A half turn a second, for as long as the window lives; a second show does not double the speed.
        engine::KillAll(*BackgroundLight);
        engine::DOLocalRotate(BackgroundLight->GetTransform(), {0.f, 0.f, 180.f}, 1.f, engine::RotateMode::Relative)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void GameResultWindow::StartReveal() {
    auto* reveal = GetSceneObject().GetComponent<::UI::ResultReveal>();
    if (engine::Expected(!reveal))
        return;
    reveal->counters.clear();
    reveal->legs.clear();
    if (!Training) {
        const auto plain = [](int v) { return std::to_string(v); };
        reveal->counters = {{BonusText, _result->bonusPrize, 0, plain},
                            {FragmentsText, _result->shardsPrize, 0, plain},
                            {RankText, _result->points, 0, plain},
                            {ExperienceText, _result->experience, 0,
                             [](int v) { return FormatText(Localization::Get("experience_plus"), v); }}};
    }
    const auto& standing = ::UI::RewardLedger::Instance().Standing;
    if (_kept && standing) {
        reveal->legs = ::UI::ExperienceLegs(*standing, _result->experience);
    } else if (_hasFigures) {
        // Nothing credited (training, a demo world): the bar stays where the player stood.
        reveal->legs = {{_level, _experienceProgress, _experienceProgress}};
    }
    reveal->bar = PlayerExperienceImage;
    reveal->levelText = _hasFigures || (_kept && standing) ? PlayerLevelText : nullptr;
    reveal->levelUp = LevelUpText;
    reveal->Play();
}

void GameResultWindow::SetPlayerFigures(int level, float experienceProgress) {
    _hasFigures = true;
    _level = level;
    _experienceProgress = experienceProgress;
}

void GameResultWindow::OnContinueClicked() {
    Hide();
    Extensions::SafeInvoke(OnContinue);
}

} // namespace Base::UI
