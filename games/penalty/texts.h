// Texts: the penalty game's fixed messages, shown as written (no language lookup).
#pragma once

namespace Penalty {

struct Texts {
    static constexpr const char* GOAL = "ГОЛ!";
    static constexpr const char* EXIT = "Хотите выйти? Состояние игры будет записано";
    static constexpr const char* SERVER_ERROR = "Сервер недоступен";
};

} // namespace Penalty
