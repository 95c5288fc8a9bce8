/*
 * Shows GTK's native open dialog and hands the chosen image's path to a callback. Open() shows the
 * dialog and returns without waiting for a choice; Update() steps GTK's loop, through which the
 * user's response reaches OnResponse(). A non-null m_dialog means that a dialog is open, and a
 * second Open() is refused until it is closed.
 */
#include "engine/platform/gtk/DesktopFileChooser.h"

#include <gtk/gtk.h>

#include "base/Log.h"
#include "engine/platform/gtk/GtkMainLoop.h"

namespace engine {
namespace {

bool StartGtk() {
    const bool ok = GtkMainLoop::Start();
    if (!ok) base::Log::Info("Image picker: GTK cannot open the display");
    return ok;
}

void RunGtkBriefly() { GtkMainLoop::RunBriefly(); }

}  // namespace

DesktopFileChooser::~DesktopFileChooser() {
    if (m_dialog == nullptr) return;
    // Dropped first, so that a response arriving during the close calls nobody.
    m_answer = nullptr;
    gtk_native_dialog_hide(GTK_NATIVE_DIALOG(m_dialog));
    Close();
    // Lets GTK take the dialog off the screen now, as this chooser gets no further Update().
    RunGtkBriefly();
}

bool DesktopFileChooser::isAvailable() { return StartGtk(); }

base::Status DesktopFileChooser::Open(const std::string& title, Answer answer) {
    if (m_dialog != nullptr) {
        return base::Error::Make(base::Error::Code::InvalidArgument, "Image picker is open");
    }
    if (!StartGtk()) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "Image picker unavailable: no display for GTK");
    }
    m_dialog = gtk_file_chooser_native_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN,
                                           "_Open", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(m_dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "Images");
    gtk_file_filter_add_mime_type(filter, "image/png");
    gtk_file_filter_add_mime_type(filter, "image/jpeg");
    gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the filter
    g_signal_connect(m_dialog, "response", G_CALLBACK(OnResponse), this);
    // Stored before the dialog is shown, because the GTK steps below can already bring a response.
    m_answer = std::move(answer);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(m_dialog));
    RunGtkBriefly();
    return base::Ok();
}

void DesktopFileChooser::Update() {
    if (m_dialog != nullptr) RunGtkBriefly();
}

void DesktopFileChooser::OnResponse(GtkFileChooserNative* dialog, int response, void* self) {
    auto* chooser = static_cast<DesktopFileChooser*>(self);
    // The result unless a file is accepted, so Cancel and closing the dialog both end here.
    base::Result<std::string> result =
        base::Error::Make(base::Error::Code::Cancelled, "Image picker: nothing chosen");
    if (response == GTK_RESPONSE_ACCEPT) {
        // The file's local path, never its address: "#", "%" and "?" stay plain characters.
        gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (path != nullptr) {
            result = std::string(path);
            g_free(path);
        } else {
            result = base::Error::Make(base::Error::Code::NotFound,
                                       "Image picker: the chosen file is not on this machine");
        }
    }
    // The answer is moved out and the dialog closed before the call, so each opening is answered
    // at most once and the callback can open the picker again.
    Answer answer = std::move(chooser->m_answer);
    chooser->m_answer = nullptr;
    chooser->Close();
    if (answer) answer(std::move(result));
}

void DesktopFileChooser::Close() {
    if (m_dialog == nullptr) return;
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(m_dialog));
    // Destroying a native dialog does not drop the reference its creation returned, so that is
    // released separately.
    g_object_unref(m_dialog);
    m_dialog = nullptr;
}

}  // namespace engine
