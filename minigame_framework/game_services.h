// GameServices<G>: the class-wide services a game's driver G offers its parts under its own name (Game::Exit,
// Game::Defer, Game::Randomize, Game::OneOrTwo), written once. G derives from it beside its scene singleton base
// (so G::Instance() is the running game) and has a turnService.
#pragma once
#include <functional>
#include <utility>

#include "engine/scene/component.h"

namespace Base::MiniGames {

/// The part that does not depend on the game.
class GameServicesBase {
public:
    /// Re-seeds the global random generator from the hash of a fresh GUID.
    static void Randomize();
    /// 1 for 51 of the 100 draws, else 2.
    static int OneOrTwo() { return DrawAtMostFifty() ? 1 : 2; }

protected:
    /// Re-seeds, then draws a whole number in 0..99.
    static int Draw100();
    /// A fresh draw of at most 50: true for 51 of the 100 draws.
    static bool DrawAtMostFifty() { return Draw100() <= 50; }
    /// Runs callback after `time` seconds of game time on `owner`; dropped when there is no owner or it is
    /// inactive, and dies with the owner's scene.
    static void DeferOn(engine::Component* owner, std::function<void()> callback, float time);
};

template <class G> class GameServices : public GameServicesBase {
public:
    /// Back to the main menu through the running game's turn service; nothing when no game runs.
    static void Exit() {
        if (G* game = G::Instance(); game && game->turnService)
            game->turnService->BackToMainMenu();
    }
    /// Runs callback after `time` seconds of game time on the running game; dropped when no game runs, and dies
    /// with the scene.
    static void Defer(std::function<void()> callback, float time) { DeferOn(G::Instance(), std::move(callback), time); }
};

} // namespace Base::MiniGames
