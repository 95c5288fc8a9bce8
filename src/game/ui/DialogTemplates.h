#pragma once

#include <memory>
#include <string>

#include "game/ui/Dialog.h"
#include "game/ui/DialogLayout.h"

namespace engine {
class GameObject;
}

namespace game {

// Builds dialogs from their content layout. Every dialog has the same frame:
//
//   Dialog<Kind>        the dialog component, a canvas group and the animator (inactive at first)
//     Blocker           a dimmed full-screen panel that catches every touch behind the dialog
//     Window            what the open and close animations scale
//       Shadow…         soft layers under the panel
//       Frame/Panel     the rounded panel; the kind's elements sit on it by name
//
// Kinds: "Ok", "OkCancel", "NameChange", "UseOk", "UseTimeOk", "InputName", "TermOfService",
// "WebView", "DataTransfer", "PortraitOk", "PortraitOkCancel".
class DialogTemplates {
public:
    // The dialog of that kind as a new, inactive child of `parent`; null for an unknown kind.
    static DialogBase* Build(const DialogLayout& layout, const std::string& kind,
                             engine::GameObject& parent);
    // A template for the managers; the layout is shared by every dialog made from it.
    static DialogTemplate Make(std::shared_ptr<const DialogLayout> layout, std::string kind);

    // The object name of a kind's dialog ("DialogOk", "DialogChangeName", …).
    static std::string ObjectName(const std::string& kind);

    // Placing rule of the elements: (x, y) centre on the panel, y up.
    static void Place(engine::GameObject& object, const engine::Rect& rect);
};

}  // namespace game
