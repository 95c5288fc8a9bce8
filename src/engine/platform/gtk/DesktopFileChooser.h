#pragma once

#include "engine/platform/FileChooser.h"

typedef struct _GtkFileChooserNative GtkFileChooserNative;

namespace engine {

// GTK's native file chooser: the desktop portal's dialog where the desktop offers one, GTK's
// own otherwise. GTK runs on the game's main thread only inside Update(), a few steps a frame,
// so the game keeps drawing while the dialog is open and can quit at any time: destroying the
// chooser closes an open dialog and drops its answer.
class DesktopFileChooser : public FileChooser {
public:
    DesktopFileChooser() = default;
    ~DesktopFileChooser() override;
    DesktopFileChooser(const DesktopFileChooser&) = delete;
    DesktopFileChooser& operator=(const DesktopFileChooser&) = delete;

    // False without a display GTK can open.
    bool isAvailable() override;
    base::Status Open(const std::string& title, Answer answer) override;
    void Update() override;

private:
    static void OnResponse(GtkFileChooserNative* dialog, int response, void* self);
    void Close();

    GtkFileChooserNative* m_dialog = nullptr;
    Answer m_answer;
};

}  // namespace engine
