// The language file: whatever the file holds, reading it must not crash, and every key it lists must then be
// found in any letter case (the first text of a repeated key wins).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/localization.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto language = engine::json::DecodeJson<Base::Localization::Language>(text);
    if (!language) {
        return 0;
    }
    // One table for the run, refilled by each input as the client's singleton is by its file.
    static Base::Localization table;
    table.Load(language.value());
    FUZZ_CHECK(table.LanguageName() == language.value().Name);
    for (const auto& key : language.value().Keys) {
        FUZZ_CHECK(table.Has(key.Name));
        FUZZ_CHECK(table.Has(Base::ToLowerAscii(key.Name)));
        (void)table.Localize(key.Name);
    }
    const std::string missing = "\x01missing key\x02";
    FUZZ_CHECK(table.Has(missing) || table.Localize(missing) == missing);
    return 0;
}
