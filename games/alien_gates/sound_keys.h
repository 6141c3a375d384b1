// Sound keys of the alien-gate game that vary by gun side or by a random variant number, each spelled out once
// so that playing one builds no string.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"

namespace quasoid {

struct SidedSound {
    std::string left;
    std::string right;
    const std::string& Of(bool isLeft) const { return isLeft ? left : right; }
};

/// The keys "<stem>0" .. "<stem><count - 1>"; Random() draws one as Random::Range(0, count) does.
class NumberedSound {
public:
    NumberedSound(std::string_view stem, int count) {
        for (int i = 0; i < count; ++i)
            _keys.push_back(std::string(stem) + std::to_string(i));
    }
    const std::string& Random() const {
        return _keys[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_keys.size())))];
    }

private:
    std::vector<std::string> _keys;
};

inline const SidedSound kShotSound{"Quasoid_WeaponShotL", "Quasoid_WeaponShotR"};
inline const SidedSound kOverheatSound{"Quasoid_UIOverheatL", "Quasoid_UIOverheatR"};
inline const SidedSound kShotBrokenSound{"Quasoid_UIShotBrokenL", "Quasoid_UIShotBrokenR"};
inline const SidedSound kWarmAddSound{"Quasoid_UIWarmAddL", "Quasoid_UIWarmAddR"};

inline const NumberedSound kPlayerHitSound{"Quasoid_PlayerHit_", 4};
inline const NumberedSound kAlienShotSound{"Quasoid_AlienShot_", 3};
inline const NumberedSound kAlienDestroySound{"Quasoid_AlienDestroy_", 2};
inline const NumberedSound kAlienDamageSound{"Quasoid_AlienDamage_", 3};

inline const std::string kStartAutoRepearSound = "Quasoid_UIStartAutoRepear";
inline const std::string kCloseGateSound = "Quasoid_CloseGate";
inline const std::string kGateHitSound = "Quasoid_GateHit";
inline const std::string kCreateGateSound = "Quasoid_CreateGate";
inline const std::string kSelectCapsulaSound = "Quasoid_UISelectCapsula";
inline const std::string kShowInfoPanelSound = "Quasoid_UIShowInfoPanel";
inline const std::string kHideInfoPanelSound = "Quasoid_UIHideInfoPanel";
inline const std::string kEndRepearSound = "Quasoid_UIEndRepear";

} // namespace quasoid
