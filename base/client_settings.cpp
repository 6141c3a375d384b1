/*
 * Keeps one process-wide settings value in an optional that stays empty until the first Get or
 * Set. Get fills it from the resource once; a Set that comes first keeps the resource from being
 * read at all.
 */
#include "base/client_settings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace Base {
namespace {
std::optional<ClientSettings>& Current() {
    static std::optional<ClientSettings> current;
    return current;
}
} // namespace

const ClientSettings& ClientSettings::Get() {
    auto& current = Current();
    if (!current) {
        // Defaults go in before the load, so after a failed read later calls neither try again nor
        // repeat the warning.
        current = ClientSettings{};
        if (auto text = engine::Resources::LoadText("config/client")) {
            auto decoded = engine::json::DecodeJson<ClientSettings>(*text);
            if (decoded) {
                current = decoded.value();
            } else {
                engine::Log::Warning("config/client could not be read: " + decoded.error());
            }
        } else {
            engine::Log::Warning("config/client is missing; debug entries stay hidden");
        }
    }
    return *current;
}

void ClientSettings::Set(const ClientSettings& settings) {
    Current() = settings;
}

} // namespace Base
