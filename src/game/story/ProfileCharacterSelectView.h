#pragma once

#include <functional>

#include "game/story/CharaSelectView.h"

namespace game {

// The route choice on the hub's profile page: a pick opens that character's profile. The hub
// wires the page request in (its page transitions live above this module).
class ProfileCharacterSelectView : public CharaSelectView {
public:
    // Shows the profile page of the picked character; set by the hub's scene.
    std::function<void(AppDefine::CharaId)> m_onOpenProfile;

    std::string typeName() const override { return "ProfileCharacterSelectView"; }

protected:
    void OnEffectWaitCompleted(AppDefine::CharaId charaId) override;
};

}  // namespace game
