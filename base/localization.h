// Localization: every visible text is looked up by key, case-insensitively; a missing key shows as itself.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "base/singlton.h"
#include "engine/core/json.h"

namespace Base {

class Localization : public Singlton<Localization> {
public:
    struct Key {
        std::string Name;
        std::string Value;
    };
    struct Language {
        std::string Name;
        std::vector<Key> Keys;
    };

    /// Reads the language file "Languages/ru". A duplicate key keeps its first text and logs a warning.
    Localization();

    /// The text for key, or key itself (unchanged) when the table lacks it.
    static std::string Get(const std::string& key);
    std::string Localize(const std::string& key) const;
    const std::string& LanguageName() const { return _language; }
    bool Has(const std::string& key) const;

    /// Builds a table from a parsed language record (used by the constructor and by tests).
    void Load(const Language& language);

private:
    std::string _language;
    std::unordered_map<std::string, std::string> _keys;
};

ENGINE_JSON_RECORD(Localization::Key, Name, Value)
ENGINE_JSON_RECORD(Localization::Language, Name, Keys)

std::string ToLowerAscii(std::string text);

} // namespace Base
