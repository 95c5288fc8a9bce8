#pragma once

#include "engine/core/Component.h"
#include "game/define/AppDefine.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The character the profile page shows; Diruvo until another is picked.
class ProfileController : public engine::Component {
public:
    AppDefine::CharaId charaId() const { return m_charaId.value(); }
    void SetCharaId(AppDefine::CharaId id) { m_charaId.SetValue(id); }
    rx::Observable<AppDefine::CharaId> OnChangeCharaIdAsObservable() {
        return m_charaId.AsObservable();
    }

    std::string typeName() const override { return "ProfileController"; }

private:
    rx::ReactiveProperty<AppDefine::CharaId> m_charaId{AppDefine::CharaId::Diruvo};
};

}  // namespace game
