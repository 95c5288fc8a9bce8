#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"
#include "novel/FileEncryption.h"
#include "novel/SystemData.h"

namespace novel {

// The engine's own files in its persistent folder: the system data ("system.json", or
// "system.dat" encrypted when the encryption has a key provider) and the bytes of any file it
// wrote (".dat" files are decrypted). Others than the engine (the game's settings screen) read
// and change the system data through here, so both keep to one format.
class SystemDataFile {
public:
    static std::filesystem::path PathIn(const std::filesystem::path& folder,
                                        const FileEncryption& encryption);

    // The file's bytes; a ".dat" file decrypted. Fails with NotFound when it cannot be opened.
    static base::Result<std::string> ReadBytes(const std::filesystem::path& path,
                                               FileEncryption& encryption);
    // The system data of the file; fresh system data when there is none. A file that does not
    // read is kept aside as "<file>.unreadable" (logged) and fresh system data is answered, so
    // a later write never destroys it.
    static SystemData ReadOrSetAside(const std::filesystem::path& path, FileEncryption& encryption);
    // Writes atomically, encrypted when the path is a ".dat" file.
    static base::Status Write(const std::filesystem::path& path, const SystemData& data,
                              FileEncryption& encryption);
};

}  // namespace novel
