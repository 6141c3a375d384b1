// The UI pass draws what lives, in canvas order and then tree order, as the tree and the pieces on it change.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/testing/same_triangles.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui::test {
namespace {

// Each image under test carries its identity in its colour, so that a draw list can be read back
// as a short string of letters and compared in one check.
struct UiDrawOrder : UiFixture {
    // Each image is told apart by its red channel: the names of the drawn ones, in draw order.
    std::string Drawn() {
        // The list is built straight from the world, with no frame step or layout pass first, so a
        // change of order must already show in the very next list.
        DrawList list;
        RenderService::Of(world).BuildDrawList(list);
        std::string names;
        for (const auto& c : list.Commands()) {
            // Named stores a letter as a small fraction of 255, and adding 0.5 before the cast
            // rounds back to the nearest whole number: 'd' is 3/255, which gives about 3.5 here
            // and is cut to 3. Only the first vertex of a command is read, so this relies on each
            // image having a command of its own.
            const int red = static_cast<int>(list.Vertices()[c.firstVertex].color.r * 255.f + 0.5f);
            if (!names.empty())
                names += ' ';
            names += static_cast<char>('a' + red);
        }
        return names;
    }
    static Color Named(char name) { return Color{static_cast<float>(name - 'a') / 255.f, 0.f, 0.f, 1.f}; }
};

} // namespace

TEST_F(UiDrawOrder, CanvasesThenTheTreeDecideAndOnlyLivePiecesDraw) {
    CreateImage(*canvas, "A", Named('a'));
    SceneObject& overlay = CreateCanvas(world, "Overlay");
    CreateImage(overlay, "B", Named('b'));
    EXPECT_EQ(Drawn(), "a b") << "equal canvas orders: tree order";
    // Both canvases have the same order, so the sibling index alone breaks the tie: index 0 puts
    // Overlay ahead of Canvas.
    overlay.SetSiblingIndex(0);
    EXPECT_EQ(Drawn(), "b a");
    // Overlay is still first in the tree, so b can only move back to the end if the sorting order
    // outranks the sibling index.
    overlay.GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(Drawn(), "a b") << "a higher order draws later";

    Image& c = CreateImage(*canvas, "C", Named('c'));
    Image& d = c.GetSceneObject().AddComponent<Image>();
    d.color = Named('d');
    EXPECT_EQ(Drawn(), "a c d b") << "two graphics on one object draw in component order";
    c.SetEnabled(false);
    EXPECT_EQ(Drawn(), "a d b");
    // Switched on again, c must return to its old place in front of d and not join at the end.
    c.SetEnabled(true);
    EXPECT_EQ(Drawn(), "a c d b");
    Destroy(d);
    EXPECT_EQ(Drawn(), "a c b") << "a destroyed graphic is not drawn, even before the sweep";
    Destroy(overlay);
    world.StepFrame();
    EXPECT_EQ(Drawn(), "a c");
    c.GetSceneObject().SetActive(false);
    EXPECT_EQ(Drawn(), "a");
}

} // namespace engine::ui::test

namespace engine::ui::test {

TEST_F(UiDrawOrder, KeptImageTrianglesFollowEveryChangeOfTheImage) {
    // After each change the kept image must draw what an image that never drew draws with the same fields.
    Image& kept = CreateImage(*canvas, "Kept", Color::Hex(0x44aa66), {200, 120}, ImageShape::RoundedRect);
    // Returns a copy of the vertices, because the list they live in ends with the call.
    auto drawn = [&] {
        DrawList list;
        RenderService::Of(world).BuildDrawList(list);
        return std::vector<Vertex>(list.Vertices().begin(), list.Vertices().end());
    };
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
    };
    // The changes add up: each case starts from the image as the earlier ones left it, so the
    // order of the table matters. "more of it" and "its origin" change the radial fill that the
    // case before them switched on.
    const Case cases[] = {
        {"colour", [](Image& i) { i.color = Color::Hex(0x3366cc); }},
        {"group alpha", [](Image& i) { i.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f; }},
        {"corner radius", [](Image& i) { i.cornerRadius = 40.f; }},
        {"shape", [](Image& i) { i.shape = ImageShape::Ellipse; }},
        {"size",
         [](Image& i) {
             RT(i).sizeDelta = {260, 90};
         }},
        {"a move",
         [](Image& i) {
             RT(i).anchoredPosition = {-100, 40};
         }},
        {"a radial fill",
         [](Image& i) {
             i.type = ImageType::Filled;
             i.fillMethod = FillMethod::Radial360;
             i.fillAmount = 0.4f;
         }},
        {"more of it", [](Image& i) { i.fillAmount = 0.7f; }},
        {"its origin", [](Image& i) { i.fillOrigin = 2; }},
        {"a sprite",
         [](Image& i) {
             SpriteShape dot;
             dot.kind = ShapeKind::Ellipse;
             dot.color = Color::Hex(0xffcc00);
             i.sprite = MakeSprite("dot", {dot});
             // The earlier cases left a radial fill on the image, and Simple takes it out of play
             // for the sprite.
             i.type = ImageType::Simple;
         }},
        {"greyed", [](Image& i) { i.grey = true; }},
    };
    // Draws once before the first change, so that there is already something kept for it to
    // outdate. Without this the colour case would only test a first draw.
    drawn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(kept);
        const std::vector<Vertex> got = drawn();
        const std::vector<Vertex> again = drawn(); // from what it kept
        // The draw list holds what the whole world draws, so the kept image has to be out of it
        // while the fresh one is measured.
        kept.GetSceneObject().SetActive(false);
        Image& fresh = CreateImage(*canvas, "Fresh", kept.color, {100, 100}, kept.shape);
        SceneObject& copy = fresh.GetSceneObject();
        fresh.color = kept.color;
        fresh.cornerRadius = kept.cornerRadius;
        fresh.shape = kept.shape;
        fresh.type = kept.type;
        fresh.fillMethod = kept.fillMethod;
        fresh.fillAmount = kept.fillAmount;
        fresh.fillOrigin = kept.fillOrigin;
        fresh.sprite = kept.sprite;
        fresh.grey = kept.grey;
        // Replaces the {100, 100} given at creation with the kept image's layout, so that the size
        // and move cases compare equal rectangles.
        RT(fresh).CopyLayoutFrom(RT(kept));
        // The group added by the "group alpha" case stays on the kept object for all later cases,
        // so the copy needs one with the same alpha from then on.
        if (auto* group = kept.GetComponent<CanvasGroup>())
            copy.AddComponent<CanvasGroup>().alpha = group->alpha;
        const std::vector<Vertex> want = drawn();
        // The copy goes before the kept image comes back. No frame step is needed between cases,
        // since a destroyed graphic is no longer drawn even before the sweep.
        Destroy(copy);
        kept.GetSceneObject().SetActive(true);
        engine::test::ExpectSameTriangles(got, want);
        // The first draw after a change would show stale triangles, the second would show wrong
        // ones being stored.
        engine::test::ExpectSameTriangles(again, want);
    }
}

} // namespace engine::ui::test
