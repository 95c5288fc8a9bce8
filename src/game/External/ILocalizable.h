#pragma once

#include "engine/core/SystemLanguage.h"

namespace External {

// A component that redraws itself for a language. Handlers are idempotent: an object may be
// told more than once per announcement.
class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    virtual void OnChangeLanguage(engine::SystemLanguage language) = 0;
};

}  // namespace External
