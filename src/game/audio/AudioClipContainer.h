#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}  // namespace engine

namespace game {

// The named clips of one sound channel.
class AudioClipContainer {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    struct Setting {
        std::string key;
        Clip clip;
    };

    AudioClipContainer() = default;
    // Keys are unique: a repeated key is logged and the first clip kept.
    explicit AudioClipContainer(std::vector<Setting> settings);

    // Same rule as the constructor. False when the key was already there.
    bool Add(Setting setting);
    // The clip, or null with "Not Found AudioClip - key = <key>" in the log.
    Clip FindClip(const std::string& key) const;
    Clip operator[](const std::string& key) const { return FindClip(key); }
    bool Contains(const std::string& key) const { return m_clipContainer.contains(key); }

private:
    std::vector<Setting> m_settings;
    std::map<std::string, Clip, std::less<>> m_clipContainer;
};

}  // namespace game
