// LeaderbordItem: one leaderboard row: place, name, wins and points, drawn in the leader's look, the signed-in
// player's own look, or the look of any other row.
#pragma once
#include <memory>

#include "records/leaderboard_entity.h"
#include "ui_kit/base_list_item.h"

namespace engine::ui {
class Text;
}

namespace Base::UI {

class LeaderbordItem : public ::UI::BaseListItem {
public:
    engine::ui::Text* PositionText = nullptr;
    engine::ui::Text* NameText = nullptr;
    engine::ui::Text* WinsText = nullptr;
    engine::ui::Text* PointsText = nullptr;
    engine::SceneObject* LeaderObject = nullptr;
    engine::SceneObject* PlayerObject = nullptr;
    engine::SceneObject* NormalObject = nullptr;
    engine::SceneObject* ItemObject = nullptr;
    engine::SceneObject* DeviderObject = nullptr;

    /// Takes a LeaderboardEntity. The three looks are decided independently of each other.
    void Init(std::shared_ptr<Network::BaseEntity> entity) override;
    const std::shared_ptr<Network::LeaderboardEntity>& Data() const { return _data; }

    static engine::TemplatePtr MakeTemplate();

private:
    std::shared_ptr<Network::LeaderboardEntity> _data;
};

} // namespace Base::UI
