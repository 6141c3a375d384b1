# The mini-games the executable offers come from the layer list: every games/<name> entry of BA_MODULES is a game,
# in that order (the menu's), and its folder defines Base::MiniGames::<Name>Registration() (games/air_strike:
# AirStrikeRegistration), declared in minigame_framework/game_registration.h's terms. Nothing per game is written
# by hand outside the game's folder.
#
# ba_game_modules(<out> <module>...): the games/* entries among the modules, in their order.
# ba_game_targets(<out> <game module>...): their scene targets (games/air_strike: games::air_strike).
# ba_write_game_list(<file> <game module>...): a source defining app::RegisteredGames() over those games.

function(ba_game_modules out)
    set(games "")
    foreach(m IN LISTS ARGN)
        if(m MATCHES "^games/[a-z0-9_]+$")
            list(APPEND games "${m}")
        endif()
    endforeach()
    set(${out} ${games} PARENT_SCOPE)
endfunction()

function(ba_game_targets out)
    set(targets "")
    foreach(m IN LISTS ARGN)
        string(REPLACE "/" "::" target "${m}")
        list(APPEND targets "${target}")
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# air_strike -> AirStrike
function(_ba_camel_case name out)
    string(REPLACE "_" ";" words "${name}")
    set(camel "")
    foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        string(APPEND camel "${first}${rest}")
    endforeach()
    set(${out} "${camel}" PARENT_SCOPE)
endfunction()

function(ba_write_game_list file)
    set(declarations "")
    set(calls "")
    foreach(m IN LISTS ARGN)
        get_filename_component(name "${m}" NAME)
        _ba_camel_case("${name}" camel)
        string(APPEND declarations "GameRegistration ${camel}Registration(); // ${m}\n")
        string(APPEND calls "        Base::MiniGames::${camel}Registration(),\n")
    endforeach()
    # Written only when it changes, so a configure alone rebuilds nothing.
    file(CONFIGURE OUTPUT "${file}" @ONLY CONTENT [[
// Made by cmake/game_list.cmake from the games/* entries of BA_MODULES, at configure time: edit that list.
#include "app/game_list.h"

namespace Base::MiniGames {
@declarations@} // namespace Base::MiniGames

namespace app {

const std::vector<Base::MiniGames::GameRegistration>& RegisteredGames() {
    static const std::vector<Base::MiniGames::GameRegistration> games{
@calls@    };
    return games;
}

} // namespace app
]])
endfunction()

# ba_game_data(<asset>): in a game's CMakeLists.txt, its data asset under assets/ without the extension
# ("games/penalty"), the same as its registration's. The games' assets, in the layer list's order, are the
# catalogue's default list (what the server, the fake server and the benchmarks offer), written by
# ba_write_game_assets once every module is added.
function(ba_game_data asset)
    set_property(GLOBAL APPEND PROPERTY BA_GAME_DATA_ASSETS "${asset}")
endfunction()

function(ba_write_game_assets file)
    get_property(assets GLOBAL PROPERTY BA_GAME_DATA_ASSETS)
    set(entries "")
    foreach(asset IN LISTS assets)
        string(APPEND entries "        \"${asset}\",\n")
    endforeach()
    file(CONFIGURE OUTPUT "${file}" @ONLY CONTENT [[
// Made by cmake/game_list.cmake from each game's ba_game_data, in the order of BA_MODULES: edit those.
#include "catalogue/game_data.h"

namespace Base::MiniGames {

const std::vector<std::string>& GameData::DefaultAssetPaths() {
    static const std::vector<std::string> paths{
@entries@    };
    return paths;
}

} // namespace Base::MiniGames
]])
endfunction()
