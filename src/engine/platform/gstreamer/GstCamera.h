#pragma once

#include <string>

#include "engine/platform/CameraService.h"

// Only this file pair and the desktop camera service see GStreamer.
typedef struct _GstElement GstElement;

namespace engine {

// A camera as a GStreamer pipeline: the source, a decoder for cameras that send JPEG frames,
// a conversion to RGBA and an appsink that keeps only the newest frame, so the game never
// waits for the camera and never falls behind it. Frames are read on the main thread.
class GstCamera : public Camera {
public:
    // Takes ownership of `source` (a floating or owned reference). Fails when the pipeline
    // cannot be built, which names `name`.
    static base::Result<std::unique_ptr<Camera>> Create(const std::string& name,
                                                        GstElement* source);
    ~GstCamera() override;
    GstCamera(const GstCamera&) = delete;
    GstCamera& operator=(const GstCamera&) = delete;

    void Play() override;
    void Stop() override;
    bool isPlaying() const override { return m_playing; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool ReadFrame(CameraFrame& frame) override;

private:
    GstCamera(std::string name, GstElement* pipeline, GstElement* sink);
    // Logs an error the pipeline posted and stops the camera; true when there was one.
    bool TakeError();

    std::string m_name;
    GstElement* m_pipeline;
    GstElement* m_sink;
    bool m_playing = false;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine
