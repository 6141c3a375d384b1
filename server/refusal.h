// Refusal: thrown inside an operation's transaction to answer one error key and roll back every change.
#pragma once
#include <stdexcept>
#include <string>

namespace arcade {

struct Refusal : std::runtime_error {
    Refusal(int status, std::string key) : std::runtime_error(key), status(status), key(std::move(key)) {}
    int status;
    std::string key;
};

// The error keys the server answers (each has a text in the client's language file).
namespace keys {
inline constexpr const char* kMalformed = "request.malformed";
inline constexpr const char* kUnauthorized = "user.unauthorized";
inline constexpr const char* kWrongLogin = "user.login.wrong";
inline constexpr const char* kThrottled = "user.login.throttled";
inline constexpr const char* kGameNotFound = "game.notFound";
inline constexpr const char* kRateNotFound = "game.rate.notFound";
inline constexpr const char* kRateLocked = "game.rate.locked";
inline constexpr const char* kNoMoney = "game.buyTicket.money";
inline constexpr const char* kTicketNotFound = "game.ticket.notFound";
inline constexpr const char* kFinished = "game.finished";
inline constexpr const char* kNotFinished = "game.notFinished";
inline constexpr const char* kBadTurn = "game.turn.invalid";
inline constexpr const char* kCollectionNotFound = "collection.notFound";
inline constexpr const char* kRewardUnavailable = "collection.reward.unavailable";
inline constexpr const char* kServerError = "server.error";
inline constexpr const char* kNotFound = "request.notFound";
} // namespace keys

} // namespace arcade
