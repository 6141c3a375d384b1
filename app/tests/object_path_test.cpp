/*
 * Checks how a written object path is parsed into steps and how those steps pick an object from a
 * scene. The fixture builds one small tree with repeated names, a hidden row and nested namesakes,
 * and its lookups see active objects only, while one test also calls the lookup that includes
 * inactive ones. Steps match the end of an object's full path, so a short path is enough.
 */
#include <gtest/gtest.h>

#include "app/inspect.h"
#include "app/object_path.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/ui_factory.h"

using namespace engine;

namespace {
// A null object becomes a text, so a failed lookup shows up as a readable mismatch and not as a
// crash.
std::string PathOf(SceneObject* o) {
    return o ? o->Path() : "<none>";
}

struct Paths : ::testing::Test {
    test::TestWorld world;
    SceneObject* window = nullptr;
    void SetUp() override {
        SceneObject& canvas = ui::CreateCanvas(world, "Canvas");
        window = &ui::CreateUIObject(canvas, "GamesWindow");
        // Row i shows "game i". With row 0 hidden below, active index n belongs to "game n+1".
        for (int i = 0; i < 4; ++i) {
            SceneObject& row = ui::CreateUIObject(*window, "GamesListItem");
            ui::CreateText(row, "NameText", "game " + std::to_string(i));
        }
        window->GetChild(0).SetActive(false); // the hidden row template
        // A second NameText outside the window, so that the parent's name has to decide between
        // them.
        ui::CreateUIObject(canvas, "Other").CreateChild("NameText");
        // Two objects named Box on the way up from Leaf; only the outer one stands under Outer.
        canvas.CreateChild("Outer").CreateChild("Box").CreateChild("Inner").CreateChild("Box").CreateChild("Leaf");
    }
    // The path must be well formed, as the parsed result is dereferenced without a check.
    SceneObject* Find(const char* path) { return app::FindActive(world, *app::ParsePath(path)); }
};
} // namespace

TEST(ParsePath, AcceptsNamesAndIndicesAndRejectsMalformedPaths) {
    auto p = app::ParsePath("GamesWindow/GamesListItem[12]/NameText");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size(), 3u);
    EXPECT_EQ((*p)[1].name, "GamesListItem");
    EXPECT_EQ((*p)[1].index, 12);
    // A step written without brackets has index -1, which keeps it apart from an explicit [0].
    EXPECT_EQ((*p)[2].index, -1);
    EXPECT_TRUE(app::ParsePath("Main Camera")); // names may hold spaces
    auto below = app::ParsePath("WarningWindow//Card/MessageText");
    ASSERT_TRUE(below);
    // The double slash adds no step of its own; it sets anyDepth on the step that follows it.
    ASSERT_EQ(below->size(), 3u);
    EXPECT_EQ((*below)[1].name, "Card");
    EXPECT_TRUE((*below)[1].anyDepth);
    EXPECT_FALSE((*below)[2].anyDepth);
    // Refused are empty steps at either end, three slashes in a row, an index that is unclosed,
    // empty, negative or not a number, and an index without a name.
    for (const char* bad : {"", "/", "//a", "a//", "a///b", "a/", "a[", "a[]", "a[x]", "a[-1]", "[2]"}) {
        EXPECT_FALSE(app::ParsePath(bad)) << bad;
    }
}

TEST_F(Paths, MatchTheEndOfActiveObjectPathsWithIndicesAmongActiveNamesakes) {
    EXPECT_EQ(PathOf(Find("NameText")), "Canvas/GamesWindow/GamesListItem/NameText"); // first active one
    EXPECT_EQ(app::TextOf(*Find("GamesListItem[0]/NameText")), "game 1"); // the hidden template is not counted
    EXPECT_EQ(app::TextOf(*Find("GamesWindow/GamesListItem[2]/NameText")), "game 3");
    // Three rows are active, so the last valid index is 2.
    EXPECT_EQ(Find("GamesListItem[3]"), nullptr);
    EXPECT_EQ(PathOf(Find("Other/NameText")), "Canvas/Other/NameText");
    EXPECT_EQ(Find("Window/GamesListItem"), nullptr); // whole names only
    EXPECT_EQ(Find("Missing"), nullptr);

    // Inactive objects: not found as active, still found as existing (the difference of "hidden" and "gone").
    window->SetActive(false);
    EXPECT_EQ(Find("GamesListItem"), nullptr);
    // Index 3 was out of range among active rows but exists here, since this lookup counts the
    // hidden template as well.
    EXPECT_NE(app::FindAny(world, *app::ParsePath("GamesListItem[3]")), nullptr);
    Destroy(*window);
    EXPECT_EQ(app::FindAny(world, *app::ParsePath("GamesListItem")), nullptr);
}

TEST_F(Paths, DoubleSlashLetsAnyObjectsStandBetweenItsNeighbours) {
    EXPECT_EQ(app::TextOf(*Find("GamesWindow//NameText")), "game 1");
    EXPECT_EQ(app::TextOf(*Find("Canvas//GamesListItem[2]/NameText")), "game 3");
    EXPECT_EQ(PathOf(Find("Other//NameText")), "Canvas/Other/NameText");           // a child is below too
    // The Box nearest to Leaf stands under Inner, so the search has to go on upwards to the Box
    // whose parent is Outer.
    EXPECT_EQ(PathOf(Find("Outer/Box//Leaf")), "Canvas/Outer/Box/Inner/Box/Leaf"); // not just the nearest Box
    EXPECT_EQ(PathOf(Find("Canvas//Inner//Leaf")), "Canvas/Outer/Box/Inner/Box/Leaf");
    EXPECT_EQ(Find("GamesWindow//Other"), nullptr);
    // The order of the names matters: Inner is below Outer, not above it.
    EXPECT_EQ(Find("Inner//Outer"), nullptr);
    EXPECT_EQ(Find("Other/Box//Leaf"), nullptr);
}
