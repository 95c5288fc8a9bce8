#include "engine/platform/FakePhotoLibrary.h"

#include <filesystem>
#include <system_error>

namespace engine {

base::Result<std::string> FakePhotoLibrary::PictureFolder() {
    if (m_folder.empty()) return base::Error::Make(base::Error::Code::IoError, "No picture folder");
    // Handed out unmade, as a misconfigured device would, so that callers' checks are tested.
    if (!std::filesystem::path(m_folder).is_absolute()) return m_folder;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        return base::Error::Make(
            base::Error::Code::IoError,
            "Picture folder " + m_folder + " cannot be made: " + error.message());
    }
    return m_folder;
}

}  // namespace engine
