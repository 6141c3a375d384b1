// Every wire record, request body and answer envelope exchanged with the game server.
#pragma once
#include "records/base_entity.h"
#include "records/collection_entity.h"
#include "records/game_entity.h"
#include "records/game_turn_entity.h"
#include "records/leaderboard_entity.h"
#include "records/minigame_type.h"
#include "records/requests.h"
#include "records/responses.h"
#include "records/user_entity.h"
