#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"

namespace engine {

// One picture from a camera: width × height pixels, RGBA, 8 bits each, rows top to bottom.
struct CameraFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
};

// An opened camera. Frames are read by the game once per frame while it plays.
class Camera {
public:
    virtual ~Camera() = default;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The newest picture into `frame`; false while stopped or when no new picture came.
    virtual bool ReadFrame(CameraFrame& frame) = 0;
};

class CameraService {
public:
    virtual ~CameraService() = default;

    virtual std::vector<CameraDevice> devices() = 0;
    // Opens the named camera asking for about the given size; the camera chooses the size it
    // delivers. Fails when there is no such camera.
    virtual base::Result<std::unique_ptr<Camera>> Open(const std::string& name, int requestedWidth,
                                                       int requestedHeight) = 0;
};

}  // namespace engine
