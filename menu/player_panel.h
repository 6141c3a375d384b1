// PlayerPanel: the top bar of the main screens with the player's level, name, bonus, shards and experience.
#pragma once
#include <string>
#include <vector>

#include "base/base_behaviour.h"
#include "records/user_entity.h"

namespace engine::ui {
class Text;
class Image;
} // namespace engine::ui

namespace UI {

class HelpCloud;

class PlayerPanel : public Base::BaseBehaviour {
public:
    engine::ui::Text* LevelText = nullptr;
    engine::ui::Text* NameText = nullptr;
    engine::ui::Text* BonusText = nullptr;
    engine::ui::Text* FragmentsText = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Image* ExperienceImage = nullptr;
    engine::SceneObject* TitleObject = nullptr;
    std::vector<HelpCloud*> HelpClouds;

    void UpdateUser(const Base::Network::UserEntity& user);
    void UpdateTitle(const std::string& title);
    void SetTitleHidden(bool hide);
    void BtnSettingsClicked();
    void BtnProfileClicked();
    void BtnHelpClicked();
};

} // namespace UI
