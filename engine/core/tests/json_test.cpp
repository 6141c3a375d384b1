/*
 * Checks the record macros and the strict reader through EncodeJson and DecodeJson, using a record
 * that nests another directly and in a list.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>

namespace sample {
struct Inner {
    int hp = 0;
    std::vector<int> marks;
};
// The macro stands in the record's own namespace so that argument-dependent lookup finds to_json
// and from_json.
ENGINE_JSON_RECORD(Inner, hp, marks)
struct Outer {
    std::string zeta;
    int alpha = 0;
    bool on = false;
    std::shared_ptr<Inner> inner;
    std::vector<std::shared_ptr<Inner>> list;
};
ENGINE_JSON_RECORD(Outer, zeta, alpha, on, inner, list)
} // namespace sample

using engine::json::DecodeJson;
using engine::json::EncodeJson;

TEST(Json, RecordsWriteInDeclarationOrderAndRoundTrip) {
    sample::Outer o{"z", 7, true, std::make_shared<sample::Inner>(sample::Inner{5, {1, 2}}), {}};
    // A default Inner shows that zero and empty fields are written, not left out.
    o.list.push_back(std::make_shared<sample::Inner>());
    std::string text = EncodeJson(o);
    EXPECT_EQ(text, R"({"zeta":"z","alpha":7,"on":true,"inner":{"hp":5,"marks":[1,2]},"list":[{"hp":0,"marks":[]}]})");
    auto back = DecodeJson<sample::Outer>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->inner->marks, (std::vector<int>{1, 2}));
    // Encoding again compares every field at once, the list included.
    EXPECT_EQ(EncodeJson(back.value()), text);
}

TEST(Json, MissingMembersDefaultUnknownIgnored) {
    auto r = DecodeJson<sample::Outer>(R"({"alpha":3,"extra":{"x":1}})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->alpha, 3);
    EXPECT_EQ(r->zeta, "");
    EXPECT_EQ(r->inner, nullptr);
}

TEST(Json, BadInputFailsWithoutThrowing) {
    // Covers broken text, wrong types at the root and in members, a fraction for an int, and
    // numbers just below and far above the 32-bit range.
    const char* cases[] = {
        "",
        "<html>nope</html>",
        R"({"alpha":1)",
        R"({"alpha":"1"})",
        R"({"alpha":577777777777})",
        R"({"alpha":1.5})",
        R"({"inner":[1]})",
        R"({"list":{}})",
        R"({"on":1})",
        "[]",
        R"({"inner":{"hp":-2147483649}})",
    };
    for (const char* text : cases) {
        auto r = DecodeJson<sample::Outer>(text);
        EXPECT_FALSE(r.ok()) << text;
    }
    // The lowest 32-bit value itself is still accepted.
    EXPECT_TRUE(DecodeJson<sample::Outer>(R"({"inner":{"hp":-2147483648}})").ok());
}
