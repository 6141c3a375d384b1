// The gyro verb steers only a desktop gyroscope: against a sensor or no gyroscope at all it fails with a reason
// instead of letting the script play on with a view that never turns.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_driver.h"
#include "engine/app/application.h"
#include "engine/device/gyroscope.h"

namespace {

int RunScript(const std::string& text, std::ostringstream& transcript) {
    std::istringstream in(text);
    const auto loaded = app::ScriptDriver::Load(in, "gyro", transcript, transcript);
    if (!loaded)
        return app::ScriptDriver::kMalformed;
    engine::Application client({.headless = true});
    app::ScriptDriver driver(client, transcript, transcript);
    return driver.Run(*loaded);
}

TEST(GyroVerb, SteersOnlyADesktopGyroscope) {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    for (const bool desktop : {false, true}) {
        gyro.Configure(desktop ? engine::Gyroscope::Source::Desktop : engine::Gyroscope::Source::None);
        std::ostringstream transcript;
        const int code = RunScript("gyro -30 12\n", transcript);
        if (desktop) {
            EXPECT_EQ(code, app::ScriptDriver::kOk) << transcript.str();
        } else {
            EXPECT_EQ(code, app::ScriptDriver::kFailed) << transcript.str();
            EXPECT_NE(transcript.str().find("not steered from the desktop"), std::string::npos) << transcript.str();
        }
    }
    gyro.Configure(engine::Gyroscope::Source::None);
}

} // namespace
