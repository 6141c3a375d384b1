// The web client's folder: only its own files, with the types, encodings and cache answers a browser needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "server/static_files.h"
#include "server/tests/test_folder.h"

namespace fs = std::filesystem;
using arcade::StaticFiles;
using arcade::StaticReply;
using arcade::StaticRequest;

namespace {

// Reads the file the reply points to, in binary so that the bytes stay as they are. A path that
// cannot be opened gives an empty string, the same as an empty file.
std::string Body(const StaticReply& r) {
    std::ifstream in(r.file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names are compared exactly, case included. A missing header gives an empty string, so comparing
// with "" checks that no value was sent.
std::string Header(const StaticReply& r, const std::string& name) {
    for (const auto& [n, v] : r.headers)
        if (n == name)
            return v;
    return {};
}

// site/ holds the web files; secret.txt lies beside it and must never be served.
class StaticFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        site = _top / "site";
        fs::create_directories(site / "sub");
        fs::create_directories(site / ".git");
        // The name begins with the same letters as site, so a check that merely compared the start
        // of the path as text would let this folder through.
        fs::create_directories(_top / "site-other");
        Write(_top / "secret.txt", "secret");
        Write(_top / "site-other" / "x.txt", "secret");
        Write(site / "index.html", "<html>home</html>");
        Write(site / "sub" / "index.html", "<html>sub</html>");
        Write(site / "app.js", "plain js");
        // The copies are not really compressed. Their texts differ so that a test can tell from
        // the body which file was chosen.
        Write(site / "app.js.gz", "gzipped js");
        Write(site / "app.js.br", "brotli js");
        // The length is given because the text starts with a zero byte; without it the string
        // would end there and be empty.
        Write(site / "app.wasm", std::string("\0asm", 4));
        Write(site / "app.data", "data");
        Write(site / "style.css", "css");
        Write(site / "logo.png", "png");
        Write(site / "strings.json", "{}");
        Write(site / "app.3f9a01bc.js", "hashed");
        Write(site / ".env", "secret");
        Write(site / ".git" / "config", "secret");
        // Leads from inside the site to its parent, so /up/secret.txt leaves the folder without a
        // single ".." in the request.
        fs::create_directory_symlink(_top, site / "up");
        fs::create_symlink(_top / "secret.txt", site / "escape.txt");
        fs::create_symlink(site / "app.js", site / "inside.js");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns. An existing file is replaced.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // Builds a new StaticFiles for each call, so nothing carries over between requests. The last
    // two fields, the tag and the date of a kept copy, stay empty here.
    std::optional<StaticReply> Get(const std::string& target, const std::string& acceptEncoding = "",
                                   bool isolation = true) const {
        return StaticFiles(site, isolation).Serve(StaticRequest{"GET", target, acceptEncoding, "", ""});
    }

    fs::path site;

private:
    arcade::test::TestFolder _folder{"arcade_static"};
    // Refers into _folder and therefore has to be declared after it, as members are initialised in
    // the order of declaration.
    const fs::path& _top = _folder.path;
};

TEST_F(StaticFilesTest, NothingOutsideTheFolderNorHiddenIsServed) {
    // Covers plain and percent-encoded climbs, links that lead out, hidden names, an encoded zero
    // byte and a backslash, a broken escape and a target without its leading slash. For example,
    // /sub/%2e%2e/%2e%2e/secret.txt decodes to /sub/../../secret.txt, which ends one level above
    // site.
    for (const std::string target :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/sub/../../secret.txt", "/up/secret.txt",
          "/escape.txt", "/../site-other/x.txt", "/.env", "/.git/config", "/sub/%2e%2e/%2e%2e/secret.txt",
          "/app.js%00.png", "/..%5csecret.txt", "/missing.js", "/%zz", "relative.js"}) {
        const auto reply = Get(target);
        EXPECT_FALSE(reply) << target << " gave " << (reply ? Body(*reply) : "");
    }
    // The same path is served for GET elsewhere in these tests, so it is the method that is
    // refused.
    EXPECT_FALSE(StaticFiles(site, true).Serve(StaticRequest{"POST", "/app.js", "", "", ""}));
    ASSERT_TRUE(Get("/inside.js")) << "a link that stays inside the folder is fine";
    EXPECT_EQ(Body(*Get("/inside.js")), "plain js");
}

TEST_F(StaticFilesTest, TypesIndexPagesAndCachePolicy) {
    struct Case {
        std::string target, type, body, cache;
    };
    const std::string revalidate = "no-cache";
    // The age is 365 days of 86400 seconds. Such a copy is not asked for again, so it suits only
    // addresses that change along with their content.
    const std::string forever = "public, max-age=31536000, immutable";
    // The long-lived answer goes to a name with a hash in it or to a long version number in the
    // query; the short ?v=2 on the index page still has to be revalidated. A folder gives its
    // index page with or without the closing slash, with status 200 and no redirect.
    const std::vector<Case> cases{
        {"/", "text/html; charset=utf-8", "<html>home</html>", revalidate},
        {"/index.html?v=2", "text/html; charset=utf-8", "<html>home</html>", revalidate},
        {"/sub/", "text/html; charset=utf-8", "<html>sub</html>", revalidate},
        {"/sub", "text/html; charset=utf-8", "<html>sub</html>", revalidate},
        {"/app.js", "text/javascript; charset=utf-8", "plain js", revalidate},
        {"/app.wasm", "application/wasm", std::string("\0asm", 4), revalidate},
        {"/app.data", "application/octet-stream", "data", revalidate},
        {"/style.css", "text/css; charset=utf-8", "css", revalidate},
        {"/logo.png", "image/png", "png", revalidate},
        {"/strings.json", "application/json", "{}", revalidate},
        {"/app.3f9a01bc.js", "text/javascript; charset=utf-8", "hashed", forever},
        {"/app.wasm?v=1700000000", "application/wasm", std::string("\0asm", 4), forever},
    };
    for (const auto& c : cases) {
        const auto r = Get(c.target);
        ASSERT_TRUE(r) << c.target;
        EXPECT_EQ(r->status, 200) << c.target;
        EXPECT_EQ(Header(*r, "Content-Type"), c.type) << c.target;
        EXPECT_EQ(Body(*r), c.body) << c.target;
        // The length counts bytes, so the wasm file's leading zero byte is included and gives 4.
        EXPECT_EQ(r->contentLength, c.body.size()) << c.target;
        EXPECT_EQ(Header(*r, "Cache-Control"), c.cache) << c.target;
        EXPECT_EQ(Header(*r, "Cross-Origin-Opener-Policy"), "same-origin") << c.target;
        EXPECT_EQ(Header(*r, "Cross-Origin-Embedder-Policy"), "require-corp") << c.target;
    }
    EXPECT_EQ(Header(*Get("/", "", false), "Cross-Origin-Embedder-Policy"), "") << "isolation is an option";
}

TEST_F(StaticFilesTest, APrecompressedCopyGoesToClientsThatAcceptIt) {
    struct Case {
        std::string acceptEncoding, body, encoding;
    };
    // With both encodings accepted, br wins although gzip is listed first. A q of 0 refuses an
    // encoding: "br;q=0, gzip;q=0.8" leaves gzip, and "gzip;q=0" leaves the plain file.
    const std::vector<Case> cases{
        {"", "plain js", ""},
        {"gzip", "gzipped js", "gzip"},
        {"gzip, deflate, br", "brotli js", "br"},
        {"br;q=0, gzip;q=0.8", "gzipped js", "gzip"},
        {"gzip;q=0", "plain js", ""},
        {"identity", "plain js", ""},
    };
    for (const auto& c : cases) {
        const auto r = Get("/app.js", c.acceptEncoding);
        ASSERT_TRUE(r);
        EXPECT_EQ(Body(*r), c.body) << c.acceptEncoding;
        EXPECT_EQ(Header(*r, "Content-Encoding"), c.encoding) << c.acceptEncoding;
        EXPECT_EQ(Header(*r, "Content-Type"), "text/javascript; charset=utf-8") << "the type of what it unpacks to";
        // Expected on the plain answer too, or a shared cache could hand one client's encoding to
        // another that did not accept it.
        EXPECT_EQ(Header(*r, "Vary"), "Accept-Encoding");
    }
    EXPECT_NE(Header(*Get("/app.js", "gzip"), "ETag"), Header(*Get("/app.js"), "ETag"))
        << "each encoding is its own representation";
    // The wasm file has no .gz or .br beside it, so accepting both encodings changes nothing.
    EXPECT_EQ(Body(*Get("/app.wasm", "gzip, br")), std::string("\0asm", 4)) << "no copy: the file itself";
}

TEST_F(StaticFilesTest, AKeptCopyIsConfirmedWithA304) {
    // One object answers all the requests below, including the last one, made after the file on
    // disk has changed.
    const StaticFiles files(site, true);
    const auto first = files.Serve(StaticRequest{"GET", "/app.js", "gzip", "", ""});
    ASSERT_TRUE(first);
    // This is the tag of the gzip copy, so the cases that expect 304 for it must ask for gzip as
    // well.
    const std::string tag = Header(*first, "ETag");
    const std::string modified = Header(*first, "Last-Modified");
    ASSERT_FALSE(tag.empty());
    ASSERT_FALSE(modified.empty());
    struct Case {
        std::string acceptEncoding, ifNoneMatch, ifModifiedSince;
        int status;
    };
    // A tag matches within a list, with the weak prefix W/, or through "*". The date matters only
    // when no tag is sent: the file's own date confirms the copy, while 2001 is older than the
    // file, and a date that cannot be parsed is ignored.
    const std::vector<Case> cases{
        {"gzip", tag, "", 304},
        {"gzip", "\"other\", " + tag, "", 304},
        {"gzip", "W/" + tag, "", 304},
        {"gzip", "*", "", 304},
        {"", tag, "", 200},                   // the plain file is another representation
        {"gzip", "\"other\"", modified, 200}, // a tag that does not match wins over the date
        {"gzip", "", modified, 304},
        {"gzip", "", "Mon, 01 Jan 2001 00:00:00 GMT", 200},
        {"gzip", "", "not a date", 200},
    };
    for (const auto& c : cases) {
        const auto r = files.Serve(StaticRequest{"GET", "/app.js", c.acceptEncoding, c.ifNoneMatch, c.ifModifiedSince});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.ifNoneMatch << " | " << c.ifModifiedSince;
        // A 304 has no body, so there is no file to send, but it repeats the tag of the copy it
        // confirms.
        if (c.status == 304) {
            EXPECT_TRUE(r->file.empty());
            EXPECT_EQ(Header(*r, "ETag"), tag);
        }
    }
    // The text grows from 10 to 19 bytes, so the file differs in size even if both writes fall
    // within the same tick of the file system's clock.
    Write(site / "app.js.gz", "gzipped js, rebuilt");
    EXPECT_EQ(files.Serve(StaticRequest{"GET", "/app.js", "gzip", tag, ""})->status, 200) << "a changed file";
}

} // namespace
