/*
 * Turns a GET or HEAD request into a reply that names a file and its headers, or into nothing.
 * Serve decodes the target, checks it segment by segment, has Resolve hold it inside the canonical
 * root, then looks for a precompressed copy the client accepts. Length, tag and date are taken
 * from the copy that is sent, type and cache life from the file that was asked for. The body is
 * not read here: the reply only carries its path.
 */
#include "server/static_files.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <sstream>
#include <sys/stat.h>

namespace arcade {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> PercentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two hex digits: a text of just "%4" fails the first test, 0 + 2 >= 2.
        // There is one pass only, so "%252e" becomes "%2e" and goes no further.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

std::string HttpDate(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

std::optional<std::time_t> ParsedHttpDate(const std::string& text) {
    std::tm utc{};
    // An empty text, as from an absent header, fails here as well, and so does any other date
    // format: both count as no condition.
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &utc);
    if (!end || *end)
        return std::nullopt;
    return timegm(&utc);
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> CommaList(const std::string& header) {
    std::vector<std::string> items;
    std::stringstream in(header);
    for (std::string item; std::getline(in, item, ',');)
        if (auto t = Trimmed(item); !t.empty())
            items.push_back(t);
    return items;
}

// "gzip", "gzip;q=0.5" and "*" accept; "gzip;q=0" refuses.
bool Accepts(const std::string& acceptEncoding, const std::string& coding) {
    // The first item that names the coding, or is "*", decides: in "gzip;q=0, *" gzip is refused
    // before the star is reached.
    for (const std::string& item : CommaList(acceptEncoding)) {
        const auto semi = item.find(';');
        std::string name = Trimmed(item.substr(0, semi));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name != coding && name != "*")
            continue;
        if (semi == std::string::npos)
            return true;
        const std::string param = Trimmed(item.substr(semi + 1));
        if (param.rfind("q=", 0) != 0)
            return true;
        // Whatever strtod reads as zero refuses: "q=0", "q=0.000" and a bare "q=".
        return std::strtod(param.c_str() + 2, nullptr) > 0;
    }
    return false;
}

// A name built with its content's hash ("app.3f9a01bc.js", "app-3f9a01bc.wasm") never changes its content.
bool HashedName(const std::string& name) {
    size_t run = 0;
    for (const char c : name) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            // Eight hex digits in a row: "3f9a01bc" gets there, "decade" stops at six. Plain
            // digits count too, so a file such as "12345678.js" must not change under its name.
            if (++run >= 8)
                return true;
        } else {
            run = 0;
        }
    }
    return false;
}

struct FileInfo {
    uintmax_t size = 0;
    std::time_t mtime = 0;
    long mtimeNanos = 0;
};

std::optional<FileInfo> InfoOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileInfo{static_cast<uintmax_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

} // namespace

// canonical throws when the folder is missing. Resolve compares real paths with this one, so it
// has to be free of links too.
StaticFiles::StaticFiles(const fs::path& root, bool isolation) : _root(fs::canonical(root)), _isolation(isolation) {}

std::string StaticFiles::MimeType(const fs::path& file) {
    static const std::vector<std::pair<std::string, std::string>> types{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".ttf", "font/ttf"},
        {".woff2", "font/woff2"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
        {".mp3", "audio/mpeg"},
        {".gz", "application/gzip"},
    };
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [e, type] : types)
        if (e == ext)
            return type;
    return "application/octet-stream";
}

std::optional<fs::path> StaticFiles::Resolve(const std::string& relative) const {
    std::error_code ec;
    // The relative path must not start with a slash, since the join would then drop _root; Serve
    // builds it without one. canonical follows links and fails for a missing file.
    const fs::path real = fs::canonical(_root / relative, ec);
    if (ec)
        return std::nullopt;
    // Component-wise, so that a sibling folder named like the root with a suffix does not pass.
    auto r = _root.begin();
    auto p = real.begin();
    for (; r != _root.end(); ++r, ++p)
        if (p == real.end() || *p != *r)
            return std::nullopt;
    return real;
}

