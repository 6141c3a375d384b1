// Application version from the build, and the local clock's override and text form.
#include "engine/device/app_version.h"
#include "engine/device/local_clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace engine;
using namespace std::chrono;

TEST(AppVersion, IsTheProjectVersion) {
    EXPECT_EQ(AppVersion(), BA_EXPECTED_VERSION);
    // The trailing %c catches anything after the third number: 1.2.3 converts three items, 1.2.3b
    // four and 1.2 only two.
    int major = -1, minor = -1, patch = -1;
    char tail = 0;
    EXPECT_EQ(std::sscanf(AppVersion().c_str(), "%d.%d.%d%c", &major, &minor, &patch, &tail), 3) << AppVersion();
}

TEST(LocalClock, OverrideIsWhatNowReturnsAndCanBeStepped) {
    const auto start = sys_days{year{2024} / 3 / 5} + hours{13} + minutes{4} + seconds{9};
    ScopedClockOverride clock(start);
    EXPECT_EQ(LocalClock::Now(), start);
    clock.Advance(seconds{61});
    EXPECT_EQ(LocalClock::Now(), start + seconds{61});
    clock.Set(start);
    EXPECT_EQ(LocalClock::Now(), start);
}

TEST(LocalClock, FormatsInLocalTime) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned; afterwards old only
    // tells whether TZ was set.
    const std::string saved = old ? old : "";
    const auto t = sys_days{year{2024} / 3 / 5} + hours{13} + minutes{4} + seconds{9};
    struct Case {
        const char* tz;
        // POSIX zone offsets count westward, so MSK-3 is three hours ahead of UTC (13 becomes 16)
        // and EST5 five behind (13 becomes 08).
        const char* text;
    } cases[] = {{"UTC0", "2024-03-05 13:04:09"}, {"MSK-3", "2024-03-05 16:04:09"}, {"EST5", "2024-03-05 08:04:09"}};
    for (const auto& c : cases) {
        setenv("TZ", c.tz, 1);
        tzset();
        EXPECT_EQ(LocalClock::Format(t), c.text) << c.tz;
    }
    // The zone is still EST5 from the last case, hence 08.
    ScopedClockOverride clock(t);
    EXPECT_EQ(LocalClock::NowText(), "2024-03-05 08:04:09");
    // TZ belongs to the whole process, so it is put back for later tests.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
