// OfflineNetworkController: a local stand-in for the game server. It invents a user at login and collections on
// first request, applies purchases, ticket use, shard spending, rewards and the prizes of games to them in memory,
// and decides games through MinigameEmulation. Its tables and prizes are the rule book's, drawn from a seeded
// generator of its own. Every answer comes after a random 0.5-2.0 s delay hosted by a scene component.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/game_data.h"
#include "engine/scene/component.h"
#include "network/i_network_controller.h"
#include "network/minigame_emulation.h"
#include "rules/random_source.h"

namespace Base::Network {

class OfflineNetworkController : public INetworkController {
public:
    /// The only error this server reports.
    static inline const ErrorKeys kError{"Error"};

    /// `host` runs the timed answers: when it is destroyed or deactivated, pending answers never come. `gameData`
    /// is the root object's game list (the invented user gets one game per entry, in order). `random` makes every
    /// draw of this world; without one it seeds its own from the engine's generator (fixed by the run's seed).
    OfflineNetworkController(engine::Component& host, MiniGames::GameData gameData,
                             std::shared_ptr<rules::RandomSource> random = nullptr);
    ~OfflineNetworkController() override = default;

    void Login(const std::string& login, const std::string& password, UserAction onComplete,
               ErrorAction onError) override;
    void Logout(SimpleAction onComplete, ErrorAction onError) override;
    void GetUser(UserAction onComplete, ErrorAction onError) override;
    void BuyTicket(const std::string& gameId, int rateId, UserAction onComplete, ErrorAction onError) override;
    void PlayGame(const std::string& gameId, int rateId, GameTurnAction onComplete, ErrorAction onError) override;
    void DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError) override;
    void EndGame(GameResultAction onComplete, ErrorAction onError) override;
    void GetCollections(CollectionsAction onComplete, ErrorAction onError) override;
    void UseFragmentsOnCollectionItem(int collectionId, int itemId, CollectionsAction onComplete,
                                      ErrorAction onError) override;
    void GetCollectionReward(int collectionId, CollectionsAction onComplete, ErrorAction onError) override;
    void GetLeaderboards(LeaderboardsAction onComplete, ErrorAction onError) override;

    /// A record with `turns` slots, all -1, not finished, no prize and no ticket id.
    static std::shared_ptr<GameTurnEntity> GetStartTurnEntity(int turns);
    /// A ticket entry of `rateId`, new, holding `count` tickets (1..4 at random when count is -1).
    static std::shared_ptr<TicketEntity> GenerateTickets(const std::string& gameId, int rateId, int count,
                                                         rules::RandomSource& random);
    /// Collection `id` with a random level (1..3) and 5 or 6 items, some of them already full.
    static std::shared_ptr<CollectionEntity> GenerateTestCollection(int id, rules::RandomSource& random);

private:
    /// Runs `work` after a random delay on the host, unless the host or this controller is gone by then.
    void WaitRandomTime(std::function<void()> work);

    std::shared_ptr<GameEntity> GetGame(const std::string& gameId) const;
    static std::shared_ptr<RateEntity> GetRate(const GameEntity& game, int rateId);
    std::shared_ptr<TicketEntity> GetTicket(const std::string& gameId, int rateId) const;
    std::shared_ptr<CollectionEntity> GetCollection(int collectionId) const;
    std::shared_ptr<CollectionItemEntity> GetCollectionItem(int collectionId, int itemId) const;

    /// Ends the open game: its prizes by the rule book, credited to the user.
    std::shared_ptr<GameResultEntity> Settle();

    engine::Handle<engine::Component> _hostComponent;
    MiniGames::GameData _gameData;
    std::shared_ptr<UserEntity> _user;
    std::optional<std::vector<std::shared_ptr<CollectionEntity>>> _collections;
    std::shared_ptr<rules::RandomSource> _random;
    std::shared_ptr<GameEntity> _gameEntity;
    std::shared_ptr<RateEntity> _rate; ///< the stake the open game was played at
    std::shared_ptr<GameTurnEntity> _gameTurnEntity;
    /// The open game's prizes once it has ended: a repeated end gets them again and credits nothing twice.
    std::shared_ptr<GameResultEntity> _result;
    int _position = 0; ///< position of the last turn played
    std::unique_ptr<MinigameEmulation> _emulation;
    /// Pending answers hold a weak reference: a controller replaced at the next login answers no more.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Base::Network
