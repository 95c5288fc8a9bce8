#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The notification switch of the my page and the options: mirrors ConfigData.notice for the
// views that show it. The owner of the page sets it; storing the setting is the options' job.
class NotificationController : public engine::Component {
public:
    bool use() const { return m_use.value(); }
    void SetUse(bool use) { m_use.SetValue(use); }
    // The current value at once, then every change.
    rx::Observable<bool> OnChangeUseAsObservable() { return m_use.AsObservable(); }

private:
    rx::ReactiveProperty<bool> m_use{true};
};

}  // namespace game
