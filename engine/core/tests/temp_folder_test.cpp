/*
 * Checks a TempFolder's life on the real file system: creation, removal at scope end, and transfer
 * by move. Paths are copied out before a folder object dies, so the disk can still be examined
 * afterwards.
 */
#include "engine/core/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using engine::test::TempFolder;

TEST(TempFolder, EachIsAFreshFolderOfItsOwnUnderTheSystemTemporaryFolder) {
    // Both share a label, so only the suffix filled in by mkdtemp can keep them apart.
    TempFolder a("ba_same"), b("ba_same");
    EXPECT_NE(a.Path(), b.Path()) << "one label, two folders";
    for (const TempFolder* f : {&a, &b}) {
        EXPECT_TRUE(fs::is_directory(f->Path()));
        EXPECT_TRUE(fs::is_empty(f->Path()));
        EXPECT_EQ(f->Path().parent_path(), fs::temp_directory_path());
        EXPECT_EQ(f->Path().filename().string().rfind("ba_same_", 0), 0u) << f->Path();
    }
    EXPECT_EQ(a / "x.txt", a.Path() / "x.txt");
    EXPECT_FALSE(fs::exists(a / "x.txt")) << "a path inside is only a name";
}

TEST(TempFolder, GoesWithEverythingInItAtTheEndOfItsScope) {
    TempFolder outside("ba_outside");
    std::ofstream(outside / "kept.txt") << "kept";
    fs::path gone;
    {
        TempFolder folder;
        gone = folder.Path();
        fs::create_directories(folder / "a/b");
        std::ofstream(folder / "a/b/file.txt") << "data";
        // The link leads to a folder that outlives the inner scope, so a removal that followed it
        // would delete kept.txt and show up below.
        fs::create_directory_symlink(outside.Path(), folder / "a/link");
    }
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(outside / "kept.txt")) << "a link out is removed, not followed";
}

TEST(TempFolder, AMovedFolderIsRemovedOnceByItsNewOwner) {
    // The optional lets the test end the new owner's life by reset, at a chosen moment after the
    // first owner has gone.
    std::optional<TempFolder> moved;
    fs::path path;
    {
        TempFolder first;
        path = first.Path();
        // Moving empties the source's path, which makes its destructor return early at the closing
        // brace.
        moved.emplace(std::move(first));
    }
    EXPECT_TRUE(fs::is_directory(path)) << "the moved-from folder leaves it alone";
    EXPECT_EQ(moved->Path(), path);
    moved.reset();
    EXPECT_FALSE(fs::exists(path));
}
