#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/define/AppDefine.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The character picture on the my page, the form its switch button shows, and the player's
// request to switch the form.
class CharacterImageController : public engine::Component {
public:
    const engine::ui::Sprite& sprite() const { return m_sprite.value(); }
    void SetSprite(engine::ui::Sprite sprite) { m_sprite.SetValueAndForceNotify(std::move(sprite)); }
    // True while a picture is displayed.
    bool hasSprite() const { return m_sprite.value().texture != nullptr; }
    AppDefine::CharaState buttonState() const { return m_buttonState.value(); }
    void SetButtonState(AppDefine::CharaState state) { m_buttonState.SetValue(state); }

    rx::Observable<engine::ui::Sprite> OnChangeSpriteAsObservable() {
        return m_sprite.AsObservable();
    }
    rx::Observable<AppDefine::CharaState> OnChangeButtonStateAsObservable() {
        return m_buttonState.AsObservable();
    }
    rx::Subject<rx::Unit>& OnChangeRequestAsSubject() { return m_subjectChangeRequest; }

    std::string typeName() const override { return "CharacterImageController"; }

private:
    rx::ReactiveProperty<engine::ui::Sprite> m_sprite;
    rx::ReactiveProperty<AppDefine::CharaState> m_buttonState{AppDefine::CharaState::None};
    rx::Subject<rx::Unit> m_subjectChangeRequest;
};

}  // namespace game
