// Game and rate icons drawn from shapes: the data assets name their icons ("icons/fighter", "icons/penalty_rate_2"),
// and this table turns a name into a picture, so every menu row shows the same look for the same name.
#pragma once
#include <string>

#include "engine/render/sprite.h"

namespace engine::ui {
class Graphic;
class Image;
} // namespace engine::ui

namespace UI::Icons {

/// The picture of an icon name: each game has its own colour and emblem, its rate icons carry as many coins as the
/// rate's number. An unknown name gets a neutral placeholder. Built once per name; the sprite's name is the icon
/// name, so a test can tell which icon an image shows.
engine::SpritePtr Sprite(const std::string& iconName);

/// Shows the icon on the image (no-op for a null image). The image's own colour turns white so the picture keeps
/// its colours.
void SetIcon(engine::ui::Image* image, const std::string& iconName);

/// The locked look of a row's graphic: sets its grey flag and, for an image showing a sprite, swaps in a colourless
/// twin of that sprite (the toolkit greys only plain colours, not sprite shapes).
void SetGrey(engine::ui::Graphic* graphic, bool grey);

// Small pictures shared by the rows and result windows.
engine::SpritePtr Star();
engine::SpritePtr Coin();
engine::SpritePtr Shard();
engine::SpritePtr Lock();
engine::SpritePtr Pause();
// The player panel's buttons: the player, help, settings.
engine::SpritePtr Profile();
engine::SpritePtr Help();
engine::SpritePtr Settings();
/// Rays around a centre, for the spinning light behind prizes.
engine::SpritePtr Rays();

} // namespace UI::Icons
