/*
 * Keeps named clips in a map for lookup, and the accepted settings in a list in the order they
 * were added. The constructor goes through Add, so both hold the same keys.
 */
#include "game/audio/AudioClipContainer.h"

#include "base/Log.h"

namespace game {

AudioClipContainer::AudioClipContainer(std::vector<Setting> settings) {
    for (Setting& setting : settings) Add(std::move(setting));
}

bool AudioClipContainer::Add(Setting setting) {
    if (m_clipContainer.contains(setting.key)) {
        base::Log::Warning("AudioClip key is duplicated - key = " + setting.key);
        return false;
    }
    m_clipContainer.emplace(setting.key, setting.clip);
    m_settings.push_back(std::move(setting));
    return true;
}

AudioClipContainer::Clip AudioClipContainer::FindClip(const std::string& key) const {
    auto found = m_clipContainer.find(key);
    // A key stored with a null clip counts as not found here, although Contains reports it.
    if (found == m_clipContainer.end() || !found->second) {
        base::Log::Warning("Not Found AudioClip - key = " + key);
        return nullptr;
    }
    return found->second;
}

}  // namespace game
