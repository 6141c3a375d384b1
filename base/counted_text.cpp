/*
 * Picks a noun form from the last digits of a count, then looks up the key with that form's suffix
 * and formats the count into the text.
 */
#include "base/counted_text.h"

#include "base/localization.h"
#include "base/text_format.h"

namespace Base {

PluralForm RussianPlural(int64_t count) {
    // Negating as unsigned keeps the smallest int64_t well defined, where -count would overflow.
    const uint64_t n = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    const uint64_t lastTwo = n % 100, last = n % 10;
    // Tested before the last digit: 11 ends in 1 yet takes Many, while 21 passes on to One.
    if (lastTwo >= 11 && lastTwo <= 14)
        return PluralForm::Many;
    if (last == 1)
        return PluralForm::One;
    if (last >= 2 && last <= 4)
        return PluralForm::Few;
    return PluralForm::Many;
}

std::string CountedText(const std::string& key, int64_t count) {
    std::string formKey = key;
    switch (RussianPlural(count)) {
    case PluralForm::One:
        formKey += "_one";
        break;
    case PluralForm::Few:
        formKey += "_few";
        break;
    case PluralForm::Many:
        break;
    }
    const auto& table = Localization::Instance();
    return FormatText(table.Localize(table.Has(formKey) ? formKey : key), count);
}

} // namespace Base
