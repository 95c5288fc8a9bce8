/*
 * Stores the system data on disk as JSON text, with the path's extension deciding whether the
 * bytes pass through the encryption. PathIn picks the name; after that ReadBytes and Write look
 * only at ".dat", so both treat one path the same way. ReadOrSetAside builds on ReadBytes and
 * answers fresh data when reading, parsing or the record check fails.
 */
#include "novel/SystemDataFile.h"

#include <fstream>
#include <iterator>

#include "base/Log.h"
#include "engine/assets/FileBytes.h"

namespace novel {

using base::Error;

namespace {

constexpr const char* PlainSystemDataFile = "system.json";
constexpr const char* EncryptedSystemDataFile = "system.dat";

}  // namespace

std::filesystem::path SystemDataFile::PathIn(const std::filesystem::path& folder,
                                             const FileEncryption& encryption) {
    return folder / (encryption.hasKeyProvider() ? EncryptedSystemDataFile : PlainSystemDataFile);
}

base::Result<std::string> SystemDataFile::ReadBytes(const std::filesystem::path& path,
                                                    FileEncryption& encryption) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return Error::Make(Error::Code::NotFound, "cannot open " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (path.extension() == ".dat") {
        auto plain = encryption.Decrypt(bytes);
        // Keeps the error code, so callers can still tell failures apart, and puts the path in
        // front of the message.
        if (!plain)
            return Error::Make(plain.error().code, path.string() + ": " + plain.error().message);
        return plain;
    }
    return bytes;
}

SystemData SystemDataFile::ReadOrSetAside(const std::filesystem::path& path,
                                          FileEncryption& encryption) {
    std::error_code error;
    // This overload reports through the error code instead of throwing; a check that fails counts
    // as no file.
    if (!std::filesystem::exists(path, error)) return SystemData{};
    auto text = ReadBytes(path, encryption);
    // The lambda gives both branches the same Result type, so a read, parse or record error ends
    // up in `data` and is handled once below.
    base::Result<SystemData> data = text ? [&]() -> base::Result<SystemData> {
        auto json = base::ParseJson(*text, path.string());
        if (!json) return json.error();
        return SystemData::FromJson(*json);
    }()
        : base::Result<SystemData>(text.error());
    if (data) return std::move(*data);
    // Keep the unreadable file for inspection instead of overwriting it later.
    std::filesystem::path aside = path;
    // Appends to the whole name and keeps the old extension: "system.dat" becomes
    // "system.dat.unreadable".
    aside += ".unreadable";
    std::filesystem::rename(path, aside, error);
    base::Log::Error("novel: " + data.error().message + "; kept aside as " + aside.string() +
                     " and starting with fresh system data");
    return SystemData{};
}

base::Status SystemDataFile::Write(const std::filesystem::path& path, const SystemData& data,
                                   FileEncryption& encryption) {
    std::string bytes = base::DumpJson(data.ToJson());
    if (path.extension() == ".dat") {
        auto encrypted = encryption.Encrypt(bytes);
        // Returns before the file is touched, so a failed encryption leaves the earlier file as it
        // was.
        if (!encrypted) return encrypted.error();
        bytes = std::move(*encrypted);
    }
    return engine::WriteFileAtomically(path, engine::AsBytes(bytes));
}

}  // namespace novel
