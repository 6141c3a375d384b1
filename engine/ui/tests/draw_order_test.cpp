// The UI pass draws what lives, in canvas order and then tree order, as the tree and the pieces on it change.
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::ui::test {
namespace {

struct UiDrawOrder : UiFixture {
    // Each image is told apart by its red channel: the names of the drawn ones, in draw order.
    std::string Drawn() {
        DrawList list;
        RenderService::Of(world).BuildDrawList(list);
        std::string names;
        for (const auto& c : list.Commands()) {
            const int red = static_cast<int>(list.Vertices()[c.firstVertex].color.r * 255.f + 0.5f);
            names += (names.empty() ? "" : " ") + std::string(1, static_cast<char>('a' + red));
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
    overlay.SetSiblingIndex(0);
    EXPECT_EQ(Drawn(), "b a");
    overlay.GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(Drawn(), "a b") << "a higher order draws later";

    Image& c = CreateImage(*canvas, "C", Named('c'));
    Image& d = c.GetSceneObject().AddComponent<Image>();
    d.color = Named('d');
    EXPECT_EQ(Drawn(), "a c d b") << "two graphics on one object draw in component order";
    c.SetEnabled(false);
    EXPECT_EQ(Drawn(), "a d b");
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
