#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// One of the player's two names, as the boot, the options and the my page share it: the shown
// name that views follow, and the input that stores what the player typed. HeroineNameController
// and UserNameController are the two kinds.
class PlayerNameController : public engine::Component {
public:
    enum class Kind { Heroine, User, Num };

    explicit PlayerNameController(Kind kind) : m_kind(kind) {}

    // Changing the shown name stores nothing.
    const std::string& shownName() const { return m_nameChange.value(); }
    void SetShownName(std::string name) { m_nameChange.SetValue(std::move(name)); }
    rx::Observable<std::string> OnChangeNameAsObservable() { return m_nameChange.AsObservable(); }
    // Every value pushed in is checked and stored (SetName).
    rx::Subject<std::string>& OnInputNameAsObserver() { return m_nameInput; }

    // Checks the typed name, stores it beside the other name as saved and posts both; a name
    // the rule refuses is logged and changes nothing. Either way, and also when the post is
    // refused, the timer's resume after a pause is let go again (NameEntry::OnStored).
    void SetName(const std::string& typed);

    void Awake() override;

private:
    Kind m_kind;
    rx::Subject<std::string> m_nameInput;
    rx::ReactiveProperty<std::string> m_nameChange{std::string()};
    rx::Subscription m_inputSubscription;
};

class HeroineNameController : public PlayerNameController {
public:
    HeroineNameController() : PlayerNameController(Kind::Heroine) {}
    const std::string& heroineName() const { return shownName(); }
    void SetHeroineName(std::string name) { SetShownName(std::move(name)); }
    rx::Subject<std::string>& OnInputHeroineNameAsObserver() { return OnInputNameAsObserver(); }
};

class UserNameController : public PlayerNameController {
public:
    UserNameController() : PlayerNameController(Kind::User) {}
    const std::string& userName() const { return shownName(); }
    void SetUserName(std::string name) { SetShownName(std::move(name)); }
    rx::Subject<std::string>& OnInputUserNameAsObserver() { return OnInputNameAsObserver(); }
};

}  // namespace game
