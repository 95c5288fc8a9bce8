#pragma once

#include <functional>
#include <string>

#include "base/Result.h"

namespace engine {

// A desktop dialog that lets the player choose one picture file. It never blocks: the answer
// comes from a later Update() on the main thread.
class FileChooser {
public:
    // The chosen file's local path, or why there is none (Cancelled when the player closed it).
    using Answer = std::function<void(base::Result<std::string> path)>;

    virtual ~FileChooser() = default;

    virtual bool isAvailable() = 0;
    // Shows the dialog; fails when it cannot be shown. One dialog at a time.
    virtual base::Status Open(const std::string& title, Answer answer) = 0;
    // Lets the dialog run; called once per frame.
    virtual void Update() = 0;
};

}  // namespace engine
