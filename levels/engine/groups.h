// Everything a level sends against the player is an ObjectGroup: like
// members that share a look, a window of the level clock, a motion, their
// points and their damage. The templates say what a member is:
// - an obstacle can't be shot and always hurts;
// - a OneHitObject is destroyed by one hit and leaves fading debris;
// - a TwoHitObject is damaged by the first hit and wrecked by the second;
// - an HpObject takes hits while its hp is at least the group's threshold,
//   and where its group has a second stage, below it down to a floor.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "art/sprite_catalogue.h"
#include "levels/engine/level.h"
#include "levels/engine/motion.h"

namespace vantrell {

enum class Template { Obstacle, OneHitObject, TwoHitObject, HpObject };

// How a destroyed member (debris, wreck) is drawn.
enum class WreckLook {
  Faded,   // SpriteDrawAlpha at the member's alpha, set to 255 by the hit
  Opaque,  // SpriteDraw
};

// When the alpha of destroyed members falls by 3.
enum class Fade {
  EveryPass,     // after each member's test, in every shot-test pass
  OncePerFrame,  // once, after all the group's passes (the level calls FadeOnce)
  Never,
};

// Which sound a hit plays.
enum class StrikeSound { LevelKill, Armour, Capsule, None };

// The four steps of a group that its windows gate.
struct GroupWindows {
  Window draw = Always;
  Window move = Always;
  Window shot = Always;
  Window ship = Always;
};
constexpr GroupWindows Gated(Window window) {
  return {window, window, window, window};
}
// Drawing and moving in the window; the tests run whatever the clock.
constexpr GroupWindows DrawAndMoveIn(Window window) {
  return {window, window, Always, Always};
}

// Points of a second hit by slot 1, 2, 3.
using SlotPoints = std::array<int, ShotSlotCount>;
constexpr SlotPoints SamePoints(int points) {
  return {points, points, points};
}

// A place on the screen.
struct Spot {
  std::int32_t x;
  std::int32_t y;
};

// Where a member's start height comes from.
enum class Height {
  Drawn,   // a draw from the y range plus dy i
  OnPath,  // the height its path gives at its start x
  InRows,  // round(rowPitch i + rowOffset), for rows that are not whole pixels apart
};

// Where member i starts: x a draw from `x` plus dx i, y as `height` says,
// and, where the members fly at speeds of their own, a speed drawn from
// `speed`; member by member, in that order. A range of one value draws
// nothing, so a line of members is placed without a draw. Members listed
// in `spots` stand at their own places instead.
struct StartPlace {
  Range x = Exactly(0);
  Range y = Exactly(0);
  int dx = 0;
  int dy = 0;
  std::optional<Range> speed = std::nullopt;
  Height height = Height::Drawn;
  double rowPitch = 0.0;
  double rowOffset = 0.0;
  std::span<const Spot> spots = {};
};
// Members spread at random over an area.
constexpr StartPlace Scattered(Range x, Range y) {
  return {x, y};
}
// Members in a line: x0 + dx i, y0 + dy i.
constexpr StartPlace Lined(std::int32_t x0, int dx, std::int32_t y0, int dy = 0) {
  return {Exactly(x0), Exactly(y0), dx, dy};
}
// Members standing at x0, each at the height its path gives there.
constexpr StartPlace OnPathAt(std::int32_t x0) {
  return {.x = Exactly(x0), .height = Height::OnPath};
}
// Members in a column at x0, member i in row round(pitch i + offset).
constexpr StartPlace InRows(std::int32_t x0, double pitch, double offset) {
  return {.x = Exactly(x0), .height = Height::InRows, .rowPitch = pitch, .rowOffset = offset};
}
// Member i at spots[i - 1].
constexpr StartPlace AtSpots(std::span<const Spot> spots) {
  return {.spots = spots};
}

// What a level gives for one of its groups.
struct GroupSpec {
  Template kind = Template::OneHitObject;
  int sprite = 0;         // body: alive, intact, hp at or above the threshold
  int damagedSprite = 0;  // a TwoHitObject's second state, an HpObject's second stage
  int wreckSprite = ExplosionSprite;
  int count = 0;
  StartPlace start = {};         // where PlaceMembers puts the members
  int points = 0;                // per hit (a TwoHitObject's first hit)
  SlotPoints secondPoints = {};  // a TwoHitObject's second hit, a second-stage hit, by slot
  int damage = 0;                // 0: the level's default contact damage
  std::int32_t startHp = 0;      // HpObject
  std::int32_t threshold = 0;    // HpObject: hittable and harmful at or above
  // An HpObject's second stage: below the threshold and above this floor a
  // member is still hit, but no longer hurts; at the floor it is a wreck.
  std::optional<std::int32_t> secondStageFloor = std::nullopt;
  GroupWindows windows = {};
  XStep step = {};
  Path path = {};
  WreckLook wreckLook = WreckLook::Faded;
  Fade fade = Fade::EveryPass;
  bool bodyAtAlpha = false;   // the body drawn at the member's alpha (fixed or fading in)
  bool wreckHarmful = false;  // a TwoHitObject's wreck still hurts
  int damagedSpeed = 0;       // a damaged TwoHitObject drifts left at this speed, y kept
  int wreckSpeed = 0;         // and its wreck at this one
  StrikeSound hitSound = StrikeSound::LevelKill;      // every hit; a TwoHitObject's first
  StrikeSound lastHitSound = StrikeSound::LevelKill;  // a TwoHitObject's second
};

// A member's state. One hit leaves a OneHitObject Damaged, its debris, for
// good; a TwoHitObject goes on from Damaged to Wrecked with its second.
// Obstacles and HpObjects stay Intact: their hp tells what they are.
enum MemberState : std::int32_t { Intact = 0, Damaged = 1, Wrecked = 2 };

// A group's members, indexed from 1 as the rules number them.
class ObjectGroup {
 public:
  explicit ObjectGroup(const GroupSpec& spec);

