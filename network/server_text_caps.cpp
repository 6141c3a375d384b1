/*
 * Shortens decoded strings in place: each CapNames overload finds the name fields of one kind of
 * answer and passes them to the same cut, which counts code points.
 */
#include "network/server_text_caps.h"

namespace Base::Network {

void ServerTextCaps::Cap(std::string& text, size_t maxChars) {
    size_t at = 0;
    for (size_t chars = 0; at < text.size() && chars < maxChars; ++chars) {
        ++at;
        // With "Яx" and maxChars 1, at steps from 0 to 1, then to 2 past the continuation byte, so
        // the cut drops x alone.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at; // continuation bytes belong to the code point before them
    }
    if (at < text.size())
        text.resize(at);
}

void ServerTextCaps::CapNames(const std::shared_ptr<UserEntity>& user) {
    if (user)
        Cap(user->name, kNameChars);
}

void ServerTextCaps::CapNames(const std::vector<std::shared_ptr<CollectionEntity>>& collections) {
    for (const auto& c : collections)
        Cap(c->name, kNameChars);
}

void ServerTextCaps::CapNames(const std::vector<std::shared_ptr<LeaderboardEntity>>& rows) {
    for (const auto& r : rows)
        Cap(r->name, kNameChars);
}

} // namespace Base::Network
