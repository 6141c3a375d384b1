// DoTurnWhileAlive: sends a game's turn whose answer may come in a later frame, when the game's scene may be gone.
// Each callback runs only while the game still lives, and is handed it.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/handle.h"
#include "minigame_framework/turn_service.h"

namespace Base::MiniGames {

/// An empty onError leaves a failed turn to the service.
template <class G>
void DoTurnWhileAlive(TurnService& turns, int position, engine::Handle<G> game,
                      std::type_identity_t<std::function<void(G&, std::shared_ptr<Network::GameTurnEntity>)>> onAnswer,
                      std::type_identity_t<std::function<void(G&)>> onError = nullptr) {
    std::function<void()> failed;
    if (onError)
        failed = [game, onError = std::move(onError)] {
            if (G* g = game.Get())
                onError(*g);
        };
    turns.DoTurn(
        position,
        [game, onAnswer = std::move(onAnswer)](std::shared_ptr<Network::GameTurnEntity> record) {
            if (G* g = game.Get())
                onAnswer(*g, std::move(record));
        },
        std::move(failed));
}

} // namespace Base::MiniGames
