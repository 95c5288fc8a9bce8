/*
 * Makes the folder, or takes over one already there, then checks what really stands at the path,
 * since EEXIST alone does not tell a folder from a file.
 */
#include "engine/platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

base::Status MakePrivateFolder(const std::string& path) {
    namespace fs = std::filesystem;
    if (!fs::path(path).is_absolute()) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "private folder \"" + path + "\" is not absolute");
    }
    std::error_code error;
    // A failure here is not reported by itself: with the parent missing, mkdir below fails and
    // gives the reason.
    fs::create_directories(fs::path(path).parent_path(), error);
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot make " + path + ": " + std::strerror(errno));
    }
    // lstat: a link planted in its place must not send the pictures elsewhere.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return base::Error::Make(base::Error::Code::IoError, path + " is not a folder");
    }
    if (info.st_uid != ::geteuid()) {
        return base::Error::Make(base::Error::Code::IoError, path + " belongs to another user");
    }
    // An existing folder may be wider: 0755 differs from 0700, so chmod runs, while a folder
    // already at 0700 is left untouched.
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot make " + path + " private: " + std::strerror(errno));
    }
    return base::Ok();
}

}  // namespace engine
