#include <gtest/gtest.h>

#include "engine/net/url.h"

using engine::net::EscapePathSegment;

TEST(EscapePathSegment, KeepsUnreservedBytesAndEncodesEverythingElse) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Penalty", "Penalty"},
        {"a1-b2.c_d~", "a1-b2.c_d~"},
        {"", ""},
        {"a/b", "a%2Fb"},
        {"../users/me", "..%2Fusers%2Fme"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"x?y#z", "x%3Fy%23z"},
        {"50% off", "50%25%20off"},
        {"тик", "%D1%82%D0%B8%D0%BA"},
        {std::string("a\0b", 3), "a%00b"},
        {"\r\nHost: evil", "%0D%0AHost%3A%20evil"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapePathSegment(c.in), c.out) << c.in;
    }
}
