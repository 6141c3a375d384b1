// Every refusal key the server answers has a text in the client's language file, so a player never reads a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/json.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(RefusalTexts, EveryKeyTheServerAnswersHasAText) {
    // The key list as the server declares it, read from its header so that a key added there is held too.
    const std::string header = Read(BA_SOURCE_DIR "/server/refusal.h");
    const std::string declaration = "inline constexpr const char* k";
    std::set<std::string> keys;
    for (size_t at = header.find(declaration); at != std::string::npos; at = header.find(declaration, at + 1)) {
        const size_t open = header.find('"', at);
        const size_t close = header.find('"', open + 1);
        if (open == std::string::npos || close == std::string::npos || header.find(';', at) < open)
            continue;
        keys.insert(header.substr(open + 1, close - open - 1));
    }
    ASSERT_GE(keys.size(), 16u) << "the server's key list was not found in server/refusal.h";

    const auto language = engine::json::Parse(Read(BA_SOURCE_DIR "/assets/Languages/ru.json"));
    ASSERT_TRUE(language && language->contains("Keys"));
    std::set<std::string> texts; // the client looks keys up whatever their case
    for (const auto& entry : (*language)["Keys"]) {
        if (entry.contains("Name") && entry.contains("Value") && !entry["Value"].get<std::string>().empty())
            texts.insert(Lower(entry["Name"].get<std::string>()));
    }
    for (const auto& key : keys)
        EXPECT_TRUE(texts.count(Lower(key))) << key << " has no text in assets/Languages/ru.json";
}

} // namespace
