/*
 * Table tests for the two URL helpers: each row is one input with its expected escape, or one
 * address that must be accepted or refused. Failures print the offending input, and the loops use
 * EXPECT so that a bad row does not hide the rows after it.
 */
#include <gtest/gtest.h>

#include "engine/net/url.h"

using engine::net::EscapePathSegment;
using engine::net::IsHttpUrl;

TEST(EscapePathSegment, KeepsUnreservedBytesAndEncodesEverythingElse) {
    struct Case {
        std::string in, out;
    };
    // "../users/me" keeps its dots because its encoded slashes already make it one longer segment,
    // while a bare ".." is encoded. The Cyrillic row shows UTF-8 bytes encoded one by one, and the
    // NUL row passes its length because the literal would otherwise end at "a".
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

// A server address is checked as text, before libcurl could resolve anything it names.
TEST(IsHttpUrl, AcceptsHttpAddressesWithAHostAndRefusesTheRest) {
    const char* good[] = {
        "http://127.0.0.1:8080/", "https://game.example.org/api/", "HTTP://127.0.0.1/", "http://[::1]:8080/",
        "http://localhost",       "https://10.0.0.1:443/v1/?x=1",
    };
    for (const char* url : good) {
        EXPECT_TRUE(IsHttpUrl(url)) << url;
    }
    const char* bad[] = {
        "",
        "garbage",
        "http://",
        "https:///users",
        "ftp://127.0.0.1/",
        "127.0.0.1:8080/",
        "http://:8080/",
        "http://host:/",
        "http://host:0/",
        "http://host:65536/",
        "http://host:80a/",
        "http://user:pw@host/",
        "http://ho st/",
        "http://host\n/",
        "http://[::1/",
        "http://[]/",
        "http://[::1]x/",
        "file:///etc/passwd",
        "http://exa$mple/",
    };
    for (const char* url : bad) {
        // Fresh for each address, so a reason left from an earlier row cannot pass the check.
        std::string why;
        EXPECT_FALSE(IsHttpUrl(url, &why)) << url;
        EXPECT_FALSE(why.empty()) << url;
    }
}
