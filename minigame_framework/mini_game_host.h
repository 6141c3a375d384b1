// MiniGameHost: what a mini-game scene needs of the session that launched it. The root object implements it and
// registers itself, so the controller never reaches up to the root object; a scene started on its own (a test,
// `--scene`) has no host and plays a training game.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/entities.h"

namespace Base::MiniGames {

class MiniGameHost {
public:
    using TurnCallback = std::function<void(std::shared_ptr<Network::GameTurnEntity>)>;
    using ResultCallback = std::function<void(std::shared_ptr<Network::GameResultEntity>)>;
    using ErrorCallback = std::function<void(std::vector<std::string>)>;

    /// The registered host; null when none lives.
    static MiniGameHost* Current() { return _current; }

    /// The ticket being played; null, or a ticket without a rate, means a training game.
    virtual std::shared_ptr<Network::TicketEntity> PlayedTicket() const = 0;
    /// The record the server answered when the game was opened (played slots of a resumed game).
    virtual std::shared_ptr<Network::GameTurnEntity> OpeningTurn() const = 0;
    /// The id of the game being played (its kind's name on the wire).
    virtual std::string PlayedGameId() const = 0;
    virtual int GetUserLevel() const = 0;
    /// experience / experienceForNextLevel, clamped to 0..1.
    virtual float GetUserExperienceProgress() const = 0;
    /// Exactly one callback comes back, in a later frame.
    virtual void DoGameTurn(int position, TurnCallback onComplete, ErrorCallback onError) = 0;
    virtual void EndGame(ResultCallback onComplete, ErrorCallback onError) = 0;
    /// The menu fetches the user again when it has loaded.
    virtual void SetForceUpdateUser() = 0;
    /// The menu logs out when it has loaded.
    virtual void SetForceLogout() = 0;
    /// Replaces the mini-game scene with the menu scene.
    virtual void LoadMainScene() = 0;

protected:
    MiniGameHost() = default;
    MiniGameHost(const MiniGameHost&) = delete;
    MiniGameHost& operator=(const MiniGameHost&) = delete;
    ~MiniGameHost() {
        if (_current == this)
            _current = nullptr;
    }
    /// Called by the one live host when it takes over, and with null when it goes.
    static void SetCurrent(MiniGameHost* host) { _current = host; }

private:
    static inline MiniGameHost* _current = nullptr;
};

} // namespace Base::MiniGames
