// Texts: the air-strike game's fixed messages. Only ERROR is shown as is; the other on-screen messages come from
// the language file, these are their original wording.
#pragma once

namespace Exterminator {

struct Texts {
    static constexpr const char* HOWTO =
        "Тапните в то место, которое хотите атаковать. Удерживайте тап для пуска ракеты!";
    static constexpr const char* CHECK = "Уточнение данных поражённой цели...";
    static constexpr const char* SUCCESS = "Вражеская база разрушена. Отлично, пилот!";
    static constexpr const char* FAIL = "Вы уничтожили заброшеную базу. Удачи в следующем вылете!";
    static constexpr const char* ERROR = "Аварийная посадка...";
    static constexpr const char* EXIT = "Хотите выйти? Состояние игры будет записано";
};

} // namespace Exterminator
