// Settings: whole records stored as JSON under fixed keys of the engine's settings store, flushed on save.
#pragma once
#include <memory>
#include <string>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace Base {

class Settings {
public:
    /// Serialises the record's fields in declaration order and flushes at once.
    template <class T> static void Save(const std::string& settingName, const T& data) {
        engine::Prefs::SetString(settingName, engine::json::EncodeJson(data));
    }
    /// The stored record, or null when none was saved. A stored text that no longer decodes is logged and
    /// read as no record, so its owner starts a fresh one.
    template <class T> static std::shared_ptr<T> Load(const std::string& settingName) {
        auto text = engine::Prefs::GetString(settingName);
        if (!text || text->empty())
            return nullptr;
        auto decoded = engine::json::DecodeJson<T>(*text);
        if (!decoded) {
            engine::Log::Warning("Stored setting '" + settingName + "' could not be read (" + decoded.error() +
                                 "); starting afresh");
            return nullptr;
        }
        return std::make_shared<T>(std::move(decoded).value());
    }
    static void Clear(const std::string& settingName) { engine::Prefs::DeleteKey(settingName); }
};

} // namespace Base
