#include "engine/platform/gtk/GtkMainLoop.h"

#include <gtk/gtk.h>

namespace engine::GtkMainLoop {

bool Start() {
    static const bool started = [] {
        // GTK would set the process's locale from the environment, which changes how every
        // number of the game is read and written.
        gtk_disable_setlocale();
        gdk_set_allowed_backends("x11");
        return static_cast<bool>(gtk_init_check(nullptr, nullptr));
    }();
    return started;
}

void RunBriefly() {
    for (int step = 0; step < 64 && g_main_context_iteration(nullptr, FALSE); ++step) {
    }
}

}  // namespace engine::GtkMainLoop
