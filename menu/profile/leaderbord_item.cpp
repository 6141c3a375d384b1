// Filling a leaderboard row and choosing its look against the signed-in user.
#include "menu/profile/leaderbord_item.h"

#include <string>

#include "base/text_format.h"
#include "engine/core/guard.h"
#include "game_system/game_system.h"
#include "ui_kit/ui_bind.h"

namespace Base::UI {

void LeaderbordItem::Init(std::shared_ptr<Network::BaseEntity> entity) {
    _data = std::dynamic_pointer_cast<Network::LeaderboardEntity>(entity);
    // An entity of another type leaves the row's texts and look untouched, but the stored data is
    // already null by then.
    if (engine::Expected(!_data))
        return;
    const Network::LeaderboardEntity& row = *_data;
    ::UI::Bind::SetText(PositionText, FormatText("{0}.", row.position));
    ::UI::Bind::SetText(NameText, row.name);
    ::UI::Bind::SetText(WinsText, std::to_string(row.wins));
    ::UI::Bind::SetText(PointsText, std::to_string(row.points));
    auto* gs = GameSystem::Instance();
    const bool hasUser = gs && gs->User;
    const bool own = hasUser && row.userId == gs->User->userId;
    // Position 0 is the leader, and that look wins over the player's own. The user's row at 0
    // shows the leader look, at 3 the player look; someone else's row at 3 shows the normal one.
    if (LeaderObject)
        LeaderObject->SetActive(row.position == 0);
    if (PlayerObject)
        PlayerObject->SetActive(own && row.position != 0);
    if (NormalObject)
        NormalObject->SetActive(!own && row.position > 0);
    if (ItemObject)
        ItemObject->SetActive(true);
    if (DeviderObject)
        DeviderObject->SetActive(false);
}

} // namespace Base::UI
