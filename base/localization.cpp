/*
 * Holds the text table and answers lookups by key. The constructor reads the language file and
 * passes it to Load, which fills _keys; if reading fails the table stays empty and each text shows
 * its key. Lookups hash and compare through LowerAscii, so case is ignored without making a
 * lowered copy.
 */
#include "base/localization.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace Base {

namespace {
// std::tolower is undefined for negative values other than EOF, and a byte above 127 is negative
// where char is signed, hence the cast.
char LowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
} // namespace

std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        c = LowerAscii(c);
    return text;
}

// Must lower bytes exactly as NoCaseEqual does: "Menu" and "MENU" compare equal, so they need the
// same hash.
size_t Localization::NoCaseHash::operator()(std::string_view text) const {
    uint64_t h = 14695981039346656037ull; // FNV-1a over the lowered bytes, 64-bit on every platform
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
    return static_cast<size_t>(h);
}

bool Localization::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

Localization::Localization() {
    auto text = engine::Resources::LoadText("Languages/ru");
    if (!text) {
        engine::Log::Error("Language file Languages/ru is missing; texts show their keys");
        return;
    }
    auto language = engine::json::DecodeJson<Language>(*text);
    if (!language) {
        engine::Log::Error("Language file Languages/ru could not be read: " + language.error());
        return;
    }
    Load(language.value());
}

void Localization::Load(const Language& language) {
    _language = language.Name;
    _keys.clear();
    // A key that was missing before may exist in the new table, so the remembered ones are dropped
    // too.
    _missing.clear();
    for (const Key& k : language.Keys) {
        // A duplicate is a fault of the file; the client keeps going on the first entry.
        if (!_keys.emplace(ToLowerAscii(k.Name), k.Value).second) {
            engine::Log::Warning("Language file repeats key '" + k.Name + "'; the first text is kept");
        }
    }
}

const std::string& Localization::Get(std::string_view key) {
    return Instance().Localize(key);
}

const std::string& Localization::Localize(std::string_view key) const {
    if (auto it = _keys.find(key); it != _keys.end())
        return it->second;
    if (auto it = _missing.find(key); it != _missing.end())
        return *it;
    // Set elements stay in place when the set grows, so references handed out earlier remain
    // valid. Matching is exact here, so "Foo" and "foo" each come back as written.
    return *_missing.emplace(key).first;
}

// Unlike Localize, this does not record a missing key.
bool Localization::Has(std::string_view key) const {
    return _keys.find(key) != _keys.end();
}

} // namespace Base
