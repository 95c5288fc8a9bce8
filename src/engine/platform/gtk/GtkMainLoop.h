#pragma once

namespace engine {

// GTK for the desktop services that need it (the file chooser, the web view), started once per
// run on the main thread and stepped from the game's frames.
namespace GtkMainLoop {

// Starts GTK on first use, on X11 (the web view places its window in desktop coordinates, which
// only X11 and XWayland allow) and without touching the process's locale; false, every time,
// when there is no display.
bool Start();
// Runs what GTK has to do now, without waiting; bounded so that a busy page or dialog cannot
// hold a frame.
void RunBriefly();

}  // namespace GtkMainLoop
}  // namespace engine
