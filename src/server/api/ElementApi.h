#pragma once

#include "server/api/Call.h"

namespace server {

// Element counters: "/element" and its single-element forms. Every change is checked by
// ElementRules and applied atomically.
class ElementApi {
public:
    static Reply GetElements(Call& call);
    static Reply GetElement(Call& call);
    static Reply AddElement(Call& call);
    static Reply AddElementList(Call& call);
};

}  // namespace server
