/*
 * Turns path text into a list of elements and finds the scene objects whose own chain of names
 * ends with it. The finders walk the loaded scenes depth-first from each root and skip a dead
 * subtree, or an inactive one when only active objects count. Each object reached is tested
 * backwards: the last element against the object itself, then the earlier ones against its
 * ancestors. FindActive and FindAny stop at the first hit, while FindAllActive gathers them all.
 */
#include "app/object_path.h"

#include <charconv>

#include "engine/core/guard.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

bool Live(const engine::SceneObject& o, bool activeOnly) {
    return !o.IsDestroyed() && (!activeOnly || o.ActiveSelf());
}

// Position of `o` among its live (or active) siblings that share its name.
int IndexAmongNamesakes(const engine::SceneObject& o, bool activeOnly) {
    int index = 0;
    auto count = [&](const engine::SceneObject& sibling) {
        if (&sibling == &o)
            return true;
        // Skipped siblings take no number, so an index depends on the kind of search. With
        // siblings Row (inactive), Row, Row, the path "Row[1]" is the third for FindActive but the
        // second for FindAny.
        if (sibling.Name() == o.Name() && Live(sibling, activeOnly))
            ++index;
        return false;
    };
    // A root object has no parent, so its siblings are the roots of its scene. An object with
    // neither parent nor scene gets index 0.
    if (const engine::SceneObject* p = o.Parent()) {
        for (int i = 0; i < p->ChildCount(); ++i) {
            if (count(p->GetChild(i)))
                break;
        }
    } else if (const engine::Scene* s = o.GetScene()) {
        for (const auto& r : s->Roots()) {
            if (count(*r))
                break;
        }
    }
    return index;
}

// Whether `o` matches path[i] and its ancestors match the elements before it.
bool MatchesAt(const engine::SceneObject* o, const ObjectPath& path, size_t i, bool activeOnly) {
    const PathElement& e = path[i];
    // The object is null once the climb has passed a root with path elements still unmatched.
    if (!o || o->Name() != e.name)
        return false;
    if (e.index >= 0 && IndexAmongNamesakes(*o, activeOnly) != e.index)
        return false;
    if (i == 0)
        return true;
    const engine::SceneObject* up = o->Parent();
    if (!e.anyDepth)
        return MatchesAt(up, path, i - 1, activeOnly);
    // The nearest ancestor that fits may fail further up, so each one is tried. For "X/A//B" on
    // X/A/A/B, the inner A fits by name but its parent is not X; the outer A then matches.
    for (; up; up = up->Parent()) {
        if (MatchesAt(up, path, i - 1, activeOnly))
            return true;
    }
    return false;
}

bool EndsWith(const engine::SceneObject& leaf, const ObjectPath& path, bool activeOnly) {
    // The path must not be empty, or the subtraction wraps around; ParsePath never returns an
    // empty one.
    return MatchesAt(&leaf, path, path.size() - 1, activeOnly);
}

engine::SceneObject* Search(engine::SceneObject& o, const ObjectPath& path, bool activeOnly) {
    if (!Live(o, activeOnly))
        return nullptr;
    if (EndsWith(o, path, activeOnly))
        return &o;
    for (int i = 0; i < o.ChildCount(); ++i) {
        if (engine::SceneObject* hit = Search(o.GetChild(i), path, activeOnly))
            return hit;
    }
    return nullptr;
}

void SearchAll(engine::SceneObject& o, const ObjectPath& path, std::vector<engine::SceneObject*>& out) {
    if (engine::Expected(!Live(o, true)))
        return;
    // A match does not end the descent, so a match nested inside another is listed as well, after
    // the outer one.
    if (EndsWith(o, path, true))
        out.push_back(&o);
    for (int i = 0; i < o.ChildCount(); ++i)
        SearchAll(o.GetChild(i), path, out);
}

engine::SceneObject* Find(engine::World& world, const ObjectPath& path, bool activeOnly) {
    engine::SceneObject* found = nullptr;
    world.Scenes().ForEachLoadedScene([&](engine::Scene& scene) {
        for (const auto& root : scene.Roots()) {
            // The scene walk goes on after a hit, so this test is what keeps the first match from
            // being replaced by a later one.
            if (!found)
                found = Search(*root, path, activeOnly);
        }
    });
    return found;
}

} // namespace

std::optional<ObjectPath> ParsePath(std::string_view text) {
    ObjectPath path;
    bool anyDepth = false;
    while (!text.empty()) {
        const size_t slash = text.find('/');
        std::string_view part = text.substr(0, slash);
        PathElement e;
        if (!part.empty() && part.back() == ']') {
            const size_t open = part.rfind('[');
            if (open == std::string_view::npos)
                return std::nullopt;
            // For "Row[12]" the bracket opens at 3 and the size is 7, which leaves the two
            // characters from position 4, "12".
            const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
            int n = -1;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // The number must fill the brackets: "1x" stops short of the end and is refused.
            // Negative values are refused because -1 in an element means any index.
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || n < 0) {
                return std::nullopt;
            }
            e.index = n;
            part = part.substr(0, open);
        }
        // Brackets belong to the index syntax only.
        if (part.empty() || part.find_first_of("[]") != std::string_view::npos)
            return std::nullopt;
        e.name = std::string(part);
        e.anyDepth = anyDepth;
        path.push_back(std::move(e));
        if (slash == std::string_view::npos)
            break;
        text.remove_prefix(slash + 1);
        // In "A//B" the text left after the first slash is "/B", so B is marked as any depth. A
        // third slash would leave an empty element, which the next pass refuses.
        anyDepth = !text.empty() && text.front() == '/';
        if (anyDepth)
            text.remove_prefix(1);
        if (text.empty())
            return std::nullopt; // trailing "/"
    }
    if (path.empty())
        return std::nullopt;
    return path;
}

engine::SceneObject* FindActive(engine::World& world, const ObjectPath& path) {
    // Every ancestor of a match is active too: the search does not enter inactive subtrees.
    return Find(world, path, true);
}

void FindAllActive(engine::World& world, const ObjectPath& path, std::vector<engine::SceneObject*>& out) {
    out.clear();
    world.Scenes().ForEachLoadedScene([&](engine::Scene& scene) {
        for (const auto& root : scene.Roots())
            SearchAll(*root, path, out);
    });
}

engine::SceneObject* FindAny(engine::World& world, const ObjectPath& path) {
    return Find(world, path, false);
}

} // namespace app
