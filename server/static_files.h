// StaticFiles: the web client's files from one folder, for phones that keep them: MIME types, precompressed
// copies (FILE.br, FILE.gz) for clients that accept them, ETag and Last-Modified with 304 answers, a long life
// for hashed or versioned names and revalidation for everything else. Nothing outside the folder is ever
// read: no "..", no hidden names, no symbolic link that leads out.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arcade {

struct StaticRequest {
    std::string method; // "GET" or "HEAD"; anything else is not served
    std::string target; // the request target as sent, query included
    std::string acceptEncoding;
    std::string ifNoneMatch;
    std::string ifModifiedSince;
};

struct StaticReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    /// The file whose bytes are the body (a precompressed copy, maybe), streamed by the caller rather than held in
    /// memory; empty for a 304.
    std::filesystem::path file;
    size_t contentLength = 0;
};

class StaticFiles {
public:
    /// `root` must exist; `isolation` adds the cross-origin isolation headers a threaded web build needs.
    StaticFiles(const std::filesystem::path& root, bool isolation);

    /// The answer for a file of the folder, or nothing when the request names none (missing, refused or not a
    /// file): the caller answers its own "not found".
    std::optional<StaticReply> Serve(const StaticRequest& request) const;

    static std::string MimeType(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> Resolve(const std::string& relative) const;

    std::filesystem::path _root;
    bool _isolation;
};

} // namespace arcade
