/*
 * Builds a copy by running a template's build function on a fresh root, and keeps the table that
 * finds templates by path. Copying a live object rebuilds it from its template, so apart from the
 * top object's local placement, later changes to it are not carried over.
 */
#include "engine/scene/template.h"

#include <map>

#include "engine/scene/world.h"

namespace engine {

SceneObject& Instantiate(const TemplatePtr& source, SceneObject* parent, Placement placement) {
    World& world = parent ? parent->GetWorld() : *World::Current();
    world.BeginBuild();
    SceneObject& copy = world.CreateObject(source->name);
    copy.SetSourceTemplate(source);
    if (source->build)
        source->build(copy);
    // Done before EndBuild, so hooks that run there already see the copy under its parent.
    if (parent)
        copy.GetTransform().SetParent(&parent->GetTransform(), placement == Placement::KeepWorld);
    world.EndBuild();
    return copy;
}

SceneObject* Instantiate(const SceneObject& source, SceneObject* parent) {
    if (!source.SourceTemplate())
        return nullptr;
    SceneObject& copy = Instantiate(source.SourceTemplate(), parent, Placement::KeepLocal);
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    return &copy;
}

namespace {
std::map<std::string, TemplatePtr>& Table() {
    static std::map<std::string, TemplatePtr> table;
    return table;
}
} // namespace

void Templates::Register(const std::string& path, TemplatePtr t) {
    // A path registered again gets the new template; copies already built keep the old one alive.
    Table()[path] = std::move(t);
}

TemplatePtr Templates::Load(const std::string& path) {
    auto it = Table().find(path);
    return it == Table().end() ? nullptr : it->second;
}

} // namespace engine
