// The settings file as the client finds it on disk: the input is written as settings.json, opened, and every
// stored record is read by the code that reads it at start (the remembered login, analytics, audio volumes,
// tutorial flags). Nothing may crash; a record that loads must save and load back unchanged, and a file the
// store accepted must read back the same after the store rewrote it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/audio_state.h"
#include "base/analytics_controller.h"
#include "base/settings.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "fuzz/fuzz_check.h"
#include "menu/login/login_entity.h"
#include "tutorial/tutorial_controller.h"

namespace {

std::filesystem::path g_dir;

template <class T> void RoundTrip(const char* key) {
    auto loaded = Base::Settings::Load<T>(key);
    if (!loaded) {
        return;
    }
    const std::string once = engine::json::EncodeJson(*loaded);
    Base::Settings::Save(key, *loaded);
    auto again = Base::Settings::Load<T>(key);
    FUZZ_CHECK(again);
    FUZZ_CHECK(engine::json::EncodeJson(*again) == once);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("BA_CREDENTIALS", "memory", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "ba-fuzz-settings-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    g_dir = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_dir, ignored);
    });
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input starts in an empty folder. A file the store cannot read is set aside under the first free name,
    // so the copies of earlier inputs would make every later run search further and depend on what came before.
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    std::filesystem::create_directories(g_dir, ec);
    {
        std::ofstream out(g_dir / "settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs::Open(g_dir);
    const auto accepted = engine::Prefs::All();

    (void)UI::Login::LoadRememberedLogin();
    RoundTrip<UI::Login::LoginEntity>("Login");
    RoundTrip<Base::AnalyticsSave>(Base::AnalyticsSave::KEY);
    RoundTrip<Base::Audio::AudioState>("audio"); // the audio controller's key (a library this target leaves out)
    RoundTrip<Base::Tutorial::TutorialSave>(Base::Tutorial::TutorialSave::KEY);

    // What the store holds now (the readers may have rewritten records) must survive its own file.
    const auto written = engine::Prefs::All();
    FUZZ_CHECK(engine::Prefs::Save());
    engine::Prefs::Open(g_dir);
    FUZZ_CHECK(engine::Prefs::All() == written);
    (void)accepted;
    engine::Prefs::Reset();
    return 0;
}
