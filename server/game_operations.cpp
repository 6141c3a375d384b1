// Tickets and games: buying, opening (or resuming), turns by each kind's layout, the end that credits prizes.
// Every decision is the rule book's, drawn from the service's secure source.
#include "records/requests.h"
#include "rules/prizes.h"
#include "rules/rate_table.h"
#include "rules/turn_rules.h"
#include "server/arcade_service.h"
#include "server/path_ids.h"
#include "server/player_records.h"
#include "server/refusal.h"

namespace arcade {

using namespace Base::Network;
using engine::json::Json;

namespace {

std::string StateText(const std::vector<int>& state) {
    return Json(state).dump();
}

// Reverses StateText. Text that is not a JSON array gives an empty state, and an element that is
// not an integer becomes kNotPlayed rather than being dropped, so the later slots keep their
// indexes.
std::vector<int> ParseState(const std::string& text) {
    auto j = engine::json::Parse(text);
    std::vector<int> state;
    if (j && j->is_array()) {
        for (const auto& v : *j)
            state.push_back(v.is_number_integer() ? v.get<int>() : GameTurnEntity::kNotPlayed);
    }
    return state;
}

// The stake a game was opened at; one outside the rate table pays nothing and offers nothing.
RateEntity StakeOf(const Base::MiniGames::GameData& games, const std::string& gameId, int64_t rateId) {
    auto rate = rules::RateOf(games, gameId, static_cast<int>(rateId));
    return rate ? *rate : RateEntity{};
}

// Builds the client's view of a game from a row whose first three columns must be in this order;
// queries that need more put the extra ones after them. The ticketId sent out is the id of the
// games row, which is why Turn and End look it up there and not in the tickets table.
std::shared_ptr<GameTurnEntity> TurnRecord(const Row& game, MinigameType type, const RateEntity& rate) {
    // columns: id, state, finished
    auto record = std::make_shared<GameTurnEntity>();
    record->ticketId = game.Text(0);
    record->state = ParseState(game.Text(1));
    record->finished = game.Int(2) != 0;
    // The offer follows from the steps played, so a resumed walk shows the one it had.
    record->bonusPrize = rules::BonusOffer(type, rate, *record);
    return record;
}

} // namespace

Reply ArcadeService::BuyTicket(const std::string& authorization, const std::string& gameId, const std::string& body,
                               const std::string& key) {
    auto data = Game(gameId);
    if (!data)
        return Reply::Fail(404, keys::kGameNotFound);
    auto request = engine::json::DecodeJson<GameRequest>(body);
    if (!request)
        return Reply::Fail(400, keys::kMalformed);
    const Repeatable repeat{key, "buy-ticket " + gameId + " " + body};
    return AsUser(authorization, repeat, [&](Session& s, int64_t userId) {
        auto user = LoadUser(s, userId, _games);
        std::shared_ptr<GameEntity> game;
        for (const auto& g : user->games)
            game = g->gameId == gameId ? g : game;
        std::shared_ptr<RateEntity> rate;
        for (const auto& r : game->rates)
            rate = r->rateId == request->rateId ? r : rate;
        if (!rate)
            return Reply::Fail(404, keys::kRateNotFound);
        // A rate opens once the user's level in this game reaches its id: level 2 allows rates 1
        // and 2, while rate 3 gets 403.
        if (game->level < rate->rateId)
            return Reply::Fail(403, keys::kRateLocked);
        // The balance is tested and charged in one statement, so it cannot drop below zero between
        // a check and an update. With a bonus of 40 and a cost of 50 no row matches, the count is
        // 0 and the answer is 402.
        if (s.Exec("UPDATE users SET bonus = bonus - $1 WHERE id = $2 AND bonus >= $1",
                   {int64_t{rate->cost}, userId}) != 1)
            return Reply::Fail(402, keys::kNoMoney);
        // The first purchase inserts a row with a count of 1; later ones add to it. On a conflict
        // is_new is left alone, so buying another ticket while a game is in play does not hide
        // that game.
        s.Exec("INSERT INTO tickets (user_id, game_id, rate_id, count, is_new) VALUES ($1, $2, $3, 1, 1) "
               "ON CONFLICT (user_id, game_id, rate_id) DO UPDATE SET count = tickets.count + 1",
               {userId, gameId, int64_t{rate->rateId}});
        Reply r;
        // The user is loaded again because the record read above predates the charge and the new
        // ticket.
        engine::json::WriteValue(r.data, LoadUser(s, userId, _games));
        return r;
    });
}

Reply ArcadeService::StartGame(const std::string& authorization, const std::string& gameId, const std::string& body,
                               const std::string& key) {
    auto data = Game(gameId);
    if (!data)
        return Reply::Fail(404, keys::kGameNotFound);
    auto request = engine::json::DecodeJson<GameRequest>(body);
    if (!request)
        return Reply::Fail(400, keys::kMalformed);
    const Repeatable repeat{key, "start " + gameId + " " + body};
    return AsUser(authorization, repeat, [&](Session& s, int64_t userId) {
        const std::vector<Value> key{userId, gameId, int64_t{request->rateId}};
        // The ticket is needed for resuming too, since its count is not lowered until End; opening
        // a game takes nothing from it.
        auto ticket = s.QueryOne("SELECT count FROM tickets WHERE user_id = $1 AND game_id = $2 AND rate_id = $3", key);
        if (!ticket || ticket->Int(0) <= 0)
            return Reply::Fail(404, keys::kTicketNotFound);
        Reply r;
        const RateEntity stake = StakeOf(_games, gameId, request->rateId);
        // A game of this rate still open is resumed with its record; the ticket it holds is not taken twice.
        if (auto open = s.QueryOne("SELECT id, state, finished FROM games WHERE user_id = $1 AND game_id = $2 AND "
                                   "rate_id = $3 AND ended = 0 ORDER BY id LIMIT 1",
                                   key)) {
            engine::json::WriteValue(r.data, TurnRecord(*open, data->Type, stake));
            return r;
        }
        // A new game has one slot for each that the rules ask for, all marked unplayed.
        const auto fresh = std::vector<int>(static_cast<size_t>(rules::SlotCount(data->Type, data->Turns)),
                                            GameTurnEntity::kNotPlayed);
        auto game = s.QueryOne("INSERT INTO games (user_id, game_id, rate_id, state, turns, last_position, finished, "
                               "ended) VALUES ($1, $2, $3, $4, 0, 0, 0, 0) RETURNING id, state, finished",
                               {userId, gameId, int64_t{request->rateId}, StateText(fresh)});
        // The ticket is in play: the client shows it as a game to resume until the end takes it.
        s.Exec("UPDATE tickets SET is_new = 0 WHERE user_id = $1 AND game_id = $2 AND rate_id = $3", key);
        engine::json::WriteValue(r.data, TurnRecord(*game, data->Type, stake));
        return r;
    });
}

Reply ArcadeService::Turn(const std::string& authorization, const std::string& gameId, const std::string& ticketId,
                          const std::string& body, const std::string& key) {
    auto data = Game(gameId);
    if (!data)
        return Reply::Fail(404, keys::kGameNotFound);
    const auto id = PathId(ticketId);
    if (!id)
        return Reply::Fail(404, keys::kTicketNotFound);
    auto request = engine::json::DecodeJson<GameTurnRequest>(body);
    if (!request)
        return Reply::Fail(400, keys::kMalformed);
    const Repeatable repeat{key, "turn " + gameId + "/" + ticketId + " " + body};
    return AsUser(authorization, repeat, [&](Session& s, int64_t userId) {
        // The row must match the game's id, its owner and the game named in the path, so a ticket
        // of another user or another game gets 404.
        auto game = s.QueryOne("SELECT id, state, finished, turns, ended, rate_id FROM games WHERE id = $1 AND "
                               "user_id = $2 AND game_id = $3",
                               {*id, userId, gameId});
        if (!game)
            return Reply::Fail(404, keys::kTicketNotFound);
        // Finished means that play is over, ended that the prizes were paid; either one refuses a
        // further turn.
        if (game->Int(2) != 0 || game->Int(4) != 0)
            return Reply::Fail(409, keys::kFinished);
        const RateEntity stake = StakeOf(_games, gameId, game->Int(5));
        auto record = TurnRecord(*game, data->Type, stake);
        const int position = request->position;
        // The position is checked before an outcome is drawn, so a refused turn changes nothing in
        // the stored game.
        if (!rules::TurnAllowed(data->Type, *record, position))
            return Reply::Fail(400, keys::kBadTurn);
        // Turns are numbered from 1 while the column holds those already played: a stored 0 makes
        // this turn 1.
        const int turn = static_cast<int>(game->Int(3)) + 1;
        try {
            // An exception from the slot check is the client's mistake, so it is answered with 400
            // here instead of leaving the transaction as a failure.
            rules::CheckTurnSlots(data->Type, turn, position, *record); // past the last slot
        } catch (const std::exception&) {
            return Reply::Fail(400, keys::kBadTurn);
        }
        rules::PlayTurn(data->Type, data->Turns, turn, position, rules::DrawOutcome(*_random), *record);
        // TurnRecord set the offer from the state before this turn; it has to be worked out again
        // now that PlayTurn has changed the record.
        record->bonusPrize = rules::BonusOffer(data->Type, stake, *record);
        // The position is stored because End passes it to EndingNow, and the turn counter rises by
        // one to match the number used above.
        s.Exec("UPDATE games SET state = $1, turns = turns + 1, last_position = $2, finished = $3 WHERE id = $4",
               {StateText(record->state), int64_t{position}, int64_t{record->finished ? 1 : 0}, *id});
        Reply r;
        engine::json::WriteValue(r.data, record);
        return r;
    });
}

Reply ArcadeService::End(const std::string& authorization, const std::string& gameId, const std::string& ticketId,
                         const std::string& key) {
    auto data = Game(gameId);
    if (!data)
        return Reply::Fail(404, keys::kGameNotFound);
    const auto id = PathId(ticketId);
    if (!id)
        return Reply::Fail(404, keys::kTicketNotFound);
    const Repeatable repeat{key, "end " + gameId + "/" + ticketId};
    return AsUser(authorization, repeat, [&](Session& s, int64_t userId) {
        auto game = s.QueryOne("SELECT id, state, finished, rate_id, last_position, ended FROM games WHERE id = $1 AND "
                               "user_id = $2 AND game_id = $3",
                               {*id, userId, gameId});
        if (!game)
            return Reply::Fail(404, keys::kTicketNotFound);
        // This check keeps a game from being paid twice: the first End sets the flag, and a later
        // one stops here with 409.
        if (game->Int(5) != 0)
            return Reply::Fail(409, keys::kFinished);
        // The stake comes from the rate stored when the game was opened, so the request has no say
        // in the prize.
        const RateEntity stake = StakeOf(_games, gameId, game->Int(3));
        const auto record = TurnRecord(*game, data->Type, stake);
        const int rateId = static_cast<int>(game->Int(3));
        // An unfinished game ends early only by taking the bonus it offers (a tomb walk after a survived step).
        const auto ending = rules::EndingNow(data->Type, stake, *record, static_cast<int>(game->Int(4)));
        if (!ending)
            return Reply::Fail(409, keys::kNotFinished);
        const bool won = *ending == rules::Ending::Won;
        auto result =
            std::make_shared<GameResultEntity>(rules::PrizesOf(*ending, data->Type, stake, *record, *_random));
        // Prizes, win and ticket changes share one transaction with the ended flag, so a failure
        // on the way leaves the game unpaid and still open.
        s.Exec("UPDATE users SET bonus = bonus + $1, shards = shards + $2, wins = wins + $3, points = points + $4 "
               "WHERE id = $5",
               {int64_t{result->bonusPrize}, int64_t{result->shardsPrize}, int64_t{won ? 1 : 0},
                int64_t{result->points}, userId});
        AddExperience(s, userId, result->experience);
        // A win is counted twice on purpose of scope: above in the user's total, here for this one
        // game.
        if (won)
            s.Exec("UPDATE user_games SET wins = wins + 1 WHERE user_id = $1 AND game_id = $2", {userId, gameId});
        const std::vector<Value> key{userId, gameId, int64_t{rateId}};
        // The ticket is spent now. From a count of 2 the row stays with 1 and is marked new again,
        // ready for another game; from 1 it falls to 0 and the delete below removes it, which is
        // why the delete has to come second.
        s.Exec("UPDATE tickets SET count = count - 1, is_new = 1 WHERE user_id = $1 AND game_id = $2 AND rate_id = $3",
               key);
        s.Exec("DELETE FROM tickets WHERE user_id = $1 AND game_id = $2 AND rate_id = $3 AND count <= 0", key);
        // Once this is set, StartGame no longer finds the game to resume and opens a fresh one for
        // the next ticket.
        s.Exec("UPDATE games SET ended = 1 WHERE id = $1", {*id});
        Reply r;
        engine::json::WriteValue(r.data, result);
        return r;
    });
}

} // namespace arcade
