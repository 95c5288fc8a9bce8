#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/save/UserSaveData.h"

namespace novel {
class Engine;
}

namespace game {

class UserDataManager;

// Copies values between the save records and the scenario engine: the heroine's name, the
// favourability points and the chosen character into the engine's named parameters (and the
// human point back), and the config volumes into and out of its sound configuration. The four
// parameter names are configurable on the component.
class ParamAccessesManager : public engine::Component {
public:
    enum class ParamType { HeroineName = 0, Favorability = 1, CharaId = 2, Num = 3 };
    enum class ErrorType { Set = 0, Get = 1, Other = 2, Num = 3 };

    // Said when the human point cannot be read.
    static constexpr int DefaultHumanPoint = 50;

    std::string m_keyHeroineName = "heroine_name";
    std::string m_keyHumanPoint = "human_point";
    std::string m_keyBeastPoint = "beast_point";
    std::string m_keySelectCharaId = "select_character";

    // Heroine name, both points and the selected character into the engine. A missing store,
    // story record or engine logs the "data" error and writes nothing.
    void SetStoryParam(UserDataManager* userData, novel::Engine* engine) const;
    void SetSpecifyParam(UserDataManager* userData, novel::Engine* engine, ParamType type) const;
    void SetHeroineName(const UserSaveData::NameData& data, novel::Engine& engine) const;
    // The human point, then the beast point; each is tried even if the other failed.
    void SetFavorability(const UserSaveData::StoryData& data, novel::Engine& engine) const;
    void SetSelectCharaId(const UserSaveData::StoryData& data, novel::Engine& engine) const;
    // Reads the human point back into StoryData.favorability; the beast point is derived.
    void GetStoryParam(UserDataManager* userData, novel::Engine* engine) const;
    // The human point clamped to 0 … 100; DefaultHumanPoint (logged) when it cannot be read.
    int GetHumanPoint(const novel::Engine& engine) const;

    // Config volumes (steps 0 … 10, muted as 0) into the engine as fractions. The ambience
    // follows the sound-effect channel.
    void SetVolume(UserDataManager* userData, novel::Engine* engine) const;
    // The engine's volumes back as steps, rounded to the nearest and clamped to 0 … 10. A muted
    // channel keeps its stored step (the engine holds 0 for it), and its mute flag stays.
    void GetVolume(UserDataManager* userData, novel::Engine* engine) const;

    static void ErrorLog(ErrorType type, const std::string& text);

    std::string typeName() const override { return "ParamAccessesManager"; }

private:
    bool TrySet(novel::Engine& engine, const std::string& key, int value, const char* what) const;
};

}  // namespace game
