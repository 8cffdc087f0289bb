#include "scores/high_score_screen.h"

#include <array>
#include <optional>

#include "art/sprite_catalogue.h"
#include "game/frame.h"
#include "game/sound_slots.h"
#include "game/star_field.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "scores/save_and_load.h"
#include "scores/screen_parts.h"

namespace vantrell {

namespace {

constexpr std::array<PlacedSprite, 3> TablePicture = {{
    {HighScoresSprite, 283, 100},
    {LoadIconSprite, 30, 542},
    {SaveIconSprite, 71, 542},
}};

// Row i stands at y = 30i + 141; the arrow of row r at y = 30r + 132.
constexpr int RowSpacing = 30;
constexpr int RowTop = 141;
constexpr int ArrowTop = 132;
constexpr int ArrowX = 606;
constexpr int NameX = 190;
constexpr int ScoreX = 492;

// Frames before the screen goes back to the title by itself.
constexpr int TableTimeOut = 31900;

// The pause after Escape or Backspace, in milliseconds.
constexpr int LeavePauseMs = 199;

// Which glyphs a place of a row can draw; anything else draws nothing.
enum class Font { Letters, DigitsButZero, Digits };

// The glyphs of a row are laid out with four advance slots that every drawn
// glyph writes into and that are never reset, so a glyph after one that drew
// nothing is placed by whatever an earlier glyph, row or frame left there.
constexpr int AdvanceSlotCount = 4;
using AdvanceSlots = std::array<int, AdvanceSlotCount + 1>;  // slots 1..4

constexpr int LastCharacter = 0;
constexpr int NoSlot = 0;

// One glyph of a row: which character of the text it shows (1-based), where
// it stands (its origin plus slots 1..slotsAdded), and the slot that takes
// its advance.
struct GlyphPlace {
  int character;
  int originX;
  int slotsAdded;
  int storesInto;
  Font font;
};
// The third glyph of a name is its last character, so "ab" shows as "abb".
constexpr std::array<GlyphPlace, 3> NamePlaces = {{
    {1, NameX, 0, 1, Font::Letters},
    {2, NameX, 1, 2, Font::Letters},
    {LastCharacter, NameX, 2, NoSlot, Font::Letters},
}};
// At most five characters of a score; a leading 0 or "-" draws nothing.
constexpr std::array<GlyphPlace, 5> ScorePlaces = {{
    {1, ScoreX, 0, 1, Font::DigitsButZero},
    {2, ScoreX, 1, 2, Font::Digits},
    {3, ScoreX, 2, 3, Font::Digits},
    {4, ScoreX, 3, 4, Font::Digits},
    {5, ScoreX, 4, NoSlot, Font::Digits},
}};

// An "i" that begins a name advances further than it is wide.
constexpr int FirstLetterIAdvance = 7;

struct TableEntry {
  StarField stars = ScoreScreenStars();
  std::array<std::u16string, HighScoreRows + 1> nameRow;       // NameRow
  std::array<std::u16string, HighScoreRows + 1> scoreTextRow;  // ScoreTextRow
  int frameCount = 1;                                          // TableFrameCount
  int fade = 0;                                                // TableFade
  AdvanceSlots advanceSlots{};
};

void Enter(Game& game, TableEntry& table) {
  game.state.runtimeReady = 1;
  table.stars.Fill(game.platform);
  for (int row = 1; row <= HighScoreRows; ++row) {
    table.scoreTextRow[row] = IntToText(game.state.highScores[row]);
    table.nameRow[row] = game.state.highScoreNames[row];
  }
}

// A character beyond the end of the text is none.
std::optional<char16_t> CharacterAt(std::u16string_view text, int character) {
  if (text.empty()) return std::nullopt;
  if (character == LastCharacter) return text.back();
  const auto at = static_cast<std::size_t>(character - 1);
  if (at >= text.size()) return std::nullopt;
  return text[at];
}

std::optional<int> GlyphSprite(char16_t character, Font font) {
  if (font == Font::Letters) {
    if (character < u'a' || character > u'z') return std::nullopt;
    return LetterSprite(character - u'a');
  }
  const char16_t lowest = font == Font::DigitsButZero ? u'1' : u'0';
  if (character < lowest || character > u'9') return std::nullopt;
  return SmallDigitSprite(character - u'0');
}

int GlyphAdvance(int sprite, const GlyphPlace& place) {
  if (sprite == LetterSpriteI && place.font == Font::Letters && place.character == 1) {
    return FirstLetterIAdvance;
  }
  return CatalogueEntry(sprite).width;
}

template <std::size_t Places>
void DrawText(Platform& platform, std::u16string_view text,
              const std::array<GlyphPlace, Places>& places, int y, int alpha, AdvanceSlots& slots) {
  for (const GlyphPlace& place : places) {
    const std::optional<char16_t> character = CharacterAt(text, place.character);
    if (!character) continue;
    const std::optional<int> sprite = GlyphSprite(*character, place.font);
    if (!sprite) continue;
    int x = place.originX;
    for (int slot = 1; slot <= place.slotsAdded; ++slot) x += slots[slot];
    platform.SpriteDrawAlpha(*sprite, x, y, alpha);
    if (place.storesInto != NoSlot) slots[place.storesInto] = GlyphAdvance(*sprite, place);
  }
}

void DrawTable(Game& game, TableEntry& table) {
  Platform& platform = game.platform;
  for (const PlacedSprite& item : TablePicture) DrawFaded(platform, item, table.fade);
  for (int row = 1; row <= HighScoreRows; ++row) {
    const int y = RowSpacing * row + RowTop;
    DrawText(platform, table.nameRow[row], NamePlaces, y, table.fade, table.advanceSlots);
    DrawText(platform, table.scoreTextRow[row], ScorePlaces, y, table.fade, table.advanceSlots);
  }
  const int rank = game.state.newRecordRank;
  if (rank >= 1 && rank <= HighScoreRows) {
    platform.SpriteDrawAlpha(RowArrowSprite, ArrowX, RowSpacing * rank + ArrowTop, table.fade);
  }
}

// A game-over screen may have left its music playing into this one.
void StopGameOverMusic(Game& game) {
  if (game.state.scoreMusicPlaying == 1) StopMusic(game, GameOverTrack);
}

std::optional<ScreenId> Keys(Game& game) {
  Platform& platform = game.platform;
  platform.KeyboardPoll();
  if (platform.KeyDown(Key::Escape) || platform.KeyDown(Key::Backspace)) {
    PlayEffect(platform, BackClick);
    StopGameOverMusic(game);
    platform.DelayMs(LeavePauseMs);
    return ScreenId::TitleScreen;
  }
  return ScoreFileKeys(game);
}

}  // namespace

ScreenId HighScoreScreen(Game& game) {
  Platform& platform = game.platform;
  TableEntry table;
  Enter(game, table);
  for (;;) {
    if (CloseRequested(platform)) return ScreenId::EndProgram;
    platform.ScreenClear(Black);
    table.stars.Draw(platform);
    DrawTable(game, table);
    platform.ScreenFlip();
    table.stars.Move(platform);
    table.fade = FadedFurther(table.fade);
    if (auto next = Keys(game)) return *next;
    if (table.frameCount >= TableTimeOut) {
      PlayEffect(platform, ShotSound);
      StopGameOverMusic(game);
      return ScreenId::TitleScreen;
    }
    ++table.frameCount;
    StoreWindowPosition(game);
  }
}

}  // namespace vantrell
