// Bodies of the POST requests. Plain aggregates, so `GameRequest{.rateId = 2}` builds one.
// An encoded LoginRequest carries the password: never write it to the log.
#pragma once
#include <string>

#include "engine/core/json.h"

namespace Base::Network {

struct LoginRequest {
    std::string login{}; ///< the phone number
    std::string password{};
    std::string deviceId{}; ///< the platform's unique device identifier
};
ENGINE_JSON_RECORD(LoginRequest, login, password, deviceId)

struct GameRequest {
    int rateId = 0;
};
ENGINE_JSON_RECORD(GameRequest, rateId)

struct GameTurnRequest {
    int position = 0; ///< what it means depends on the game kind; see GameTurnEntity
};
ENGINE_JSON_RECORD(GameTurnRequest, position)

} // namespace Base::Network
