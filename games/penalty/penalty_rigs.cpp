/*
 * Builds three skeletons, the ball, the keeper and his emotion figure, from bones, pictures and
 * keyed timelines. Each Build function adds the bones first and then defines animations that refer
 * to them by name. The keeper and the emotion share Figure, so one can replace the other without a
 * change of body. Ball flights and catches both take kArrival as the moment of contact, which
 * keeps glove and ball together. The looping idles end on the pose they start with, so the loop
 * does not jump.
 */
#include "games/penalty/penalty_rigs.h"

#include <string>
#include <vector>

#include "engine/render/shape_renderer.h"
#include "games/penalty/ball.h"
#include "games/penalty/penalty_art.h"

namespace Penalty::Rigs {
namespace {

using engine::BonePose;
using engine::BoneTimeline;
using engine::PoseKey;
using engine::SkeletonRig;

// The figure uses orders 20 to 25, and the ball with its shadow 40 and 41, which sorts them above
// the keeper.
constexpr int kBodyOrder = 20;
constexpr int kBallOrder = 40;
constexpr float kHipsY = 0.9f;

// Takes the place before the turn; R takes the turn before the place.
PoseKey K(float t, glm::vec2 p, float rot = 0.f, glm::vec2 scale = {1.f, 1.f}) {
    return {t, BonePose{p, rot, scale}};
}
PoseKey R(float t, float rot, glm::vec2 p) {
    return {t, BonePose{p, rot, {1.f, 1.f}}};
}

// Joints of the figure in their parents' units.
constexpr glm::vec2 kTorso{0.f, 0.f};
// Measured from the torso, which sits at the hips, so a standing head is at about 1.88.
constexpr glm::vec2 kHead{0.f, 0.98f};
constexpr glm::vec2 kShoulderL{-0.36f, 0.7f};
constexpr glm::vec2 kShoulderR{0.36f, 0.7f};
constexpr glm::vec2 kHipL{-0.14f, -0.05f};
constexpr glm::vec2 kHipR{0.14f, -0.05f};

BoneTimeline Line(const char* bone, std::vector<PoseKey> keys) {
    return {bone, std::move(keys)};
}
// A limb's turn over time at its fixed joint.
BoneTimeline Turn(const char* bone, glm::vec2 joint, std::vector<std::pair<float, float>> turns) {
    // A key holds a whole pose, not just a turn, so the joint is repeated in each one; another
    // place would pull the limb off the body.
    std::vector<PoseKey> keys;
    for (auto [t, rot] : turns)
        keys.push_back(R(t, rot, joint));
    return {bone, std::move(keys)};
}
// Grows or shrinks a bone evenly at a fixed place; a scale of 0 makes its picture vanish.
BoneTimeline Scale(const char* bone, glm::vec2 at, std::vector<std::pair<float, float>> scales) {
    std::vector<PoseKey> keys;
    for (auto [t, s] : scales)
        keys.push_back(K(t, at, 0.f, {s, s}));
    return {bone, std::move(keys)};
}

// Each bone is added after the parent it names. Pictures are centred, so a skin's offset moves it
// along its bone: the leg, 0.9 high and shifted by -0.43, reaches from just above the hip joint to
// just below the ankle. The bone names are what the timelines below refer to.
void Figure(SkeletonRig& rig) {
    rig.AddBone("hips", {.position = {0.f, kHipsY}});
    rig.AddBone("legL", {.position = kHipL, .rotation = -4.f}, "hips");
    rig.AddSkin("legL", Art::UpperLimb(true).sprite, Art::UpperLimb(true).size, kBodyOrder, {0.f, -0.43f});
    rig.AddBone("footL", {.position = {0.f, -0.86f}}, "legL");
    rig.AddSkin("footL", Art::Boot().sprite, Art::Boot().size, kBodyOrder, {-0.05f, 0.f});
    rig.AddBone("legR", {.position = kHipR, .rotation = 4.f}, "hips");
    rig.AddSkin("legR", Art::UpperLimb(true).sprite, Art::UpperLimb(true).size, kBodyOrder, {0.f, -0.43f});
    rig.AddBone("footR", {.position = {0.f, -0.86f}}, "legR");
    rig.AddSkin("footR", Art::Boot().sprite, Art::Boot().size, kBodyOrder, {0.05f, 0.f});
    rig.AddBone("torso", {.position = kTorso}, "hips");
    rig.AddSkin("torso", Art::Torso().sprite, Art::Torso().size, kBodyOrder + 1, {0.f, 0.38f});
    rig.AddBone("head", {.position = kHead}, "torso");
    rig.AddSkin("head", Art::Head().sprite, Art::Head().size, kBodyOrder + 3);
    for (const char* side : {"L", "R"}) {
        const bool left = side[0] == 'L';
        const std::string arm = std::string("arm") + side;
        // A positive turn is counter-clockwise and the arm hangs down, so 20 swings the right arm
        // outwards and -20 the left.
        rig.AddBone(arm, {.position = left ? kShoulderL : kShoulderR, .rotation = left ? -20.f : 20.f}, "torso");
        rig.AddSkin(arm, Art::UpperLimb(false).sprite, Art::UpperLimb(false).size, kBodyOrder + 2, {0.f, -0.26f});
        const std::string hand = std::string("hand") + side;
        rig.AddBone(hand, {.position = {0.f, -0.58f}}, arm);
        rig.AddSkin(hand, Art::Glove().sprite, Art::Glove().size, kBodyOrder + 3);
    }
}

// Idles -------------------------------------------------------------------------------------------------------

void Idles(SkeletonRig& rig) {
    // anim1: a slow sway from foot to foot, arms loose.
    rig.DefineAnimation(
        "anim1", 1.6f,
        {Line("hips", {K(0.f, {0.f, kHipsY}), K(0.4f, {-0.14f, kHipsY - 0.03f}, 3.f), K(0.8f, {0.f, kHipsY}),
                       K(1.2f, {0.14f, kHipsY - 0.03f}, -3.f), K(1.6f, {0.f, kHipsY})}),
         Turn("armL", kShoulderL, {{0.f, -20.f}, {0.4f, -38.f}, {0.8f, -20.f}, {1.6f, -20.f}}),
         Turn("armR", kShoulderR, {{0.f, 20.f}, {0.8f, 20.f}, {1.2f, 38.f}, {1.6f, 20.f}})});
    // anim3: crouched and ready, bouncing on the toes with the gloves up.
    rig.DefineAnimation(
        "anim3", 0.7f,
        {Line("hips", {K(0.f, {0.f, kHipsY - 0.08f}), K(0.35f, {0.f, kHipsY - 0.16f}), K(0.7f, {0.f, kHipsY - 0.08f})}),
         Turn("legL", kHipL, {{0.f, -12.f}, {0.35f, -18.f}, {0.7f, -12.f}}),
         Turn("legR", kHipR, {{0.f, 12.f}, {0.35f, 18.f}, {0.7f, 12.f}}),
         Turn("armL", kShoulderL, {{0.f, -58.f}, {0.35f, -70.f}, {0.7f, -58.f}}),
         Turn("armR", kShoulderR, {{0.f, 58.f}, {0.35f, 70.f}, {0.7f, 58.f}})});
}

// Dives and catches -------------------------------------------------------------------------------------------

struct Dive {
    // Must match what GoalKeeper asks for: "anim<n>_joy" to catch, "anim<n>" to miss.
    const char* name;
    glm::vec2 reach; // hips at the arrival
    float lean;      // the body's turn at the arrival (negative: to the right)
    glm::vec2 land;  // hips when down on the grass
    // The body's turn once it is down; near -90 the keeper lies flat.
    float landLean;
    float arms; // the arms' turn in the body (180: straight over the head)
};

// All dives share one course: crouch, full reach at kArrival, landing, then lying still, because
// the last two hips keys are equal. Only the reach, the landing and the arms differ.
void DefineDive(SkeletonRig& rig, const Dive& d) {
    // The key times must rise, so kArrival has to stay between 0.12 and 0.95 here.
    const float t0 = 0.12f, t1 = kArrival, t2 = 0.95f, end = 1.3f;
    rig.DefineAnimation(
        d.name, end,
        {Line("hips", {K(0.f, {0.f, kHipsY}), K(t0, {0.15f, kHipsY - 0.18f}, -8.f), K(t1, d.reach, d.lean),
                       K(t2, d.land, d.landLean), K(end, d.land, d.landLean)}),
         Turn("armL", kShoulderL,
              {{0.f, -20.f}, {t0, -60.f}, {t1, d.arms - 8.f}, {t2, d.arms - 20.f}, {end, d.arms - 20.f}}),
         Turn("armR", kShoulderR,
              {{0.f, 20.f}, {t0, 60.f}, {t1, d.arms + 8.f}, {t2, d.arms - 10.f}, {end, d.arms - 10.f}}),
         Turn("legL", kHipL, {{0.f, -4.f}, {t0, -20.f}, {t1, 10.f}, {end, 14.f}}),
         Turn("legR", kHipR, {{0.f, 4.f}, {t0, 20.f}, {t1, -18.f}, {end, -6.f}})});
}

void Dives(SkeletonRig& rig) {
    // The wrong way: full stretch, then down on the grass empty-handed.
    DefineDive(rig, {"anim4", {1.7f, 0.4f}, -86.f, {1.9f, 0.3f}, -90.f, 180.f});
    // All dives go towards +x; the other side comes from turning the whole keeper with Flip.
    DefineDive(rig, {"anim7", {1.5f, 1.55f}, -52.f, {2.0f, 0.32f}, -88.f, 185.f});
    DefineDive(rig, {"anim8", {1.45f, 1.0f}, -68.f, {1.95f, 0.3f}, -90.f, 182.f});
    // Catches: the gloves meet the ball where its flight ends, then the keeper holds it to his chest.
    DefineDive(rig, {"anim4_joy", {1.16f, 0.3f}, -80.f, {1.2f, 0.28f}, -84.f, 176.f});
    // The reach is fitted to KickTarget. For number 7 the gloves are about 1.28 above the hips;
    // leaning 50 degrees to the right adds about (1.0, 0.8) to (1.53, 1.29), which gives roughly
    // the target (2.5, 2.1). If a target moves, its catch must move too.
    DefineDive(rig, {"anim7_joy", {1.53f, 1.29f}, -50.f, {1.5f, 0.32f}, -86.f, 176.f});
    DefineDive(rig, {"anim8_joy", {0.66f, 0.77f}, -65.f, {0.9f, 0.3f}, -86.f, 176.f});
    // Centre catches: a leap with both gloves over the head, and a crouch with the gloves down at the ball.
    rig.DefineAnimation(
        "anim5_joy", 1.3f,
        {Line("hips", {K(0.f, {0.f, kHipsY}), K(0.15f, {0.f, kHipsY - 0.2f}), K(kArrival, {0.1f, kHipsY + 0.12f}),
                       K(0.9f, {0.05f, kHipsY}), K(1.3f, {0.05f, kHipsY})}),
         Turn("armL", kShoulderL, {{0.f, -20.f}, {0.15f, -50.f}, {kArrival, -176.f}, {0.9f, -150.f}, {1.3f, -150.f}}),
         Turn("armR", kShoulderR, {{0.f, 20.f}, {0.15f, 50.f}, {kArrival, 176.f}, {0.9f, 150.f}, {1.3f, 150.f}}),
         Turn("legL", kHipL, {{0.f, -4.f}, {kArrival, -22.f}, {0.9f, -4.f}}),
         Turn("legR", kHipR, {{0.f, 4.f}, {kArrival, 26.f}, {0.9f, 4.f}})});
    // The torso is squashed to 0.92 while the hips sink, which deepens the crouch.
    rig.DefineAnimation(
        "anim6_joy", 1.3f,
        {Line("hips", {K(0.f, {0.f, kHipsY}), K(kArrival, {-0.05f, kHipsY - 0.32f}), K(1.3f, {-0.05f, kHipsY - 0.3f})}),
         Line("torso", {K(0.f, kTorso), K(kArrival, kTorso, 0.f, {1.f, 0.92f})}),
         Turn("armL", kShoulderL, {{0.f, -20.f}, {kArrival, 18.f}, {1.3f, 30.f}}),
         Turn("armR", kShoulderR, {{0.f, 20.f}, {kArrival, -14.f}, {1.3f, -26.f}}),
         Turn("legL", kHipL, {{0.f, -4.f}, {kArrival, -32.f}, {1.3f, -32.f}}),
         Turn("legR", kHipR, {{0.f, 4.f}, {kArrival, 32.f}, {1.3f, 32.f}})});
}

// Emotions ----------------------------------------------------------------------------------------------------

constexpr glm::vec2 kMouth{0.f, -0.1f};
// Measured from the head, so the brows follow its nods and shakes.
constexpr glm::vec2 kBrowL{-0.08f, 0.07f};
constexpr glm::vec2 kBrowR{0.08f, 0.07f};
// Over the standing head, in the rig's own space.
constexpr glm::vec2 kMark{0.f, 2.5f};

// Mouths and marks start at scale 0, out of sight, until a Mood timeline raises one of each; the
// brows are visible from the start. The marks have no parent, so they stay in place while the body
// leaps or sinks.
void Face(SkeletonRig& rig) {
    rig.AddBone("smile", {.position = kMouth, .scale = {0.f, 0.f}}, "head");
    rig.AddSkin("smile", Art::Smile().sprite, Art::Smile().size, kBodyOrder + 4);
    rig.AddBone("frown", {.position = kMouth, .scale = {0.f, 0.f}}, "head");
    rig.AddSkin("frown", Art::Frown().sprite, Art::Frown().size, kBodyOrder + 4);
    rig.AddBone("browL", {.position = kBrowL}, "head");
    rig.AddSkin("browL", Art::Brow().sprite, Art::Brow().size, kBodyOrder + 4);
    rig.AddBone("browR", {.position = kBrowR}, "head");
    rig.AddSkin("browR", Art::Brow().sprite, Art::Brow().size, kBodyOrder + 4);
    rig.AddBone("stars", {.position = kMark, .scale = {0.f, 0.f}});
    rig.AddSkin("stars", Art::JoyStars().sprite, Art::JoyStars().size, kBodyOrder + 5);
    rig.AddBone("puff", {.position = kMark, .scale = {0.f, 0.f}});
    rig.AddSkin("puff", Art::AngerPuff().sprite, Art::AngerPuff().size, kBodyOrder + 5);
    rig.AddBone("drop", {.position = {0.3f, 2.2f}, .scale = {0.f, 0.f}});
    rig.AddSkin("drop", Art::ShameDrop().sprite, Art::ShameDrop().size, kBodyOrder + 5);
}

// The face and the mark of a mood, held over the whole animation.
std::vector<BoneTimeline> Mood(bool happy, const char* mark, float end, float browTurn) {
    // The mark pops up: from 0 past full size to 1.15, then back to 1. Its place is picked by the
    // first letter, so a new mark whose name starts with "d" would land at the drop's place, which
    // must equal the one in Face. A positive browTurn lowers the inner ends of the brows for a
    // scowl; a negative one raises them.
    return {Scale(happy ? "smile" : "frown", kMouth, {{0.f, 1.f}, {end, 1.f}}),
            Scale(mark, mark[0] == 'd' ? glm::vec2{0.3f, 2.2f} : kMark,
                  {{0.f, 0.f}, {0.25f, 1.15f}, {0.4f, 1.f}, {end, 1.f}}),
            Turn("browL", kBrowL, {{0.f, -browTurn}, {end, -browTurn}}),
            Turn("browR", kBrowR, {{0.f, browTurn}, {end, browTurn}})};
}

// Joins the body's timelines and the mood's into one animation. The two lists name different
// bones: the body moves hips, torso, head and limbs, the mood moves mouth, mark and brows.
void Emotion(SkeletonRig& rig, const char* name, float end, std::vector<BoneTimeline> body,
             std::vector<BoneTimeline> mood) {
    for (auto& m : mood)
        body.push_back(std::move(m));
    rig.DefineAnimation(name, end, std::move(body));
}

// The six names must match the lists in GoalKeeperEmotion, which picks from them at random.
void Emotions(SkeletonRig& rig) {
    // Keys written with e follow the length, the others are fixed. The latest fixed key is at 1.4,
    // so a shorter e must still lie beyond that.
    const float e = 1.6f;
    // Joy: two leaps with the arms thrown up in a V.
    Emotion(rig, "anim_joy_1", e,
            {Line("hips", {K(0.f, {0.f, kHipsY}), K(0.35f, {0.f, kHipsY + 0.5f}), K(0.7f, {0.f, kHipsY}),
                           K(1.05f, {0.f, kHipsY + 0.5f}), K(1.4f, {0.f, kHipsY}), K(e, {0.f, kHipsY})}),
             Turn("armL", kShoulderL, {{0.f, -20.f}, {0.25f, -155.f}, {e - 0.2f, -155.f}, {e, -40.f}}),
             Turn("armR", kShoulderR, {{0.f, 20.f}, {0.25f, 155.f}, {e - 0.2f, 155.f}, {e, 40.f}}),
             Turn("legL", kHipL, {{0.f, -4.f}, {0.35f, -20.f}, {0.7f, -4.f}, {1.05f, -20.f}, {1.4f, -4.f}}),
             Turn("legR", kHipR, {{0.f, 4.f}, {0.35f, 20.f}, {0.7f, 4.f}, {1.05f, 20.f}, {1.4f, 4.f}})},
            Mood(true, "stars", e, -10.f));
    // Joy: a fist pumped three times, the other hand on the hip, a little swagger.
    Emotion(rig, "anim_joy_2", e,
            {Line("hips", {K(0.f, {0.f, kHipsY}), K(0.5f, {0.1f, kHipsY}, -5.f), K(1.f, {-0.05f, kHipsY}, 4.f),
                           K(e, {0.f, kHipsY})}),
             Turn("armR", kShoulderR,
                  {{0.f, 20.f}, {0.2f, 170.f}, {0.4f, 115.f}, {0.6f, 170.f}, {0.8f, 115.f}, {1.f, 170.f}, {e, 150.f}}),
             Turn("armL", kShoulderL, {{0.f, -20.f}, {0.2f, 25.f}, {e, 25.f}}),
             Turn("head", kHead, {{0.f, 0.f}, {0.4f, 10.f}, {0.9f, -8.f}, {e, 0.f}})},
            Mood(true, "stars", e, -10.f));
    // Anger: stamping one foot again and again, fists clenched at the sides.
    Emotion(
        rig, "anim_anger_1", e,
        {Turn("legL", kHipL,
              {{0.f, -4.f}, {0.2f, -40.f}, {0.35f, -4.f}, {0.6f, -40.f}, {0.75f, -4.f}, {1.f, -40.f}, {1.15f, -4.f}}),
         Line("hips", {K(0.f, {0.f, kHipsY}), K(0.2f, {0.f, kHipsY + 0.08f}), K(0.35f, {0.f, kHipsY - 0.05f}),
                       K(0.6f, {0.f, kHipsY + 0.08f}), K(0.75f, {0.f, kHipsY - 0.05f}), K(e, {0.f, kHipsY})}),
         Turn("armL", kShoulderL,
              {{0.f, -30.f}, {0.1f, -42.f}, {0.2f, -28.f}, {0.3f, -42.f}, {0.4f, -28.f}, {e, -36.f}}),
         Turn("armR", kShoulderR, {{0.f, 30.f}, {0.1f, 42.f}, {0.2f, 28.f}, {0.3f, 42.f}, {0.4f, 28.f}, {e, 36.f}})},
        Mood(false, "puff", e, 28.f));
    // Anger: both arms flung up over the head in fury, head shaking.
    Emotion(
        rig, "anim_anger_2", e,
        {Turn("armL", kShoulderL,
              {{0.f, -20.f},
               {0.2f, -150.f},
               {0.45f, -110.f},
               {0.7f, -150.f},
               {0.95f, -110.f},
               {1.2f, -150.f},
               {e, -30.f}}),
         Turn("armR", kShoulderR,
              {{0.f, 20.f}, {0.2f, 150.f}, {0.45f, 110.f}, {0.7f, 150.f}, {0.95f, 110.f}, {1.2f, 150.f}, {e, 30.f}}),
         Turn("head", kHead, {{0.f, 0.f}, {0.15f, 14.f}, {0.3f, -14.f}, {0.45f, 14.f}, {0.6f, -14.f}, {0.75f, 0.f}})},
        Mood(false, "puff", e, 28.f));
    // Shame: hands on the head, which sinks.
    Emotion(rig, "anim_shame_1", e,
            {Turn("armL", kShoulderL, {{0.f, -20.f}, {0.3f, -158.f}, {e, -158.f}}),
             Turn("armR", kShoulderR, {{0.f, 20.f}, {0.3f, 158.f}, {e, 158.f}}),
             Line("head", {K(0.f, kHead), K(0.4f, kHead - glm::vec2(0.f, 0.06f), -12.f),
                           K(e, kHead - glm::vec2(0.f, 0.06f), -12.f)}),
             Line("torso", {K(0.f, kTorso), K(0.4f, kTorso, 6.f), K(e, kTorso, 6.f)})},
            Mood(false, "drop", e, -22.f));
    // Shame: down on the knees, head hung, arms limp.
    Emotion(rig, "anim_shame_2", e,
            {Line("hips", {K(0.f, {0.f, kHipsY}), K(0.45f, {0.f, kHipsY - 0.42f}), K(e, {0.f, kHipsY - 0.42f})}),
             Line("legL", {K(0.f, kHipL, -4.f), K(0.45f, kHipL, -8.f, {1.f, 0.52f}), K(e, kHipL, -8.f, {1.f, 0.52f})}),
             Line("legR", {K(0.f, kHipR, 4.f), K(0.45f, kHipR, 8.f, {1.f, 0.52f}), K(e, kHipR, 8.f, {1.f, 0.52f})}),
             Line("torso", {K(0.f, kTorso), K(0.45f, kTorso, 12.f), K(e, kTorso, 12.f)}),
             Line("head", {K(0.f, kHead), K(0.6f, kHead - glm::vec2(0.04f, 0.1f), 24.f),
                           K(e, kHead - glm::vec2(0.04f, 0.1f), 24.f)}),
             Turn("armL", kShoulderL, {{0.f, -20.f}, {0.45f, -4.f}, {e, -4.f}}),
             Turn("armR", kShoulderR, {{0.f, 20.f}, {0.45f, 6.f}, {e, 6.f}})},
            Mood(false, "drop", e, -22.f));
}

// Ball --------------------------------------------------------------------------------------------------------

glm::vec2 Local(glm::vec2 world) {
    // The ball's rig has its origin at kSpot, so world points are shifted by it before they become
    // keys.
    return world - kSpot;
}

// Defines one flight for a kick number and an outcome. Up to kArrival both outcomes use the same
// keys, so the kick looks alike until it is caught or goes in; after that the ball heads for
// "after" and comes to rest at "settle".
void DefineFlight(SkeletonRig& rig, int index, bool isGoal) {
    const glm::vec2 hit = Local(KickTarget(index));
    const float ground = Local({0.f, 0.08f}).y; // the grass along the goal line
    glm::vec2 after, settle;
    float afterScale = 0.5f, end = 1.2f;
    if (isGoal) {
        // The sideways drift grows with the distance from the middle: a hit.x of 2.5 adds 0.2,
        // while a central shot goes almost straight on.
        after = hit + glm::vec2(hit.x * 0.08f, 0.12f); // deep into the net
        // Drops straight down inside the net and stops a little above the grass line.
        settle = {after.x, ground + 0.15f};
    } else if (index == 5) {
        after = hit + glm::vec2(0.5f, 1.3f); // tipped over the bar
        settle = hit + glm::vec2(0.8f, 2.0f);
        afterScale = 0.4f;
        end = 1.0f;
    } else if (index == 6) {
        after = hit + glm::vec2(0.3f, -0.5f); // spilled in front of the keeper
        settle = hit + glm::vec2(0.6f, -1.2f);
        afterScale = 0.65f;
    } else {
        after = {hit.x + 1.1f, hit.y + 0.2f}; // pushed round the post
        settle = {hit.x + 1.9f, ground - 0.3f};
        afterScale = 0.52f;
    }
    // The key times must rise, so kArrival has to stay below 0.75, and end above 0.9 because the
    // settle key comes at end - 0.15.
    const float t1 = kArrival, t2 = 0.75f;
    // The turns keep falling, -540, -700, -760, so the ball spins one way and slows down.
    // Shrinking to 0.56 makes it look further off. The shadow takes the ball's x but keeps to the
    // ground, so the gap between them shows the height.
    rig.DefineAnimation(
        Ball::AnimationName(index, isGoal), end,
        {Line("ball",
              {K(0.f, {0.f, 0.f}), K(t1, hit, -540.f, {0.56f, 0.56f}), K(t2, after, -700.f, {afterScale, afterScale}),
               K(end - 0.15f, settle, -760.f, {afterScale, afterScale}),
               K(end, settle, -760.f, {afterScale, afterScale})}),
         Line("shadow", {K(0.f, {0.f, -0.24f}), K(t1, {hit.x, ground}, 0.f, {0.5f, 0.5f}),
                         K(t2, {after.x, isGoal ? ground + 0.12f : ground}, 0.f, {0.4f, 0.4f}),
                         K(end, {settle.x, isGoal ? ground + 0.12f : ground - 0.3f}, 0.f, {0.45f, 0.45f})})});
}

} // namespace

// Where a kick's flight meets the goal, in world units and unmirrored. Numbers 4, 7 and 8 go to
// the +x side, 5 and 6 near the middle, one high and one low.
glm::vec2 KickTarget(int index) {
    switch (index) {
    case 4:
        return {2.4f, 0.45f};
    case 5:
        return {0.15f, 2.05f};
    case 6:
        return {-0.1f, 0.55f};
    case 7:
        return {2.5f, 2.1f};
    default:
        // Serves number 8 and also any number not listed.
        return {1.8f, 1.3f};
    }
}

void BuildBall(SkeletonRig& rig) {
    // The same place as the shadow's first key in each flight, so it does not jump at the kick.
    rig.AddBone("shadow", {.position = {0.f, -0.24f}});
    rig.AddSkin("shadow", Art::BallShadow().sprite, Art::BallShadow().size, kBallOrder);
    rig.AddBone("ball", {});
    // Drawn at 0.56, a little larger than the picture's own 0.5.
    rig.AddSkin("ball", Art::Ball().sprite, {0.56f, 0.56f}, kBallOrder + 1);
    // Five numbers with two outcomes each make ten flights. A new kick number needs this range,
    // KickTarget and the keeper's animations extended together.
    for (int index = 4; index <= 8; ++index) {
        DefineFlight(rig, index, false);
        DefineFlight(rig, index, true);
    }
}

void BuildKeeper(SkeletonRig& rig) {
    Figure(rig);
    Idles(rig);
    Dives(rig);
}

void BuildEmotion(SkeletonRig& rig) {
    Figure(rig);
    // Must follow Figure, since the mouth and brows hang on its head bone.
    Face(rig);
    Emotions(rig);
}

} // namespace Penalty::Rigs
