// The reveal's timeline: counters and the bar as functions of the time run, the skip, the sound of a level filled.
#include "ui_kit/result_reveal.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_controller.h"
#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/ui_bind.h"

namespace UI {

namespace {
// Counters ease from one figure to another while a bar runs through its legs in turn. Play()
// rewinds the clock and draws time zero; Update() then advances it each frame, or calls Skip() on
// a press. Apply() works out the whole look from the time alone and ends the run once Duration()
// is reached, so skipping is just drawing the final time.
float EaseOut(float p) {
    p = std::clamp(p, 0.f, 1.f);
    return 1.f - (1.f - p) * (1.f - p);
}
} // namespace

// A leg from 0.5 to 1 takes 0.4 s; one from 0 to 0.1 would take 0.08 s and is raised to 0.25 s.
// The floor also keeps the span above zero for an empty leg, and Apply() divides by it.
float ResultReveal::LegTime(const ExperienceLeg& leg) const {
    return std::max(kMinLegTime, kLegTime * (leg.to - leg.from));
}

float ResultReveal::Duration() const {
    float bar = barStart;
    for (const ExperienceLeg& leg : legs)
        bar += LegTime(leg);
    return std::max(countStart + countTime, bar);
}

void ResultReveal::Play() {
    _t = 0.f;
    _legShown = 0;
    _running = true;
    if (marker)
        marker->SetActive(true);
    Apply(0.f);
}

void ResultReveal::Skip() {
    if (engine::Expected(!_running))
        return;
    _t = Duration();
    Apply(_t);
}

void ResultReveal::Update() {
    if (engine::Expected(!_running))
        return;
    auto* input = GetWorld().FindService<engine::Input>();
    if (input && input->PressedThisFrame()) {
        Skip();
        return;
    }
    _t += GetWorld().GetTime().DeltaTime();
    Apply(_t);
}

void ResultReveal::Apply(float t) {
    const float count = EaseOut((t - countStart) / countTime);
    for (Counter& c : counters) {
        if (!c.text)
            continue;
        const int shown = c.from + static_cast<int>(std::lround(static_cast<double>(c.value - c.from) * count));
        // Time zero writes regardless, so a replay restores the start text even where `written`
        // already matches.
        if (shown == c.written && t > 0.f)
            continue;
        c.written = shown;
        Bind::SetText(c.text, c.format ? c.format(shown) : std::to_string(shown));
    }
    size_t leg = 0;
    float fill = legs.empty() ? 0.f : legs.front().from;
    float at = barStart;
    // Stops at the leg that holds t; the last leg also takes later times, where the clamp in
    // EaseOut() keeps it at its end.
    for (; leg < legs.size(); ++leg) {
        const float span = LegTime(legs[leg]);
        const float p = EaseOut((t - at) / span);
        fill = legs[leg].from + (legs[leg].to - legs[leg].from) * p;
        if (t < at + span || leg + 1 == legs.size())
            break;
        at += span;
    }
    if (!legs.empty()) {
        leg = std::min(leg, legs.size() - 1);
        Bind::SetFill(bar, fill);
        Bind::SetText(levelText, std::to_string(legs[leg].level));
        if (leg > _legShown) {
            // A bar filled: the badge steps up with a sound of its own.
            _legShown = leg;
            // Skip() draws exactly Duration(), so a jump past full bars stays silent.
            if (_running && t < Duration())
                Base::Audio::AudioController::SoundPlay("Tap_Stavka", false);
        }
        if (levelUp)
            levelUp->SetActive(leg > 0);
    }
    if (t >= Duration()) {
        _running = false;
        if (marker)
            marker->SetActive(false);
    }
}

} // namespace UI
