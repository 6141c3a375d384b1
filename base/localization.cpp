#include "base/localization.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace Base {

std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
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
    for (const Key& k : language.Keys) {
        // A duplicate is a fault of the file; the client keeps going on the first entry.
        if (!_keys.emplace(ToLowerAscii(k.Name), k.Value).second) {
            engine::Log::Warning("Language file repeats key '" + k.Name + "'; the first text is kept");
        }
    }
}

std::string Localization::Get(const std::string& key) {
    return Instance().Localize(key);
}

std::string Localization::Localize(const std::string& key) const {
    auto it = _keys.find(ToLowerAscii(key));
    return it == _keys.end() ? key : it->second;
}

bool Localization::Has(const std::string& key) const {
    return _keys.count(ToLowerAscii(key)) != 0;
}

} // namespace Base
