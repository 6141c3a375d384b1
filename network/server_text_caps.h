// The lengths the client keeps of texts that come from the server: a name or an error key of any length would
// otherwise be laid out and drawn whole. Cuts fall between code points, so a cut text is still valid UTF-8.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "records/responses.h"

namespace Base::Network {

struct ServerTextCaps {
    /// User, collection and leaderboard names: longer than any name a screen has room for.
    static constexpr size_t kNameChars = 256;
    /// Error keys, which the warning window shows as they are when the language file does not know them.
    static constexpr size_t kErrorKeyChars = 1024;

    /// Keeps at most maxChars code points of the text.
    static void Cap(std::string& text, size_t maxChars);
    /// Caps the error keys and the names of a decoded answer in place.
    template <class R> static void Apply(R& envelope) {
        for (std::string& key : envelope.errors)
            Cap(key, kErrorKeyChars);
        if constexpr (requires { envelope.data; })
            CapNames(envelope.data);
    }

private:
    static void CapNames(const std::shared_ptr<UserEntity>& user);
    static void CapNames(const std::vector<std::shared_ptr<CollectionEntity>>& collections);
    static void CapNames(const std::vector<std::shared_ptr<LeaderboardEntity>>& rows);
    template <class T> static void CapNames(const T&) {} // records without names
};

} // namespace Base::Network
