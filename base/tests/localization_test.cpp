/*
 * Tests the localisation table on a small made-up language, then checks the shipped Russian file
 * against the client's sources. The second test decodes the file, gathers its keys in lower case,
 * and scans the source tree for literal lookups that must be among them. It therefore needs the
 * source tree at BA_SOURCE_DIR when it runs.
 */
#include "base/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/scene/testing/test_world.h"
#include "engine/storage/resources.h"

using namespace Base;

TEST(Localization, CaseInsensitiveMissingKeysAndDuplicates) {
    engine::test::TestWorld world;
    Localization table;
    // "Error" and "ERROR" are the same key once case is ignored; the later one is dropped with a
    // warning that carries its spelling.
    table.Load({"ru", {{"Error", "Ошибка"}, {"play", "Играть"}, {"ERROR", "second"}}});
    EXPECT_EQ(table.Localize("error"), "Ошибка");
    EXPECT_EQ(table.Localize("Error"), "Ошибка");
    EXPECT_EQ(table.Localize("ERROR"), "Ошибка") << "the first entry wins";
    EXPECT_EQ(table.Localize("No_Such_Key"), "No_Such_Key");
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "ERROR"));
}

namespace {
// A file that cannot be opened gives an empty string, and so adds no lookups to the scan.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// The shipped language file: readable, no repeated keys, and every literal key the code looks up is present.
TEST(Localization, ShippedFileIsCompleteAndHasNoDuplicates) {
    auto text = engine::Resources::LoadText("Languages/ru");
    ASSERT_TRUE(text.has_value());
    auto language = engine::json::DecodeJson<Localization::Language>(*text);
    ASSERT_TRUE(language.ok()) << language.error();
    std::set<std::string> keys;
    for (const auto& k : language->Keys) {
        // insert reports false when the lower-case key is already there, so "Play" after "play"
        // counts as repeated.
        EXPECT_TRUE(keys.insert(ToLowerAscii(k.Name)).second) << "repeated key " << k.Name;
        EXPECT_FALSE(k.Value.empty()) << k.Name;
    }
    // Literal lookups only: Localization::Get("key").
    const std::string lookup = "Localization::Get(\"";
    int checked = 0;
    const std::filesystem::path root = BA_SOURCE_DIR;
    // Every client folder: all of the tree but the engine (which shows no texts), builds and hidden folders.
    for (const auto& top : std::filesystem::directory_iterator(root)) {
        const std::string dir = top.path().filename().string();
        if (!top.is_directory() || dir == "engine" || dir == "build" || dir.front() == '.')
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top.path())) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            // Test sources stay out: the comment above, with its sample lookup of "key", would
            // otherwise be checked as a real one.
            if (entry.path().string().find("/tests/") != std::string::npos)
                continue;
            const std::string code = ReadFile(entry.path());
            for (size_t at = code.find(lookup); at != std::string::npos; at = code.find(lookup, at + 1)) {
                const size_t start = at + lookup.size();
                const size_t end = code.find('"', start);
                // The literal must be the whole argument, closed by a quote and a parenthesis. A
                // key built at run time, such as "rate_" + kind, is skipped because its full name
                // is not in the source.
                if (end == std::string::npos || code.compare(end, 2, "\")") != 0)
                    continue;
                const std::string key = code.substr(start, end - start);
                ++checked;
                EXPECT_TRUE(keys.count(ToLowerAscii(key)))
                    << "key \"" << key << "\" used in " << entry.path() << " is not in Languages/ru";
            }
        }
    }
    // Guards against an empty pass: with a wrong root or a renamed lookup function the loops would
    // find nothing and no key check would fail.
    EXPECT_GT(checked, 20) << "the scan should see the client's literal lookups";
}
