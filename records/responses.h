// Answer envelopes: every answer is {"errors": [keys], "data": payload}, and only the envelope decides between
// success and failure (the HTTP status is not consulted).
//
// Presence: the client must fail an answer that lacks `errors` or `data`, which decoding alone cannot show for
// a list payload (absent and [] both give an empty vector). So decoding records what it saw in `hasErrors` and
// `hasData`, and `Succeeded()` combines them with the keys. Neither flag is ever encoded.
#pragma once
#include <algorithm>
#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/result.h"
#include "records/collection_entity.h"
#include "records/game_turn_entity.h"
#include "records/leaderboard_entity.h"
#include "records/user_entity.h"

namespace Base::Network {

struct BaseResponse {
    std::vector<std::string> errors; ///< error keys, in the server's order; empty on success
    /// Set by decoding: the answer had an `errors` array (a null `errors` counts as missing).
    bool hasErrors = false;
    /// Set by decoding: the answer had a non-null `data` member. Never set for the base, which has no payload.
    bool hasData = false;

    BaseResponse() = default;
    BaseResponse(const BaseResponse&) = default;
    BaseResponse(BaseResponse&&) = default;
    BaseResponse& operator=(const BaseResponse&) = default;
    BaseResponse& operator=(BaseResponse&&) = default;
    virtual ~BaseResponse() = default;

    /// The payload: a concrete envelope's `data` as stored (std::shared_ptr<Record> or
    /// std::vector<std::shared_ptr<Record>>), sharing its records; empty for the base. Read it with
    /// std::any_cast<decltype(R::data)>. Says nothing about presence: see `hasData`.
    virtual std::any Data() const { return {}; }

    /// True only for an answer that had `errors`, with no keys in it, and `data`. An envelope built in code
    /// (not decoded) must set the two flags itself to pass.
    bool Succeeded() const { return hasErrors && errors.empty() && hasData; }
};

/// An envelope with a payload member `data`.
template <class Payload> struct DataResponse : BaseResponse {
    Payload data{};
    std::any Data() const override { return data; }
};

struct UserResponse : DataResponse<std::shared_ptr<UserEntity>> {};
struct CollectionResponse : DataResponse<std::vector<std::shared_ptr<CollectionEntity>>> {};
struct GameTurnResponse : DataResponse<std::shared_ptr<GameTurnEntity>> {};
struct GameResultResponse : DataResponse<std::shared_ptr<GameResultEntity>> {};
struct LeaderbordsResponse : DataResponse<std::vector<std::shared_ptr<LeaderboardEntity>>> {};

template <class R>
concept Envelope = std::derived_from<R, BaseResponse>;

namespace detail {
// A null element of a decoded list would reach code that dereferences every element, so decoding rejects it.
// An absent nested record (a null shared_ptr member) stays allowed.
bool NoNullRecords(const GameEntity& game);
bool NoNullRecords(const UserEntity& user);
bool NoNullRecords(const CollectionEntity& collection);
template <class T> bool NoNullRecords(const T&) {
    return true;
}
template <class T> bool NoNullRecords(const std::shared_ptr<T>& record) {
    return !record || NoNullRecords(*record);
}
template <class T> bool NoNullRecords(const std::vector<std::shared_ptr<T>>& list) {
    return std::all_of(list.begin(), list.end(), [](const auto& e) { return e && NoNullRecords(*e); });
}

// Counts, costs, levels and balances are never below 0; a negative one would show as "-3 tickets" or let a
// purchase look free, so decoding refuses it. Returns what is wrong, or nothing.
std::string NegativeValue(const UserEntity& user);
std::string NegativeValue(const CollectionEntity& collection);
template <class T> std::string NegativeValue(const T&) {
    return {};
}
template <class T> std::string NegativeValue(const std::shared_ptr<T>& record) {
    return record ? NegativeValue(*record) : std::string();
}
template <class T> std::string NegativeValue(const std::vector<std::shared_ptr<T>>& list) {
    for (const auto& e : list) {
        if (auto problem = NegativeValue(*e); !problem.empty())
            return problem;
    }
    return {};
}
} // namespace detail

/// Writes `errors` then `data` (null for an absent record); the presence flags are not written.
template <Envelope R> void to_json(engine::json::Json& j, const R& response) {
    j = engine::json::Json::object();
    engine::json::WriteField(j, "errors", response.errors);
    if constexpr (requires { response.data; }) {
        engine::json::WriteField(j, "data", response.data);
    }
}

/// Reads `errors` and `data` strictly (wrong types, numbers beyond 32 bits, null list elements and negative
/// counts, costs, levels or balances throw
/// engine::json::DecodeError) and sets the presence flags. Prefer DecodeResponse, which never throws.
template <Envelope R> void from_json(const engine::json::Json& j, R& response) {
    auto errors = j.find("errors");
    response.hasErrors = errors != j.end() && errors->is_array();
    engine::json::ReadField(j, "errors", response.errors);
    if constexpr (requires { response.data; }) {
        auto data = j.find("data");
        response.hasData = data != j.end() && !data->is_null();
        engine::json::ReadField(j, "data", response.data);
        if (!detail::NoNullRecords(response.data)) {
            throw engine::json::DecodeError("data: a list holds null in place of a record");
        }
        if (auto problem = detail::NegativeValue(response.data); !problem.empty()) {
            throw engine::json::DecodeError("data: " + problem + " is negative");
        }
    }
}

/// Decodes an answer body as envelope R; never throws. Fails (with a reason for the log) on text that is not
/// a JSON object or on a member of the wrong shape; a missing `errors` or `data` decodes, with its flag unset,
/// so check `Succeeded()` before using `data`.
template <Envelope R> engine::Result<std::shared_ptr<R>> DecodeResponse(std::string_view body) {
    using Decoded = engine::Result<std::shared_ptr<R>>;
    try {
        auto parsed = engine::json::Parse(body);
        if (!parsed) {
            return Decoded::Fail("not JSON");
        }
        if (!parsed->is_object()) {
            return Decoded::Fail(std::string("envelope is a JSON ") + parsed->type_name() + ", not an object");
        }
        auto response = std::make_shared<R>();
        from_json(*parsed, *response);
        return Decoded::Ok(std::move(response));
    } catch (const std::exception& e) {
        return Decoded::Fail(e.what());
    }
}

} // namespace Base::Network
