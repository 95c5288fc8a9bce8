/*
 * Keeps a single share copy in a private cache folder, reads gallery pictures within size limits,
 * and computes the size at which a picture fits a canvas. File system calls take an error_code, so
 * their failures come back as a Status or Result instead of being thrown.
 */
#include "game/photo/PhotoFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/FileBytes.h"
#include "engine/render/BitmapEdit.h"
#include "game/define/AppDefine.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path ShareFolder() { return fs::path(AppDefine::ShareFilePath()) / "share"; }

base::Error Failed(base::Error::Code code, const std::string& message) {
    return base::Error::Make(code, message);
}

}  // namespace

std::string PhotoFiles::ShareCopyPath() {
    return (ShareFolder() / AppDefine::ShareFileName).string();
}

base::Status PhotoFiles::WriteShareCopy(std::span<const std::byte> png) {
    // Removing the old copy first means that a failure in any check below can't leave an earlier
    // photo to be shared.
    DeleteShareCopy();
    if (png.empty()) return Failed(base::Error::Code::InvalidArgument, "no photo to share");
    // A relative path would put the photo under whatever the working directory happens to be.
    if (AppDefine::ShareFilePath().empty() || !fs::path(AppDefine::ShareFilePath()).is_absolute()) {
        return Failed(base::Error::Code::InvalidArgument,
                      "no cache folder for the share copy: '" + AppDefine::ShareFilePath() + "'");
    }
    std::error_code error;
    fs::create_directories(ShareFolder(), error);
    if (error) {
        return Failed(base::Error::Code::IoError,
                      "can't make " + ShareFolder().string() + ": " + error.message());
    }
    // The copy is the player's photo: no other user of the machine reads it.
    fs::permissions(ShareFolder(), fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) {
        return Failed(base::Error::Code::IoError,
                      "can't protect " + ShareFolder().string() + ": " + error.message());
    }
    return engine::WriteFileAtomically(ShareCopyPath(), png);
}

void PhotoFiles::DeleteShareCopy() {
    std::error_code error;
    // The error is dropped on purpose: having no copy to delete is a normal case.
    fs::remove(ShareCopyPath(), error);
}

base::Result<engine::Bitmap> PhotoFiles::ReadGalleryPicture(const std::string& path) {
    std::error_code error;
    const fs::path file(path);
    // The size is checked before reading, so an oversized file is refused without being loaded
    // into memory.
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error) {
        return Failed(base::Error::Code::NotFound, "can't read " + path + ": " + error.message());
    }
    if (bytes > MaxGalleryFileBytes) {
        return Failed(base::Error::Code::InvalidArgument,
                      path + " is too large (" + std::to_string(bytes) + " bytes, at most " +
                          std::to_string(MaxGalleryFileBytes) + ")");
    }
    auto content = engine::ReadFileBytes(file);
    if (!content) return content.error();
    auto picture = engine::Bitmap::Decode(*content);
    if (!picture) {
        return Failed(base::Error::Code::BadData,
                      path + " is no picture: " + picture.error().message);
    }
    return engine::ScaleDownToFit(*picture, MaxGallerySide);
}

engine::Vector2 PhotoFiles::FitInside(float width, float height, engine::Vector2 canvas) {
    // Returning here also keeps the divisions below from dividing by zero.
    if (width <= 0.0f || height <= 0.0f) return canvas;
    // Comparing height over width finds the side that limits the picture. In a 750 x 1334 canvas
    // (1.78), 600 x 1200 has 2.0 and is limited by height, giving 667 x 1334; 640 x 480 has 0.75
    // and is limited by width, giving 750 x 562.5.
    if (height / width > canvas.y / canvas.x) return {width / height * canvas.y, canvas.y};
    return {canvas.x, canvas.x * height / width};
}

}  // namespace game
