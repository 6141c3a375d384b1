// Dropping the GPU textures of a cache whose entries were not drawn for a while (texts, pictures, images).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

/// Erases from `entries` (a map whose values hold `SDL_Texture* texture` and `uint64_t lastFrame`) every entry not
/// drawn in the last `keep` frames, destroying its texture.
template <class Map> void DropUnusedTextures(Map& entries, uint64_t frame, uint64_t keep) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastFrame > keep) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
