/*
 * Turns a request path into a file below the content directory or into a short plain-text refusal.
 * The path is checked first as text and again after the file system has resolved it. On success
 * the response carries the file's path and content type, with no body set here.
 */
#include "server/api/ContentApi.h"

#include <filesystem>
#include <system_error>

namespace server {

namespace {
HttpResponse Status(int status, const char* text) {
    HttpResponse response;
    response.status = status;
    response.contentType = "text/plain; charset=utf-8";
    response.body = text;
    return response;
}

bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // The <= lets the loop see the empty segment after a final slash: for "a/" start becomes 2,
    // equal to the size, and the path is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

HttpResponse ContentApi::Serve(const std::string& contentDir, const std::string& requestPath) {
    namespace fs = std::filesystem;
    if (contentDir.empty()) return Status(404, "no content is served here\n");
    const std::string relative = requestPath.substr(requestPath.find_first_not_of('/'));
    if (!IsSafeRelative(relative)) return Status(400, "bad content path\n");
    std::error_code error;
    const fs::path root = fs::canonical(contentDir, error);
    if (error) return Status(404, "not found\n");
    // The weak form also accepts a path that does not exist, so a missing file gets its 404 from
    // the is_regular_file test below.
    const fs::path resolved = fs::weakly_canonical(root / relative, error);
    if (error) return Status(404, "not found\n");
    // The added slash keeps out siblings with a longer name: for the root /srv/a, the path
    // /srv/ab/x does not begin with /srv/a/.
    const auto rootText = root.string() + "/";
    if (resolved.string().rfind(rootText, 0) != 0) return Status(400, "bad content path\n");
    if (!fs::is_regular_file(resolved, error)) return Status(404, "not found\n");
    HttpResponse response;
    response.filePath = resolved.string();
    response.contentType =
        resolved.extension() == ".json" ? "application/json" : "application/octet-stream";
    return response;
}

}  // namespace server
