/*
 * Mirrors the loose files of a content folder into an output folder and, if a record file is
 * given, deletes copies listed by an earlier run that no longer ship. The walk collects relative
 * paths, the copy loop writes those whose bytes differ, and only then is the old record read, used
 * for the clean-up and replaced. That order matters: a failed copy returns with the old record
 * intact, so a later run can still clean up from it.
 */
#include "bundle-builder/ContentCopier.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/assets/FileBytes.h"

namespace bundlebuilder {

namespace fs = std::filesystem;
using base::Error;

namespace {

// Only the top-level layout is held back by its full path, so "ui/bundles.json" ships, while a
// README.md is matched by file name at any depth.
bool IsShipped(const std::string& relative, const std::set<std::string>& packed) {
    if (relative == "bundles.json" || packed.count(relative)) return false;
    const std::string name = fs::path(relative).filename().string();
    return name != "README.md";
}

// A record that does not exist yet reads as an empty set, so a first run removes nothing.
std::set<std::string> ReadRecord(const fs::path& recordFile) {
    std::set<std::string> lines;
    std::ifstream in(recordFile);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.insert(line);
    }
    return lines;
}

// Only paths that stay inside the output folder are ever removed.
bool IsInside(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return false;
    // Whole path components are compared: "a/../b" is refused, but "a..b/c" passes.
    for (const auto& part : fs::path(relative)) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

}  // namespace

base::Result<CopyReport> CopyShippedContent(const fs::path& contentDir, const fs::path& outputDir,
                                            const std::set<std::string>& packed,
                                            const fs::path& recordFile) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
            // Without this the walk would still descend into a hidden folder and ship children
            // whose own names have no dot.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory()) continue;
        // Forward slashes on every platform keep the path comparable with `packed`, "AssetBundle/"
        // and the record's lines.
        const std::string relative = it->path().lexically_relative(contentDir).generic_string();
        if (!it->is_regular_file()) {
            return Error::Make(Error::Code::IoError,
                               "content file " + it->path().string() + " is not a regular file");
        }
        if (IsShipped(relative, packed)) files.push_back(relative);
    }
    // An iteration error ends the loop just as the end of the tree does; only `ec` tells them
    // apart.
    if (ec) {
        return Error::Make(Error::Code::IoError,
                           "cannot list " + contentDir.string() + ": " + ec.message());
    }
    // Directory order is unspecified; sorting gives the same copy order and record text on each
    // run.
    std::sort(files.begin(), files.end());

    CopyReport report;
    for (const auto& relative : files) {
        if (relative.starts_with("AssetBundle/")) {
            return Error::Make(Error::Code::BadData, "content file " +
                                                         (contentDir / relative).string() +
                                                         " lies where the bundles go; move it");
        }
        auto bytes = engine::ReadFileBytes(contentDir / relative);
        if (!bytes) return bytes.error();
        const fs::path target = outputDir / relative;
        if (!engine::FileHoldsBytes(target, *bytes)) {
            if (auto status = engine::WriteFileAtomically(target, *bytes); !status) {
                return status.error();
            }
            ++report.written;
        }
        ++report.copied;
    }

    if (!recordFile.empty()) {
        const std::set<std::string> current(files.begin(), files.end());
        for (const auto& previous : ReadRecord(recordFile)) {
            // A file that has since been packed into a bundle is not in `current`, so its old
            // loose copy goes too.
            if (current.count(previous) || !IsInside(previous)) continue;
            std::error_code removeError;
            fs::remove(outputDir / previous, removeError);
        }
        std::string text;
        for (const auto& relative : files) text += relative + "\n";
        if (auto status = engine::WriteFileAtomically(recordFile, engine::AsBytes(text)); !status) {
            return status.error();
        }
    }
    return report;
}

}  // namespace bundlebuilder
