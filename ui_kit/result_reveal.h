// ResultReveal: the result window's moment of reward: the prizes count up from zero and the experience bar runs
// from where the player stood to where the game took them, the level badge stepping up at each full bar. Every
// frame's look is a function of the time run, so a tap anywhere jumps straight to the final figures.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui_kit/reward_ledger.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UI {

class ResultReveal : public engine::Component {
public:
    struct Counter {
        engine::ui::Text* text = nullptr;
        int value = 0;
        int from = 0;
        /// The text for a figure on the way (the plain number when empty).
        std::function<std::string(int)> format;
        /// The figure last written, so a frame that shows the same figure writes no text.
        int written = -1;
    };

    /// When the counters start and how long they take; when the bar starts. Seconds from Play().
    float countStart = 0.25f;
    float countTime = 0.9f;
    float barStart = 0.4f;
    /// Seconds for a whole bar; a shorter stretch takes its share, but never less than kMinLegTime.
    static constexpr float kLegTime = 0.8f;
    static constexpr float kMinLegTime = 0.25f;

    std::vector<Counter> counters;
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* levelText = nullptr;
    /// Shown from the first full bar on.
    engine::SceneObject* levelUp = nullptr;
    /// Active while the reveal runs: scripts wait for it to go.
    engine::SceneObject* marker = nullptr;
    std::vector<ExperienceLeg> legs;

    /// Starts from each counter's `from` and the first leg's start.
    void Play();
    /// Jumps to the final figures.
    void Skip();
    bool Running() const { return _running; }
    float Duration() const;

protected:
    void Update() override;

private:
    void Apply(float t);
    float LegTime(const ExperienceLeg& leg) const;

    float _t = 0.f;
    bool _running = false;
    size_t _legShown = 0;
};

} // namespace UI
