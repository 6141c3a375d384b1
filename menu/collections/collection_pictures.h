// CollectionPictures: the shape drawings behind the collection item picture names and the three level badges.
#pragma once
#include <string>

#include "engine/render/sprite.h"

namespace UI::CollectionPictures {

/// The picture of a name from the collections icon table ("collection_items/<collection>/<item>"); any other name
/// (the table's default among them) gets the neutral default picture. The sprite's name is the name asked for.
engine::SpritePtr Sprite(const std::string& name);

/// The badge of collection level 1, 2 or 3 (bronze, silver, gold); named "collection_badges/<level>".
engine::SpritePtr LevelBadge(int level);

} // namespace UI::CollectionPictures
