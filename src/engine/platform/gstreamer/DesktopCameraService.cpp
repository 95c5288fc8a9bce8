/*
 * Finds the desktop's cameras and opens them by name. The first call of devices() or Open() fills
 * one list, from GStreamer's device monitor and then from the configured extra sources, and both
 * calls work from that list afterwards. Names are made unique while the list is built, because
 * Open() searches by name alone. Opening turns an entry into a source element, which GstCamera
 * builds its pipeline around.
 */
#include "engine/platform/gstreamer/DesktopCameraService.h"

#include <gst/gst.h>

#include <algorithm>

#include "base/Log.h"
#include "engine/platform/gstreamer/GstCamera.h"

namespace engine {
namespace {

// GStreamer is set up once per process; false (logged) when it cannot be.
bool StartGstreamer() {
    // The static's initializer runs on the first call only, so a failed start is logged once and
    // later calls return the remembered false.
    static const bool started = [] {
        GError* error = nullptr;
        if (gst_init_check(nullptr, nullptr, &error)) return true;
        base::Log::Warning(std::string("Camera: GStreamer cannot start: ") +
                           (error != nullptr ? error->message : "unknown"));
        g_clear_error(&error);
        return false;
    }();
    return started;
}

// Some providers (libcamera through PipeWire) tell where a camera sits; V4L2 does not.
bool DeviceIsFrontFacing(GstDevice* device) {
    GstStructure* properties = gst_device_get_properties(device);
    if (properties == nullptr) return false;
    bool front = false;
    const int fields = gst_structure_n_fields(properties);
    for (int i = 0; i < fields && !front; ++i) {
        const std::string field = gst_structure_nth_field_name(properties, i);
        // Matching the end of the name accepts the field whatever prefix a provider puts before
        // it.
        if (!field.ends_with("location")) continue;
        // Null for a field that holds no string, which then counts as not front.
        const gchar* value = gst_structure_get_string(properties, field.c_str());
        front = value != nullptr && std::string(value) == "front";
    }
    gst_structure_free(properties);
    return front;
}

}  // namespace

// One camera of the list. Open() makes its source from gstDevice when there is one and from the
// description otherwise.
struct DesktopCameraService::Listed {
    CameraDevice device;
    GstDevice* gstDevice = nullptr;  // owned; null for an extra source
    std::string description;

    ~Listed() {
        if (gstDevice != nullptr) gst_object_unref(gstDevice);
    }
};

DesktopCameraService::DesktopCameraService(DesktopCameraOptions options)
    : m_options(std::move(options)) {}

// Defined here because destroying m_cameras needs the complete Listed type, which the header only
// declares.
DesktopCameraService::~DesktopCameraService() = default;

void DesktopCameraService::List() {
    // Set before anything can fail: if GStreamer cannot start, the list stays empty instead of
    // being tried again on each call.
    m_listed = true;
    if (!StartGstreamer()) return;
    auto unique = [this](std::string name) {
        const std::string base = name;
        // The number is added to the original name, not to the last attempt: a second "Camera"
        // becomes "Camera (2)", a third finds that taken and becomes "Camera (3)".
        for (int n = 2;
             std::any_of(m_cameras.begin(), m_cameras.end(),
                         [&](const auto& listed) { return listed->device.name == name; });
             ++n) {
            name = base + " (" + std::to_string(n) + ")";
        }
        return name;
    };
    if (m_options.devices == Devices::Listed) {
        GstDeviceMonitor* monitor = gst_device_monitor_new();
        gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
        if (gst_device_monitor_start(monitor)) {
            GList* found = gst_device_monitor_get_devices(monitor);
            for (GList* item = found; item != nullptr; item = item->next) {
                auto listed = std::make_unique<Listed>();
                listed->gstDevice = GST_DEVICE(item->data);
                gchar* displayName = gst_device_get_display_name(listed->gstDevice);
                listed->device.name = unique(displayName != nullptr ? displayName : "Camera");
                g_free(displayName);
                listed->device.isFrontFacing = DeviceIsFrontFacing(listed->gstDevice);
                m_cameras.push_back(std::move(listed));
            }
            g_list_free(found);  // the devices' references moved into m_cameras
            gst_device_monitor_stop(monitor);
        }
        gst_object_unref(monitor);
    }
    // Extra sources come after the devices, so on equal names the device keeps the plain name and
    // the extra source gets the number.
    for (const ExtraSource& extra : m_options.extraSources) {
        auto listed = std::make_unique<Listed>();
        listed->device = {unique(extra.name), extra.isFrontFacing};
        listed->description = extra.description;
        m_cameras.push_back(std::move(listed));
    }
    if (m_cameras.empty()) {
        base::Log::Info("Camera: no camera found; the photo mode uses a gallery picture");
    }
    for (const auto& listed : m_cameras) {
        base::Log::Info("Camera: " + listed->device.name + " (" +
                        (listed->device.isFrontFacing ? "front" : "back") + ")");
    }
}

std::vector<CameraDevice> DesktopCameraService::devices() {
    if (!m_listed) List();
    std::vector<CameraDevice> devices;
    for (const auto& listed : m_cameras) devices.push_back(listed->device);
    return devices;
}

// The requested size is not used; a frame carries the size the source delivers.
base::Result<std::unique_ptr<Camera>> DesktopCameraService::Open(const std::string& name, int,
                                                                 int) {
    if (!m_listed) List();
    auto found = std::find_if(m_cameras.begin(), m_cameras.end(),
                              [&](const auto& listed) { return listed->device.name == name; });
    if (found == m_cameras.end()) {
        return base::Error::Make(base::Error::Code::NotFound, "No camera named " + name);
    }
    const Listed& listed = **found;
    GstElement* source = nullptr;
    if (listed.gstDevice != nullptr) {
        source = gst_device_create_element(listed.gstDevice, nullptr);
    } else {
        GError* error = nullptr;
        // TRUE gives the bin outer pads for the description's unlinked ones, so it can be linked
        // like a single source element.
        source = gst_parse_bin_from_description(listed.description.c_str(), TRUE, &error);
        // The parser can return a bin together with an error; that counts as a failure, and the
        // bin is released.
        if (error != nullptr) {
            const std::string reason = error->message;
            g_clear_error(&error);
            if (source != nullptr) gst_object_unref(source);
            return base::Error::Make(base::Error::Code::Unsupported,
                                     "Camera " + name + ": " + reason);
        }
    }
    // A device that yields no element arrives here as null, which Create() reports as an error.
    return GstCamera::Create(name, source);
}

}  // namespace engine
