#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The remaining wait shown on the my page, in milliseconds. The my page sets it; views follow
// its changes.
class IntervalTimeController : public engine::Component {
public:
    int time() const { return m_time.value(); }
    void SetTime(int milliseconds) { m_time.SetValue(milliseconds); }
    // The current value at once, then every change.
    rx::Observable<int> OnUpdateTimeAsObservable() { return m_time.AsObservable(); }

private:
    rx::ReactiveProperty<int> m_time{0};
};

}  // namespace game
