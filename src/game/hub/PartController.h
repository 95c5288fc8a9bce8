#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/define/AppDefine.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The route on the my page: the character whose story is read and the chapter text.
class PartController : public engine::Component {
public:
    AppDefine::CharaId part() const { return m_part.value(); }
    void SetPart(AppDefine::CharaId id) { m_part.SetValue(id); }
    const std::string& storyNum() const { return m_storyNum.value(); }
    // The chapter text of a progress value: 37 (the epilogue) shows the prologue's text.
    void SetStoryNum(int progress);

    rx::Observable<AppDefine::CharaId> OnChangePartAsObservable() { return m_part.AsObservable(); }
    rx::Observable<std::string> OnChangeStoryNumAsObservable() {
        return m_storyNum.AsObservable();
    }

    std::string typeName() const override { return "PartController"; }

private:
    rx::ReactiveProperty<AppDefine::CharaId> m_part{AppDefine::CharaId::None};
    rx::ReactiveProperty<std::string> m_storyNum{std::string()};
};

}  // namespace game
