/*
 * Runs one camera as a GStreamer pipeline and copies its newest frame out as tightly packed RGBA.
 * Create() builds the pipeline around the given source, but the link behind decodebin is made by a
 * callback while the pipeline starts. Play() and Stop() switch between the PLAYING and NULL
 * states, and ReadFrame() polls the appsink without waiting. Errors wait on the pipeline's bus,
 * which is looked at when a start fails or no frame is there.
 */
#include "engine/platform/gstreamer/GstCamera.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstring>

#include "base/Log.h"

namespace engine {
namespace {

// Called by decodebin, from a GStreamer thread, when it has a new output pad. The pad is linked
// only while the converter's input is free, so a further stream of the same source stays
// unconnected.
void LinkDecodedPad(GstElement*, GstPad* pad, gpointer convert) {
    GstPad* input = gst_element_get_static_pad(GST_ELEMENT(convert), "sink");
    if (!gst_pad_is_linked(input)) gst_pad_link(pad, input);
    gst_object_unref(input);
}

}  // namespace

base::Result<std::unique_ptr<Camera>> GstCamera::Create(const std::string& name,
                                                        GstElement* source) {
    if (source == nullptr) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "Camera " + name + ": no source element");
    }
    gst_object_ref_sink(source);
    GError* error = nullptr;
    // decodebin passes raw video through and decodes JPEG from cameras that send it.
    GstElement* pipeline = gst_parse_launch(
        "decodebin name=decode  videoconvert name=convert ! "
        "capsfilter caps=\"video/x-raw,format=RGBA\" ! "
        "appsink name=sink max-buffers=1 drop=true sync=false",
        &error);
    // The parser can return a partial pipeline along with an error, so either sign counts as a
    // failure.
    if (pipeline == nullptr || error != nullptr) {
        const std::string reason = error != nullptr ? error->message : "unknown";
        g_clear_error(&error);
        if (pipeline != nullptr) gst_object_unref(pipeline);
        gst_object_unref(source);
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "Camera " + name + ": cannot build its pipeline: " + reason);
    }
    // Each lookup returns a reference of its own: those of decode and convert are dropped below,
    // and the sink's goes to the camera.
    GstElement* decode = gst_bin_get_by_name(GST_BIN(pipeline), "decode");
    GstElement* convert = gst_bin_get_by_name(GST_BIN(pipeline), "convert");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    // decodebin makes its output pad anew each time the camera starts, so it is linked here
    // every time rather than once by the parser.
    g_signal_connect_object(decode, "pad-added", G_CALLBACK(LinkDecodedPad), convert,
                            GConnectFlags(0));
    // The pipeline keeps the converter alive, and the signal connection ends by itself when the
    // converter goes.
    gst_object_unref(convert);
    gst_bin_add(GST_BIN(pipeline), source);  // the bin takes the source's reference
    const bool linked = gst_element_link(source, decode);
    gst_object_unref(decode);
    if (!linked) {
        gst_object_unref(sink);
        gst_object_unref(pipeline);
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "Camera " + name + ": its source cannot feed the decoder");
    }
    return std::unique_ptr<Camera>(new GstCamera(name, pipeline, sink));
}

// Takes over one reference to the pipeline and one to the sink; the destructor drops both.
GstCamera::GstCamera(std::string name, GstElement* pipeline, GstElement* sink)
    : m_name(std::move(name)), m_pipeline(pipeline), m_sink(sink) {}

GstCamera::~GstCamera() {
    // GStreamer requires the NULL state before the last reference goes; reaching it also ends the
    // streaming threads.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_sink);
    gst_object_unref(m_pipeline);
}

void GstCamera::Play() {
    if (m_playing) return;
    // Catches only an immediate failure. A start that continues in the background counts as
    // playing, and a later error is found by ReadFrame().
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        if (!TakeError()) base::Log::Warning("Camera " + m_name + " cannot start");
        // Back to NULL, so that a later Play() can try again from the beginning.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        return;
    }
    m_playing = true;
}

void GstCamera::Stop() {
    if (!m_playing) return;
    // NULL rather than PAUSED, so the device is let go while the camera is stopped.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    m_playing = false;
}

bool GstCamera::TakeError() {
    GstBus* bus = gst_element_get_bus(m_pipeline);
    // Does not wait. Messages of other kinds ahead of the error are discarded, which also keeps
    // them from piling up on the bus.
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (message == nullptr) return false;
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    base::Log::Warning("Camera " + m_name +
                       " stopped: " + (error != nullptr ? error->message : "unknown error"));
    g_clear_error(&error);
    g_free(debug);
    gst_message_unref(message);
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    m_playing = false;
    return true;
}

bool GstCamera::ReadFrame(CameraFrame& frame) {
    if (!m_playing) return false;
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(m_sink), 0);
    // No sample is normal between two camera frames; the camera stops only if the bus holds an
    // error.
    if (sample == nullptr) {
        TakeError();
        return false;
    }
    GstVideoInfo info;
    GstVideoFrame video;
    bool read = false;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
        gst_video_frame_map(&video, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        const int width = GST_VIDEO_FRAME_WIDTH(&video);
        const int height = GST_VIDEO_FRAME_HEIGHT(&video);
        const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&video, 0);
        const auto* pixels =
            static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&video, 0));
        frame.width = width;
        frame.height = height;
        frame.rgba.resize(static_cast<size_t>(width) * height * 4);
        // Rows in the buffer may be padded, so they are copied one by one. At width 66 a row has
        // 264 bytes of pixels: row 2 starts at byte 528 of the frame, but at twice the stride in
        // the buffer.
        for (int y = 0; y < height; ++y) {
            std::memcpy(&frame.rgba[static_cast<size_t>(y) * width * 4],
                        pixels + static_cast<size_t>(y) * stride, static_cast<size_t>(width) * 4);
        }
        gst_video_frame_unmap(&video);
        // Kept for width() and height(), which are 0 until a first frame has been read.
        m_width = width;
        m_height = height;
        read = true;
    }
    gst_sample_unref(sample);
    return read;
}

}  // namespace engine
