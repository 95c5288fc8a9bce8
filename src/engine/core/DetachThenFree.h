#pragma once

#include <memory>
#include <vector>

namespace engine {

// Removes the entries `gone` picks from a list the engine walks (scenes, roots, children,
// components) and frees them only once the list is whole again. A destructor that looks
// objects up (a singleton's exists(), a last save that asks for its key) then walks only live
// objects, never one freed a moment before or the hole an erase leaves while it shifts.
template <typename T, typename Gone>
void DetachThenFree(std::vector<std::unique_ptr<T>>& list, Gone gone) {
    std::vector<std::unique_ptr<T>> detached;
    for (auto& entry : list) {
        if (gone(*entry)) detached.push_back(std::move(entry));
    }
    std::erase(list, nullptr);
    // `detached` is freed here, out of every list.
}

}  // namespace engine
