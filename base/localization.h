// Localization: every visible text is looked up by key, case-insensitively; a missing key shows as itself.
// Lookups hand out references into the table, so a text shown every frame costs no copy.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

    /// The text for key, or key itself (unchanged) when the table lacks it. The reference stays valid until the
    /// table is loaded again.
    static const std::string& Get(std::string_view key);
    const std::string& Localize(std::string_view key) const;
    const std::string& LanguageName() const { return _language; }
    bool Has(std::string_view key) const;

    /// Builds a table from a parsed language record (used by the constructor and by tests).
    void Load(const Language& language);

private:
    // Hash and comparison that ignore ASCII case, so a lookup needs no lowered copy of its key.
    struct NoCaseHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const;
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct ExactHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::string _language;
    std::unordered_map<std::string, std::string, NoCaseHash, NoCaseEqual> _keys;
    // Keys asked for but missing, kept so that the answer (the key itself) can be handed out by reference.
    mutable std::unordered_set<std::string, ExactHash, std::equal_to<>> _missing;
};

ENGINE_JSON_RECORD(Localization::Key, Name, Value)
ENGINE_JSON_RECORD(Localization::Language, Name, Keys)

std::string ToLowerAscii(std::string text);

} // namespace Base
