/*
 * Runs a level's object groups: placing their members, drawing, moving, shot tests and ship tests,
 * each gated by the group's own window on the level clock. Members are numbered 1 to count, and
 * every per-member vector keeps an unused entry 0. The group's template decides what a hit does.
 * Obstacles can't be hit, one-hit objects go from intact to damaged, and two-hit objects go from
 * intact to damaged to wrecked. Hp objects lose one hp a hit and are staged against their
 * threshold and optional floor. The stage a member is in then decides its sprite, whether it is
 * live, whether it harms the ship and whether it fades.
 */
#include "levels/engine/groups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/sound_slots.h"
#include "levels/engine/energy.h"
#include "levels/engine/hud.h"
#include "levels/engine/player.h"

namespace vantrell {

namespace {

constexpr std::int32_t ShotReach = 800;  // a shot at x 800 or beyond hits nothing
constexpr std::int32_t FullAlpha = 255;
// From FullAlpha, 85 fades bring alpha to exactly 0, where FadeMember stops.
constexpr std::int32_t FadeStep = 3;

// Entry 0 is padding so that member i sits at index i; a count of 0 gives a single unused entry.
std::vector<std::int32_t> Members(int count) {
  return std::vector<std::int32_t>(static_cast<std::size_t>(count) + 1, 0);
}

// An hp equal to the threshold still counts as standing.
bool HpStands(const ObjectGroup& group, int i) {
  return group.hp[i] >= group.spec.threshold;
}

// An hp object has two stages only when it has a second-stage floor.
bool HasTwoStages(const GroupSpec& spec) {
  return spec.kind == Template::TwoHitObject ||
         (spec.kind == Template::HpObject && spec.secondStageFloor.has_value());
}

// The first stage: intact, or hp at or above the threshold.
bool InFirstStage(const ObjectGroup& group, int i) {
  return group.spec.kind == Template::TwoHitObject ? group.state[i] == Intact : HpStands(group, i);
}

// The second stage: damaged, or hp below the threshold and above the floor.
bool InSecondStage(const ObjectGroup& group, int i) {
  const GroupSpec& spec = group.spec;
  // With threshold 3 and floor 0, hp 3 or more is the first stage, hp 2 or 1 the second, and hp 0
  // is wrecked.
  if (spec.kind == Template::TwoHitObject) return group.state[i] == Damaged;
  return spec.secondStageFloor.has_value() && !HpStands(group, i) &&
         group.hp[i] > *spec.secondStageFloor;
}

bool CanBeHitIn(const ObjectGroup& group, int i, Pass pass) {
  switch (pass) {
    case Pass::Live:
      return IsLive(group, i);
    case Pass::Intact:
      return InFirstStage(group, i);
    case Pass::Damaged:
      return InSecondStage(group, i);
  }
  return false;
}

void PlayHitSound(Level& level, StrikeSound sound) {
  switch (sound) {
    case StrikeSound::LevelKill:
      PlayKillSound(level);
      break;
    case StrikeSound::Armour:
      PlayEffect(level.platform, ArmourHitSound);
      break;
    case StrikeSound::Capsule:
      PlayEffect(level.platform, CapsuleHitSound);
      break;
    case StrikeSound::None:
      break;
  }
}

// What one hit does to member i, and the points and sound it is worth. A
// second-stage hit is worth the second points and plays the last hit's
// sound; a hit of the last stage lights a faded wreck's alpha.
void Strike(Level& level, ObjectGroup& group, int i, int slot, Pass pass) {
  const GroupSpec& spec = group.spec;
  // A two-hit member struck in the intact pass is not at its last stage; a one-hit member always
  // is.
  const bool secondStage = pass == Pass::Damaged;
  const bool lastStage = secondStage || !HasTwoStages(spec);
  switch (spec.kind) {
    // An obstacle takes nothing from a hit: the shot is not parked, no points are given and no
    // sound plays, so the shot flies on.
    case Template::Obstacle:
      return;
    case Template::OneHitObject:
      group.state[i] = Damaged;
      // The wreck starts fully opaque and fades from there.
      group.alpha[i] = FullAlpha;
      break;
    case Template::TwoHitObject:
      group.state[i] = secondStage ? Wrecked : Damaged;
      break;
    case Template::HpObject:
      // Each hit costs exactly one hp, whatever the stage.
      --group.hp[i];
      break;
  }
  if (lastStage && spec.wreckLook == WreckLook::Faded) group.alpha[i] = FullAlpha;
  ParkShot(level.weapon.slots[slot]);
  // Second-stage points depend on the slot that struck: slot 1 takes secondPoints[0].
  AddScore(level,
           secondStage ? spec.secondPoints[static_cast<std::size_t>(slot - 1)] : spec.points);
  PlayHitSound(level, secondStage ? spec.lastHitSound : spec.hitSound);
}

// Destroyed members fade in every pass; a group of two stages fades in the
// passes over its second stage only, and never a member still in its first.
bool FadesIn(const ObjectGroup& group, int i, Pass pass) {
  if (group.spec.fade != Fade::EveryPass) return false;
  if (!HasTwoStages(group.spec)) return true;
  return pass == Pass::Damaged && !InFirstStage(group, i);
}

void FadeMember(ObjectGroup& group, int i) {
  if (group.alpha[i] > 0) group.alpha[i] -= FadeStep;
}

std::int32_t StepX(const Level& level, const ObjectGroup& group, int i) {
  const XStep& step = group.spec.step;
  const std::int32_t x = group.x[i];
  switch (step.kind) {
    case StepKind::Still:
      return x;
    case StepKind::Constant:
      return x - step.speed;
    case StepKind::MemberSpeed:
      return x - group.speed[i];
    case StepKind::Variable:
      // A variable step with no speed pointer leaves the member where it is.
      return x - (group.speedVariable != nullptr ? *group.speedVariable : 0);
    case StepKind::Acceleration:
      // The accelerated x also depends on the level clock, not only on the member's current x.
      return AcceleratedX(x, level.clock, step.a, step.b);
  }
  return x;
}

}  // namespace

// Every per-member vector is sized from the spec's count. Only hp objects get a starting hp; all
// other hp values stay 0.
ObjectGroup::ObjectGroup(const GroupSpec& groupSpec)
    : spec(groupSpec),
      windows(groupSpec.windows),
      count(groupSpec.count),
      x(Members(count)),
      y(Members(count)),
      state(Members(count)),
      alpha(Members(count)),
      hp(Members(count)),
      speed(Members(count)),
      base(Members(count)) {
  if (spec.kind == Template::HpObject) {
    for (int i = 1; i <= count; ++i) hp[i] = spec.startHp;
  }
}

std::vector<ObjectGroup> MakeGroups(std::span<const GroupSpec> specs) {
  // One group per spec, in spec order, so a group's index matches its spec's row.
  return {specs.begin(), specs.end()};
}

namespace {

std::int32_t StartHeight(Level& level, const ObjectGroup& group, int i) {
  const StartPlace& start = group.spec.start;
  switch (start.height) {
    case Height::Drawn:
      break;
    case Height::OnPath:
      // This reads x[i], so PlaceMember must set x before asking for the height.
      return PathY(group.PathOf(i), group.x[i], i, group.base[i]);
    case Height::InRows:
      // Rows ignore randomness: with a pitch of 40 and an offset of 10, member 2 sits at y 90.
      return Round(start.rowPitch * i + start.rowOffset);
  }
  // Drawn heights take a random y in range and add dy once per member index.
  return RandomIn(level.platform, start.y) + start.dy * i;
}

void PlaceMember(Level& level, ObjectGroup& group, int i) {
  const StartPlace& start = group.spec.start;
  // Fixed spots need at least count entries; spot i-1 goes to member i.
  if (!start.spots.empty()) {
    const Spot& spot = start.spots[static_cast<std::size_t>(i - 1)];
    group.x[i] = spot.x;
    group.y[i] = spot.y;
  } else {
    group.x[i] = RandomIn(level.platform, start.x) + start.dx * i;
    group.y[i] = StartHeight(level, group, i);
  }
  // Without a speed range, a member keeps whatever speed it had before.
  if (start.speed) group.speed[i] = RandomIn(level.platform, *start.speed);
}

}  // namespace

void PlaceMembers(Level& level, ObjectGroup& group) {
  for (int i = 1; i <= group.count; ++i) PlaceMember(level, group, i);
}

// Members are placed interleaved by index: for groups of 3 and 1 members, the order is A1, B1, A2,
// A3. This changes which random draw each member gets compared with placing each group whole.
void PlaceInTurn(Level& level, std::initializer_list<ObjectGroup*> groups) {
  int most = 0;
  for (const ObjectGroup* group : groups) most = std::max(most, group->count);
  for (int i = 1; i <= most; ++i) {
    for (ObjectGroup* group : groups) {
      if (i <= group->count) PlaceMember(level, *group, i);
    }
  }
}

void SetBase(ObjectGroup& group, std::int32_t base) {
  for (int i = 1; i <= group.count; ++i) group.base[i] = base;
}

bool IsLive(const ObjectGroup& group, int i) {
  switch (group.spec.kind) {
    case Template::Obstacle:
      return false;
    case Template::OneHitObject:
      return group.state[i] == Intact;
    case Template::TwoHitObject:
      return group.state[i] != Wrecked;
    case Template::HpObject:
      return HpStands(group, i) || InSecondStage(group, i);
  }
  return false;
}

// An hp object in its second stage is still live but no longer harms the ship; a two-hit wreck
// harms it only when the spec says so.
bool IsHarmful(const ObjectGroup& group, int i) {
  switch (group.spec.kind) {
    case Template::Obstacle:
      return true;
    case Template::TwoHitObject:
      return group.state[i] != Wrecked || group.spec.wreckHarmful;
    case Template::OneHitObject:
      return IsLive(group, i);
    case Template::HpObject:
      return HpStands(group, i);
  }
  return false;
}

int DrawnSprite(const ObjectGroup& group, int i) {
  const GroupSpec& spec = group.spec;
  switch (spec.kind) {
    case Template::Obstacle:
      return spec.sprite;
    case Template::OneHitObject:
      return group.state[i] == Intact ? spec.sprite : spec.wreckSprite;
    case Template::TwoHitObject:
      if (group.state[i] == Intact) return spec.sprite;
      return group.state[i] == Damaged ? spec.damagedSprite : spec.wreckSprite;
    case Template::HpObject:
      if (HpStands(group, i)) return spec.sprite;
      return InSecondStage(group, i) ? spec.damagedSprite : spec.wreckSprite;
  }
  return spec.sprite;
}

void DrawMember(Level& level, const ObjectGroup& group, int i) {
  Platform& platform = level.platform;
  const GroupSpec& spec = group.spec;
  // Obstacles are never drawn as destroyed, although IsLive is false for them.
  const bool destroyed = spec.kind != Template::Obstacle && !IsLive(group, i);
  const bool atAlpha = destroyed ? spec.wreckLook == WreckLook::Faded : spec.bodyAtAlpha;
  if (atAlpha) {
    DrawAtAlpha(platform, DrawnSprite(group, i), group.x[i], group.y[i], group.alpha[i]);
  } else {
    platform.SpriteDraw(DrawnSprite(group, i), group.x[i], group.y[i]);
  }
}

void DrawGroup(Level& level, ObjectGroup& group) {
  if (!group.windows.draw.Contains(level.clock)) return;
  for (int i = 1; i <= group.count; ++i) DrawMember(level, group, i);
}

void MoveMember(Level& level, ObjectGroup& group, int i) {
  // Damaged and wrecked two-hit members drift at their fixed speeds and leave their step and path.
  if (group.spec.kind == Template::TwoHitObject && group.state[i] != Intact) {
    group.x[i] -= group.state[i] == Damaged ? group.spec.damagedSpeed : group.spec.wreckSpeed;
    return;
  }
  group.x[i] = StepX(level, group, i);
  const Path& path = group.PathOf(i);
  // Without a path, y keeps its placed value.
  if (path.kind != PathKind::None) group.y[i] = PathY(path, group.x[i], i, group.base[i]);
}

void MoveGroup(Level& level, ObjectGroup& group) {
  if (!group.windows.move.Contains(level.clock)) return;
  for (int i = 1; i <= group.count; ++i) MoveMember(level, group, i);
}

// Every member is checked for fading and passed to the callback, whether or not the shot struck
// it.
void ShotPass(Level& level, ObjectGroup& group, int slot, Pass pass, const AfterMemberTest& after) {
  const ShotSlot& shot = level.weapon.slots[slot];
  const int shotSprite = ShotSprite(slot);
  for (int i = 1; i <= group.count; ++i) {
    // Only members that can be hit in this pass are tested, and only while the shot is short of
    // ShotReach.
    if (shot.x < ShotReach && CanBeHitIn(group, i, pass) &&
        level.platform.SpritesOverlap(shotSprite, shot.x, shot.y, DrawnSprite(group, i), group.x[i],
                                      group.y[i])) {
      Strike(level, group, i, slot, pass);
    }
    if (FadesIn(group, i, pass)) FadeMember(group, i);
    // The callback runs once per member for each slot and pass, so a group of two stages sees it
    // twice per slot.
    if (after) after(group, i);
  }
}

// Both triple-shot kinds test every slot.
int TestedSlotCount(const Level& level) {
  switch (level.parameters.weapon) {
    case WeaponKind::None:
      return 0;
    case WeaponKind::SingleShot:
      return 1;
    case WeaponKind::SingleThenTriple:
    case WeaponKind::TripleShot:
      break;
  }
  return ShotSlotCount;
}

void ShotTestGroup(Level& level, ObjectGroup& group) {
  if (!group.windows.shot.Contains(level.clock)) return;
  const int slots = TestedSlotCount(level);
  // All slots go through the first-stage pass before any slot goes through the second, so a member
  // knocked into its second stage can be struck again by another slot in the same frame.
  if (HasTwoStages(group.spec)) {
    for (int slot = 1; slot <= slots; ++slot) ShotPass(level, group, slot, Pass::Intact);
    for (int slot = 1; slot <= slots; ++slot) ShotPass(level, group, slot, Pass::Damaged);
    return;
  }
  for (int slot = 1; slot <= slots; ++slot) ShotPass(level, group, slot);
}

// Fades every member whatever its state, with no window check.
void FadeOnce(ObjectGroup& group) {
  for (int i = 1; i <= group.count; ++i) FadeMember(group, i);
}

namespace {

// Groups tested together share their indices: one without member `last`
// is a level written wrong, stopped here before it reads past its members.
void RequireMembers(const ObjectGroup& group, int last) {
  if (last <= group.count) return;
  std::fprintf(stderr, "ShipTestTogether: a group of %d members tested up to member %d\n",
               group.count, last);
  std::abort();
}

bool ShipTouches(Level& level, const ObjectGroup& group, int i) {
  return IsHarmful(group, i) &&
         level.platform.SpritesOverlap(PlayerShipSprite, level.ship.x, level.ship.y,
                                       DrawnSprite(group, i), group.x[i], group.y[i]);
}

}  // namespace

// Each touching member is a separate hit at the group's damage.
void ShipTest(Level& level, ObjectGroup& group) {
  if (!group.windows.ship.Contains(level.clock)) return;
  const int damage = group.Damage(level);
  for (int i = 1; i <= group.count; ++i) {
    if (ShipTouches(level, group, i)) HurtShip(level, damage);
  }
}

// Per member index, at most one hit: the first group in list order whose window is open and whose
// member touches the ship. For example, if member 2 of both A and B touch, that is one hit.
void ShipTestTogether(Level& level, std::span<ObjectGroup* const> groups, int first, int last,
                      int damage) {
  // Every group is checked before any testing starts.
  for (const ObjectGroup* group : groups) RequireMembers(*group, last);
  for (int i = first; i <= last; ++i) {
    for (ObjectGroup* group : groups) {
      if (!group->windows.ship.Contains(level.clock)) continue;
      if (ShipTouches(level, *group, i)) {
        HurtShip(level, damage);
        break;
      }
    }
  }
}

void ShipTestTogether(Level& level, std::initializer_list<ObjectGroup*> groups, int first, int last,
                      int damage) {
  ShipTestTogether(level, std::span<ObjectGroup* const>(groups.begin(), groups.size()), first, last,
                   damage);
}

void PlaceAll(Level& level, std::span<ObjectGroup> groups) {
  for (ObjectGroup& group : groups) PlaceMembers(level, group);
}

void PlaceAll(Level& level, std::span<ObjectGroup> groups,
              std::initializer_list<ObjectGroup*> inTurnAfter) {
  // Groups listed in inTurnAfter are matched by address, skipped here and placed interleaved after
  // all the others.
  for (ObjectGroup& group : groups) {
    if (std::find(inTurnAfter.begin(), inTurnAfter.end(), &group) == inTurnAfter.end()) {
      PlaceMembers(level, group);
    }
  }
  PlaceInTurn(level, inTurnAfter);
}

void DrawAll(Level& level, std::span<ObjectGroup> groups) {
  for (ObjectGroup& group : groups) DrawGroup(level, group);
}

void MoveAll(Level& level, std::span<ObjectGroup> groups) {
  for (ObjectGroup& group : groups) MoveGroup(level, group);
}

void ShotTestAll(Level& level, std::span<ObjectGroup> groups) {
  for (ObjectGroup& group : groups) ShotTestGroup(level, group);
}

void ShipTestAll(Level& level, std::span<ObjectGroup> groups) {
  for (ObjectGroup& group : groups) ShipTest(level, group);
}

}  // namespace vantrell