std::optional<StaticReply> StaticFiles::Serve(const StaticRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD")
        return std::nullopt;
    const std::string target = request.target.substr(0, request.target.find_first_of("?#"));
    const bool versioned = request.target.find('?') != std::string::npos;
    if (target.empty() || target[0] != '/')
        return std::nullopt;
    // Decoded before it is split, so that "%2e%2e" and "%2f" are judged as the dots and slashes
    // they stand for.
    const auto decoded = PercentDecoded(target);
    if (!decoded || decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
        return std::nullopt;
    std::string relative;
    std::stringstream segments(decoded->substr(1));
    for (std::string segment; std::getline(segments, segment, '/');) {
        if (segment.empty())
            continue;
        if (segment[0] == '.') // "..", "." and hidden names alike
            return std::nullopt;
        relative += (relative.empty() ? "" : "/") + segment;
    }
    // "/" gives "index.html" and "/docs/" gives "docs/index.html"; a folder named without the last
    // slash is caught after Resolve.
    if (relative.empty() || decoded->back() == '/')
        relative += (relative.empty() ? "" : "/") + std::string("index.html");
    auto file = Resolve(relative);
    std::error_code ec;
    if (file && fs::is_directory(*file, ec))
        file = Resolve(relative + "/index.html");
    if (!file)
        return std::nullopt;
    auto info = InfoOf(*file);
    if (!info)
        return std::nullopt;

    fs::path sent = *file;
    std::string coding;
    // Brotli is tried first, so it wins when both are accepted and present, whatever their
    // weights.
    for (const auto& [name, suffix] : {std::pair<std::string, std::string>{"br", ".br"}, {"gzip", ".gz"}}) {
        if (file->extension() == ".gz" || file->extension() == ".br" || !Accepts(request.acceptEncoding, name))
            continue;
        if (auto variant = Resolve(relative + suffix)) {
            if (auto variantInfo = InfoOf(*variant)) {
                sent = *variant;
                // From here on length, tag and date describe the bytes that go out, not the plain
                // file.
                info = variantInfo;
                coding = name;
                break;
            }
        }
    }

    StaticReply reply;
    char tag[96];
    // Size, seconds and nanoseconds in hex, then the coding: inside the quotes, the tag of a
    // 19-byte gzip copy starts with 13- and ends with -gzip, so it differs from the plain file's.
    std::snprintf(tag, sizeof tag, "\"%jx-%jx-%lx%s%s\"", info->size, static_cast<intmax_t>(info->mtime),
                  info->mtimeNanos, coding.empty() ? "" : "-", coding.c_str());
    const std::string name = file->filename().string();
    // Pages go out as "no-cache", which lets a client store them but has it ask each time, so a
    // new page can name new files. Others may be kept for 31536000 s, 365 days, when their name is
    // hashed or the target has a query.
    const bool page = file->extension() == ".html";
    reply.headers = {
        {"Content-Type", MimeType(*file)},
        {"ETag", tag},
        {"Last-Modified", HttpDate(info->mtime)},
        {"Cache-Control",
         !page && (HashedName(name) || versioned) ? "public, max-age=31536000, immutable" : "no-cache"},
        {"Vary", "Accept-Encoding"},
        {"X-Content-Type-Options", "nosniff"},
    };
    if (!coding.empty())
        reply.headers.emplace_back("Content-Encoding", coding);
    if (_isolation) {
        reply.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
        reply.headers.emplace_back("Cross-Origin-Embedder-Policy", "require-corp");
    }

    bool fresh = false;
    // A tag, when given, settles it and the date is not looked at; the weak mark "W/" is ignored
    // in the comparison.
    if (!request.ifNoneMatch.empty()) {
        for (std::string candidate : CommaList(request.ifNoneMatch)) {
            if (candidate.rfind("W/", 0) == 0)
                candidate = candidate.substr(2);
            fresh = fresh || candidate == "*" || candidate == tag;
        }
    } else if (auto since = ParsedHttpDate(request.ifModifiedSince)) {
        // HTTP dates have whole seconds, and so has this comparison; the nanoseconds are only in
        // the tag.
        fresh = info->mtime <= *since;
    }
    if (fresh) {
        reply.status = 304;
        return reply;
    }
    // HEAD gets the same reply as GET, file and length included; the caller has to leave the body
    // out.
    reply.file = sent;
    reply.contentLength = static_cast<size_t>(info->size);
    return reply;
}

} // namespace arcade
