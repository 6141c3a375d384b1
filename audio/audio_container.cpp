// Building and loading the audio table. Clips come from synthesiser recipes; nothing is rendered until played.
#include "audio/audio_container.h"

#include "base/text_format.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace Base::Audio {
namespace {
struct TableElement {
    std::string key;
    engine::ClipRecipe clip;
};
ENGINE_JSON_RECORD(TableElement, key, clip)

struct Table {
    std::vector<TableElement> MusicList;
    std::vector<TableElement> SoundsList;
};
ENGINE_JSON_RECORD(Table, MusicList, SoundsList)

void Fill(const std::vector<AudioContainer::Element>& list, std::unordered_map<std::string, engine::ClipPtr>& into) {
    for (const auto& e : list) {
        if (into.count(e.key)) {
            engine::Log::Warning(FormatText("Dublicate key {0} in AudioContainer", e.key));
            continue;
        }
        into.emplace(e.key, e.clip);
    }
}

// Every clip is made quieter by this much, so that music, a loop and overlapping one-shots (a rocket launch
// over its hit over the engine drone) sum below full scale instead of clipping in the mixer. Half level still
// clipped a few samples when a window's real frame times stacked several hits on one frame; at 0.42 the loudest
// overlap seen stays below 0.9 of full scale, and the quietest clip is still clearly heard.
constexpr float kMixHeadroom = 0.42f;

std::vector<AudioContainer::Element> Clips(const std::vector<TableElement>& table, const std::string& path) {
    std::vector<AudioContainer::Element> out;
    out.reserve(table.size());
    for (const auto& t : table) {
        std::string error;
        engine::ClipRecipe recipe = t.clip;
        recipe.volume *= kMixHeadroom;
        auto clip = engine::AudioClip::FromRecipe(t.key, std::move(recipe), &error);
        if (!clip) {
            engine::Log::Error("Audio table " + path + ": clip '" + t.key + "' is unusable: " + error);
            continue;
        }
        out.push_back({t.key, std::move(clip)});
    }
    return out;
}
} // namespace

void AudioContainer::Init() {
    _musicClips.clear();
    _soundsClips.clear();
    Fill(MusicList, _musicClips);
    Fill(SoundsList, _soundsClips);
}

engine::ClipPtr AudioContainer::GetMusic(const std::string& key) const {
    auto it = _musicClips.find(key);
    return it == _musicClips.end() ? nullptr : it->second;
}

std::vector<engine::ClipPtr> AudioContainer::SoundClips() const {
    std::vector<engine::ClipPtr> clips;
    for (const Element& e : SoundsList) {
        if (auto clip = GetSound(e.key))
            clips.push_back(std::move(clip)); // a repeated key gives its first clip again: made ready once
    }
    return clips;
}

engine::ClipPtr AudioContainer::GetSound(const std::string& key) const {
    auto it = _soundsClips.find(key);
    return it == _soundsClips.end() ? nullptr : it->second;
}

std::shared_ptr<AudioContainer> AudioContainer::Load(const std::string& resourcePath) {
    auto container = std::make_shared<AudioContainer>();
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::Log::Error("Audio table " + resourcePath + " not found; no sound will play");
        return container;
    }
    auto table = engine::json::DecodeJson<Table>(*text);
    if (!table) {
        engine::Log::Error("Audio table " + resourcePath + " could not be read: " + table.error());
        return container;
    }
    container->MusicList = Clips(table.value().MusicList, resourcePath);
    container->SoundsList = Clips(table.value().SoundsList, resourcePath);
    return container;
}

} // namespace Base::Audio
