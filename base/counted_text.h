// Texts that print a count with its noun: the Russian noun takes one of three forms after a number ("1 бонус",
// "2 бонуса", "5 бонусов"), chosen here in one place for every such text of the menu.
#pragma once
#include <cstdint>
#include <string>

namespace Base {

enum class PluralForm { One, Few, Many };

/// The form of a noun after `count`: One after 1, 21, 101...; Few after 2-4, 22-24...; Many after 0, 5-20, 25...
/// (11-14 always take Many). Negative counts take the form of their magnitude.
PluralForm RussianPlural(int64_t count);

/// The localised text of `key` for `count`, formatted with the count as {0}. The language file keeps the key
/// itself for the Many form and may add "<key>_one" and "<key>_few"; a form it lacks falls back to the key.
std::string CountedText(const std::string& key, int64_t count);

} // namespace Base
