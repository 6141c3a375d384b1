// Every wire record, request body and answer envelope exchanged with the game server.
#pragma once
#include "network/entities/base_entity.h"
#include "network/entities/collection_entity.h"
#include "network/entities/game_entity.h"
#include "network/entities/game_turn_entity.h"
#include "network/entities/leaderboard_entity.h"
#include "network/entities/minigame_type.h"
#include "network/entities/requests.h"
#include "network/entities/responses.h"
#include "network/entities/user_entity.h"