  GroupSpec spec;
  GroupWindows windows;  // from the spec; a level may set them at run time
  int count;
  std::vector<std::int32_t> x, y, state, alpha, hp, speed, base;
  // A path per member where the members of one group fly different paths
  // (index 0 unused); empty when they all fly the spec's.
  std::vector<Path> memberPaths;
  // The level variable of a StepKind::Variable group.
  const std::int32_t* speedVariable = nullptr;

  const Path& PathOf(int i) const {
    return memberPaths.empty() ? spec.path : memberPaths[static_cast<std::size_t>(i)];
  }
  int Damage(const Level& level) const {
    return spec.damage != 0 ? spec.damage : level.parameters.defaultDamage;
  }
};

// A level's groups made from its table, in the table's order.
std::vector<ObjectGroup> MakeGroups(std::span<const GroupSpec> specs);

// Puts every member at its start place, drawing what is random.
void PlaceMembers(Level& level, ObjectGroup& group);
// Where the draws of several groups interleave: member 1 of each group in
// turn, then member 2 of each, and so on.
void PlaceInTurn(Level& level, std::initializer_list<ObjectGroup*> groups);
// Every member's base row or centre.
void SetBase(ObjectGroup& group, std::int32_t base);

// Can member i be hit, does it hurt the ship, which sprite is it drawn with.
bool IsLive(const ObjectGroup& group, int i);
bool IsHarmful(const ObjectGroup& group, int i);
int DrawnSprite(const ObjectGroup& group, int i);

// Drawing, while the draw window is open.
void DrawGroup(Level& level, ObjectGroup& group);
// Draws member i whatever the windows say, for a level whose members of one
// group keep windows of their own.
void DrawMember(Level& level, const ObjectGroup& group, int i);
// One moving frame, while the move window is open: x steps, then y follows
// the path. Debris and wrecks move on; a damaged TwoHitObject drifts.
void MoveGroup(Level& level, ObjectGroup& group);
// Moves member i one step whatever the windows say.
void MoveMember(Level& level, ObjectGroup& group, int i);

// A group of two stages (a TwoHitObject, an HpObject with a second stage)
// is tested in passes over its first stage, then over its second.
enum class Pass { Live, Intact, Damaged };

// A level's own step for member i right after its test in a pass.
using AfterMemberTest = std::function<void(ObjectGroup&, int)>;

// One shot-test pass of `slot` over every member in index order. A shot
// below x 800 hits the first live member it overlaps, whether the slot is
// active or not, and is parked, so it hits nothing else in this frame.
void ShotPass(Level& level, ObjectGroup& group, int slot, Pass pass = Pass::Live,
              const AfterMemberTest& after = {});
// Every slot of the level's weapon over the group, slot 1, then 2, then 3
// (a group of two stages: three passes over its first, then three over its
// second), while the shot window is open.
void ShotTestGroup(Level& level, ObjectGroup& group);
// The fade of a group that fades once per frame.
void FadeOnce(ObjectGroup& group);

// Every harmful member the ship overlaps is one hit, while the ship window
// is open.
void ShipTest(Level& level, ObjectGroup& group);
// Several groups tested together: for each index i from `first` to `last`,
// member i of every group (each with its own sprite and liveness, each while
// its ship window is open) counts one hit at most. Every group must have
// member `last`; a group too short stops the program.
void ShipTestTogether(Level& level, std::span<ObjectGroup* const> groups, int first, int last,
                      int damage);
void ShipTestTogether(Level& level, std::initializer_list<ObjectGroup*> groups, int first, int last,
                      int damage);

// Most levels treat their groups alike, one after the other in the order of
// their table: these run one step over all of them, each group's windows
// gating it as they gate the single-group steps above.
void PlaceAll(Level& level, std::span<ObjectGroup> groups);
// Every group in table order but those of `inTurnAfter`, which are then
// placed in turn, member by member, where a level's draws interleave so.
void PlaceAll(Level& level, std::span<ObjectGroup> groups,
              std::initializer_list<ObjectGroup*> inTurnAfter);
void DrawAll(Level& level, std::span<ObjectGroup> groups);
void MoveAll(Level& level, std::span<ObjectGroup> groups);
void ShotTestAll(Level& level, std::span<ObjectGroup> groups);
void ShipTestAll(Level& level, std::span<ObjectGroup> groups);

// A level whose groups are one table, placed, drawn, moved and tested alike
// in the table's order; a level overrides only the steps that are its own.
class GroupTableRules : public LevelRules {
 public:
  explicit GroupTableRules(std::span<const GroupSpec> specs) : groups(MakeGroups(specs)) {}

  void Enter(Level& level) override { PlaceAll(level, groups); }
  void DrawGroups(Level& level) override { DrawAll(level, groups); }
  void Update(Level& level) override { MoveAll(level, groups); }
  void ShotTests(Level& level) override { ShotTestAll(level, groups); }
  void ShipTests(Level& level) override { ShipTestAll(level, groups); }

  std::vector<ObjectGroup> groups;
};

// The level's weapon has this many slots to test: 0, 1 or 3.
int TestedSlotCount(const Level& level);

}  // namespace vantrell
