// The twelve tracks. Each is a key, an orchestra, a bass line, an arpeggio,
// two themes, a few drum grooves and its sections in order; the sequencer
// fits the tempo so that the sections fill the track's length exactly.
#include "tools/audio/music.h"

namespace vantrell::audiotool {

namespace {

// Part masks built from the part bits in music.h. Ambient is only pad and arpeggio, and the next
// three masks each add to what came before.
constexpr std::uint8_t Ambient = PadPart | ArpPart;
// Quiet is Ambient plus the bass.
constexpr std::uint8_t Quiet = PadPart | ArpPart | BassPart;
// Song is Quiet plus the lead, with no counter and no drums.
constexpr std::uint8_t Song = PadPart | BassPart | ArpPart | LeadPart;
constexpr std::uint8_t SongWithCounter = Song | CounterPart;
// Groove4 swaps Song's lead for the drums: pad, bass, arpeggio and drums.
constexpr std::uint8_t Groove4 = PadPart | BassPart | ArpPart | DrumPart;
// Takes AllParts exactly as music.h defines it.
constexpr std::uint8_t Full = AllParts;
// Clears only the counter bit, so any other bit set in AllParts stays set.
constexpr std::uint8_t FullNoCounter = Full & ~CounterPart;
// Ending includes every part bit named in this file except ArpPart.
constexpr std::uint8_t Ending = PadPart | BassPart | LeadPart | CounterPart | DrumPart;

// A level plays its track at full volume until the music fade, which starts
// 310 frames before the level's end; the game runs at 60 frames a second.
constexpr double LevelPlayedSeconds(int levelFrames) {
  // Example: Mercury's 8305 level frames less 310 is 7995 frames, which at 60 a second is 133.25
  // seconds.
  constexpr int FadeFrames = 310;
  constexpr double FramesPerSecond = 60.0;
  // The subtraction is done in int before the division, so a level shorter than 310 frames would
  // give a negative time.
  return (levelFrames - FadeFrames) / FramesPerSecond;
}

// The data reads as tables and drum grids, so the formatter keeps out.
// clang-format off

// ---- Drum grooves, one bar each ----

// Three-four: a soft pulse on the downbeat and a brushed shaker.
constexpr Groove Waltz{
    .kick      = "X.......o...",
    .shaker    = "..o...o...o.",
};
// WaltzRide is Waltz plus a ride row. Both use 12 steps per bar, matching the three-beat title
// track, while the four-beat grooves below use 16.
constexpr Groove WaltzRide{
    .kick      = "X.......o...",
    .ride      = "o...o...o...",
    .shaker    = "..o...o...o.",
};
// Gentle half-time for the credits.
constexpr Groove Brushes{
    .kick      = "X.........x.....",
    .snare     = "........x.......",
    .shaker    = "o.o.o.o.o.o.o.o.",
};
// BrushesRide keeps the kick and shaker of Brushes. Its snare gains a second mark on the fifteenth
// step, and its ride marks every other step.
constexpr Groove BrushesRide{
    .kick      = "X.........x.....",
    .snare     = "........x.....o.",
    .ride      = "x.o.x.o.x.o.x.o.",
    .shaker    = "o.o.o.o.o.o.o.o.",
};
// Heartbeat fills only the kick row: two marks, three steps apart, at the start of the bar. Every
// other row keeps Groove's default.
constexpr Groove Heartbeat{
    .kick      = "X..x............",
};
// HeartbeatRide is Heartbeat with a ride mark every four steps.
constexpr Groove HeartbeatRide{
    .kick      = "X..x............",
    .ride      = "o...o...o...o...",
};

// Pulse marks the kick every four steps, with capital and lower-case marks alternating. The closed
// hat falls on the steps halfway between.
constexpr Groove Pulse{
    .kick      = "X...x...X...x...",
    .closedHat = "..o...o...o...o.",
};
// LightFour marks the kick on each of the four beats and the clap on steps 5 and 13. The closed
// hat sits between the beats, and the shaker marks every other step.
constexpr Groove LightFour{
    .kick      = "X...X...X...X...",
    .clap      = "....x.......x...",
    .closedHat = "..x...x...x...x.",
    .shaker    = "o.o.o.o.o.o.o.o.",
};
// DriveFour doubles snare and clap on steps 5 and 13. Its closed hat marks 12 of the 16 steps.
constexpr Groove DriveFour{
    .kick      = "X...X...X...X...",
    .snare     = "....x.......x...",
    .clap      = "....X.......X...",
    .closedHat = "x.xxx.xxx.xxx.xx",
    .openHat   = "..x...x...x...x.",
};
// HalfTime has a single snare mark, on step 9, and a kick on steps 1 and 11.
constexpr Groove HalfTime{
    .kick      = "X.........X.....",
    .snare     = "........X.......",
    .closedHat = "x.x.x.x.x.x.x.x.",
};
// Rock puts the snare on steps 5 and 13 and the closed hat on every other step.
constexpr Groove Rock{
    .kick      = "X.....x.X.x.....",
    .snare     = "....X.......X...",
    .closedHat = "x.x.x.x.x.x.x.x.",
};
// DrivingRock's closed hat has a mark on all 16 steps. Its one open-hat mark falls on step 15.
constexpr Groove DrivingRock{
    .kick      = "X.x...x.X.x...x.",
    .snare     = "....X.......X..o",
    .closedHat = "xxoxxxoxxxoxxxox",
    .openHat   = "..............x.",
};
// Heavy uses the ride on every other step and has no hat rows at all.
constexpr Groove Heavy{
    .kick      = "X.X...x.X.X...x.",
    .snare     = "....X..o....X...",
    .clap      = "....X.......X...",
    .ride      = "x.x.x.x.x.x.x.x.",
};
// Breakbeat spreads the kick over steps 1, 7 and 11, while the snare adds lower-case marks between
// its two capital hits.
constexpr Groove Breakbeat{
    .kick      = "X.....X...X.....",
    .snare     = "....X..o.o..X..o",
    .closedHat = "x.xox.xox.xox.xo",
};
// Gallop's kick repeats a three-step figure from the start of the bar to its end.
constexpr Groove Gallop{
    .kick      = "X.xX.xX.xX.xX.xX",
    .snare     = "....X.......X...",
    .clap      = "....x.......x...",
    .closedHat = "x.x.x.x.x.x.x.x.",
    .openHat   = "..X...X...X...X.",
};
// Pound marks the kick and the ride on every other step, and snare and clap together on steps 5
// and 13.
constexpr Groove Pound{
    .kick      = "X.X.X.X.X.X.X.X.",
    .snare     = "....X.......X...",
    .clap      = "....X.......X...",
    .openHat   = "..x...x...x...x.",
    .ride      = "x.x.x.x.x.x.x.x.",
};
// The three room shapes are returned by value on each call. Title, GameOver, Venus and Jupiter use
// Hall; Credits, Mercury, Earth and Mars use Studio; Saturn, Uranus, Neptune and Pluto use Cavern.
RoomShape Hall() {
  return {.size = 0.9, .damping = 0.3, .width = 1.0, .preDelaySeconds = 0.03};
}
RoomShape Studio() {
  return {.size = 0.7, .damping = 0.45, .width = 0.9, .preDelaySeconds = 0.015};
}
RoomShape Cavern() {
  return {.size = 0.85, .damping = 0.5, .width = 1.0, .preDelaySeconds = 0.025};
}

// The only track here with one channel, so AsPlayedDb adds its 3.0103 dB mono allowance. It also
// sets heardLufs and a literal playedSeconds, where the levels compute theirs.
TrackScore Title() {
  // Ten sections total 140 bars of three beats. In each theme, the numbers after the colons add to
  // 12 per bar; for example 3:6 5:2 1':4 gives 6 + 2 + 4.
  return {
      .name = "TitleTrack",
      .seconds = 378.6,
      .channels = 1,
      .tonic = 62,
      .mode = Mode::Major,
      .beatsPerBar = 3,
      .orchestra = {Voice::GlassPad, Voice::SubBass, Voice::Bell, Voice::FluteLead, Voice::Strings,
                    Kit::Soft},
      .bassLine = "R-------5---",
      .arpeggio = "0.1.2.3.2.1.",
      .themeA = "3:6 5:2 1':4 | 7:6 5:2 2':4 | 1':4 7:2 6:2 3:4 | 4:6 3:2 2:4",
      .themeB = "6:8 5:2 6:2 | 4:8 3:2 4:2 | 5:6 3:2 1:4 | 2:12",
      .grooves = {Waltz, WaltzRide},
      .sections =
          {
              {.bars = 12, .chords = "1 5 6 4", .parts = Quiet, .energy = 0.25, .build = true},
              {.bars = 16, .chords = "1 5 6 4", .parts = Song, .theme = Theme::A, .energy = 0.35},
              {.bars = 16, .chords = "1 5 6 4", .parts = SongWithCounter | DrumPart,
               .theme = Theme::A, .variation = Variation::Ornamented, .groove = 0, .energy = 0.45},
              {.bars = 16, .chords = "6 4 1 5", .parts = SongWithCounter | DrumPart,
               .theme = Theme::B, .groove = 1, .energy = 0.5},
              {.bars = 12, .chords = "4 1 4 5", .parts = Quiet | CounterPart, .energy = 0.3},
              {.bars = 16, .chords = "1 5 6 4", .parts = Song | DrumPart, .theme = Theme::A,
               .variation = Variation::High, .groove = 0, .energy = 0.5},
              {.bars = 16, .chords = "6 4 1 5", .parts = SongWithCounter | DrumPart,
               .theme = Theme::B, .variation = Variation::Ornamented, .groove = 1, .energy = 0.55},
              {.bars = 12, .chords = "2 5 1 6", .parts = Quiet | CounterPart | LeadPart,
               .theme = Theme::A, .variation = Variation::Fragment, .energy = 0.35, .build = true},
              {.bars = 16, .chords = "1 5 6 4", .parts = Full, .theme = Theme::A, .groove = 1,
               .energy = 0.6, .lift = 2},
              {.bars = 8, .chords = "4 4 5 5 1 1 1 1",
               .parts = PadPart | BassPart | CounterPart | LeadPart, .energy = 0.3, .lift = 2,
               .finale = true},
          },
      .tailSeconds = 5.0,
      .pumping = 0.0,
      .room = Hall(),
      .roomSend = 1.1,
      .seed = 0x7171E,
      .slotVolume = 84,
      .heardLufs = TitleMusicHeardLufs,
      // What a player hears of it before choosing from the menu.
      .playedSeconds = 120.0,
  };
}

// Seven sections total 80 bars of four. This track sets neither slotVolume nor playedSeconds, so
// both keep whatever defaults TrackScore gives them.
TrackScore Credits() {
  // Theme bars here add to 16; for example 3:4 5:4 7:6 5:2 gives 4 + 4 + 6 + 2. The last theme bar
  // of B ends on a four-unit r token.
  return {
      .name = "CreditsTrack",
      .seconds = 211.0,
      .channels = 2,
      .tonic = 58,
      .mode = Mode::Major,
      .beatsPerBar = 4,
      .orchestra = {Voice::WarmPad, Voice::RoundBass, Voice::ElectricPiano, Voice::BrassLead,
                    Voice::Strings, Kit::Soft},
      .bassLine = "R--R--5-R--O--5-",
      .arpeggio = "0..1..2.3..2..1.",
      .themeA = "3:4 5:4 7:6 5:2 | 6:6 5:2 3:4 1:4 | 2:4 4:4 6:4 1':4 | 7:6 6:2 5:8",
      .themeB = "1':8 6:4 4:4 | 5:6 3:2 5:4 7:4 | 6:8 4:4 2:4 | 5:12 r:4",
      .grooves = {Brushes, BrushesRide},
      .sections =
          {
              {.bars = 8, .chords = "17 67 27 57", .parts = Quiet, .energy = 0.3, .build = true},
              {.bars = 16, .chords = "17 67 27 57", .parts = Song | DrumPart, .theme = Theme::A,
               .groove = 0, .energy = 0.45},
              {.bars = 16, .chords = "47 37 27 5", .parts = Full, .theme = Theme::B, .groove = 1,
               .energy = 0.55},
              {.bars = 16, .chords = "17 67 27 57", .parts = Full, .theme = Theme::A,
               .variation = Variation::Ornamented, .groove = 1, .energy = 0.6},
              {.bars = 8, .chords = "6 3 4 1/5", .parts = Quiet | CounterPart, .energy = 0.35,
               .build = true},
              {.bars = 12, .chords = "17 67 27 57", .parts = Full, .theme = Theme::A,
               .variation = Variation::High, .groove = 1, .energy = 0.65, .lift = 1},
              {.bars = 4, .chords = "4 5 1 1", .parts = Ending, .groove = 0, .energy = 0.35,
               .lift = 1, .finale = true},
          },
      .tailSeconds = 6.0,
      .pumping = 0.1,
      .room = Studio(),
      .roomSend = 0.9,
      .seed = 0xC4ED17,
  };
}

// Six sections total 60 bars, the fewest of the twelve. Its 7-second tail and room send of 1.2 are
// the largest in the file.
TrackScore GameOver() {
  // The first section is the only one here without .build, and it plays just the Ambient parts.
  return {
      .name = "GameOverTrack",
      .seconds = 251.0,
      .channels = 2,
      .tonic = 57,
      .mode = Mode::HarmonicMinor,
      .beatsPerBar = 4,
      .orchestra = {Voice::DarkPad, Voice::SubBass, Voice::ElectricPiano, Voice::Strings,
                    Voice::Choir, Kit::Soft},
      .bassLine = "R-------5-------",
      .arpeggio = "0...1...2...1...",
      .themeA = "5:8 4:4 3:4 | 3:8 2:4 1:4 | 1:6 7,:2 1:4 4:4 | 2:8 7,:4 5,:4",
      .themeB = "4:4 6:4 1':8 | 1':6 6:2 5:8 | 6:8 5:4 4:4 | 5:12 r:4",
      .grooves = {Heartbeat, HeartbeatRide},
      .sections =
          {
              {.bars = 8, .chords = "1 6 4 5", .parts = Ambient, .energy = 0.25},
              {.bars = 16, .chords = "1 6 4 5", .parts = Song, .theme = Theme::A, .energy = 0.35},
              {.bars = 16, .chords = "4 1 4 5", .parts = SongWithCounter | DrumPart,
               .theme = Theme::B, .groove = 0, .energy = 0.45},
              {.bars = 12, .chords = "1 6 4 5", .parts = SongWithCounter | DrumPart,
               .theme = Theme::A, .variation = Variation::Ornamented, .groove = 1, .energy = 0.5},
              {.bars = 4, .chords = "6 5", .parts = PadPart | CounterPart, .energy = 0.3},
              {.bars = 4, .chords = "4 5 1 1", .parts = PadPart | BassPart | CounterPart | LeadPart,
               .energy = 0.25, .finale = true},
          },
      .tailSeconds = 7.0,
      .pumping = 0.0,
      .room = Hall(),
      .roomSend = 1.2,
      .seed = 0x60BE4,
      // Faded in to this by its screen.
      .slotVolume = 57,
  };
}

// ---- The nine levels, from Mercury (lightest) to Pluto (hardest) ----

TrackScore Mercury() {
  // Nine sections total 116 bars over 236.1 seconds. The level plays it for 133.25 seconds before
  // the fade, from (8305 − 310) / 60.
  return {
      .name = "LevelTrack1",
      .seconds = 236.1,
      .channels = 2,
      .tonic = 64,
      .mode = Mode::Major,
      .beatsPerBar = 4,
      .orchestra = {Voice::WarmPad, Voice::RoundBass, Voice::Pluck, Voice::SquareLead,
                    Voice::Strings, Kit::Electro},
      .bassLine = "R.R.O.R.R.R.O.5.",
      .arpeggio = "0.1.2.1.3.2.1.2.",
      .themeA =
          "1':2 r:2 5:2 1':2 3':4 2':2 1':2 | 6:2 r:2 4:2 6:2 1':4 6:4 | "
          "6:2 r:2 3:2 6:2 1':4 7:2 6:2 | 5:8 7:4 2':4",
      .themeB = "4:4 5:4 6:4 1':4 | 2':6 1':2 7:4 5:4 | 3':6 2':2 1':4 7:4 | 1':12 r:4",
      .grooves = {Pulse, LightFour, HalfTime},
      .sections =
          {
              {.bars = 10, .chords = "1 4 6 5", .parts = Groove4, .groove = 0, .energy = 0.3, .build = true},
              {.bars = 16, .chords = "1 4 6 5", .parts = FullNoCounter, .theme = Theme::A, .groove = 1, .energy = 0.55},
              {.bars = 16, .chords = "4 5 3 6", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.6},
              {.bars = 8, .chords = "6 4 1 5", .parts = Quiet | DrumPart, .groove = 2, .energy = 0.4, .build = true},
              {.bars = 16, .chords = "1 4 6 5", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 1, .energy = 0.7, .lift = 2},
              {.bars = 16, .chords = "4 5 3 6", .parts = Full, .theme = Theme::B, .variation = Variation::High, .groove = 1, .energy = 0.65},
              {.bars = 14, .chords = "2 5 1 6", .parts = Full, .theme = Theme::A, .variation = Variation::Fragment, .groove = 2, .energy = 0.55},
              {.bars = 16, .chords = "1 4 6 5", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 1, .energy = 0.75, .lift = 2},
              {.bars = 4, .chords = "4 5 1 1", .parts = Ending, .groove = 1, .energy = 0.5, .lift = 2, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.3,
      .room = Studio(),
      .roomSend = 0.8,
      .seed = 0x1E4C,
      .playedSeconds = LevelPlayedSeconds(8305),
  };
}

// Eleven sections total 126 bars. Its level plays (3850 − 310) / 60 = 59 seconds before the fade,
// a small share of the 230.2 seconds.
TrackScore Venus() {
  return {
      .name = "LevelTrack2",
      .seconds = 230.2,
      .channels = 2,
      .tonic = 60,
      .mode = Mode::Lydian,
      .beatsPerBar = 4,
      .orchestra = {Voice::GlassPad, Voice::SubBass, Voice::PulseArp, Voice::SawLead, Voice::Choir,
                    Kit::Glass},
      .bassLine = "R..R..R.R..R..O.",
      .arpeggio = "0123012301230123",
      .themeA = "5:6 6:2 5:4 3:4 | 2:6 4:2 6:8 | 7:4 5:4 2':4 7:4 | 3':12 r:4",
      .themeB = "3':4 2':4 1':4 6:4 | 4:8 2:4 6:4 | 5:4 3:4 1:4 3:4 | 2:12 r:4",
      .grooves = {Pulse, LightFour, HalfTime},
      .sections =
          {
              {.bars = 9, .chords = "1 2 7 3", .parts = Ambient | CounterPart, .energy = 0.3, .build = true},
              {.bars = 8, .chords = "1 2 7 3", .parts = FullNoCounter, .theme = Theme::A, .groove = 1, .energy = 0.55},
              {.bars = 8, .chords = "6 2 1 5", .parts = Full, .theme = Theme::B, .groove = 2, .energy = 0.5},
              {.bars = 8, .chords = "1 2 7 3", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 1, .energy = 0.7},
              {.bars = 12, .chords = "1 2 1 2", .parts = Ambient | CounterPart, .energy = 0.35, .build = true},
              {.bars = 16, .chords = "1 2 7 3", .parts = Full, .theme = Theme::A, .variation = Variation::Third, .groove = 1, .energy = 0.65},
              {.bars = 16, .chords = "6 3 2 5", .parts = Full, .theme = Theme::B, .variation = Variation::Inverted, .groove = 2, .energy = 0.55},
              {.bars = 16, .chords = "6 2 1 5", .parts = Full, .theme = Theme::B, .variation = Variation::Ornamented, .groove = 1, .energy = 0.7},
              {.bars = 9, .chords = "1 2 1 2", .parts = Ambient | DrumPart, .groove = 0, .energy = 0.4, .build = true},
              {.bars = 16, .chords = "1 2 7 3", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 1, .energy = 0.75},
              {.bars = 8, .chords = "2 2 2 2 1 1 1 1", .parts = Ending, .groove = 1, .energy = 0.5, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.35,
      .room = Hall(),
      .roomSend = 0.8,
      .seed = 0x2E4A5,
      .playedSeconds = LevelPlayedSeconds(3850),
  };
}

// Nine sections total 110 bars, and the opening section plays only bass and drums. Played time is
// (5850 − 310) / 60 ≈ 92.33 seconds.
TrackScore Earth() {
  return {
      .name = "LevelTrack3",
      .seconds = 234.8,
      .channels = 2,
      .tonic = 62,
      .mode = Mode::Dorian,
      .beatsPerBar = 4,
      .orchestra = {Voice::WarmPad, Voice::RoundBass, Voice::Pluck, Voice::SquareLead,
                    Voice::Strings, Kit::Punchy},
      .bassLine = "R.RO.R5.R.RO.57.",
      .arpeggio = "0.2.1.3.2.4.3.1.",
      .themeA =
          "1':3 1':3 7:2 1':4 5:4 | 7:3 7:3 6:2 5:4 3:4 | 4:4 6:4 1':4 2':4 | "
          "1':8 r:4 5:4",
      .themeB = "3:2 4:2 5:4 3:4 1:4 | 4:2 5:2 6:4 4:4 2:4 | 5:2 6:2 7:4 5:4 3:4 | 1:16",
      .grooves = {Rock, LightFour, HalfTime},
      .sections =
          {
              {.bars = 8, .chords = "1 7 4 1", .parts = BassPart | DrumPart, .groove = 0, .energy = 0.45, .build = true},
              {.bars = 16, .chords = "1 7 4 1", .parts = FullNoCounter, .theme = Theme::A, .groove = 0, .energy = 0.6},
              {.bars = 16, .chords = "3 4 5 1", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.6},
              {.bars = 8, .chords = "1 7 4 1", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 0, .energy = 0.75},
              {.bars = 8, .chords = "4 3 7 1", .parts = Quiet | DrumPart, .groove = 2, .energy = 0.4, .build = true},
              {.bars = 16, .chords = "1 7 4 1", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 0, .energy = 0.7},
              {.bars = 16, .chords = "4 3 7 1", .parts = Full, .theme = Theme::B, .variation = Variation::Third, .groove = 2, .energy = 0.6},
              {.bars = 16, .chords = "1 7 4 1", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 0, .energy = 0.8, .lift = 2},
              {.bars = 6, .chords = "4 7 1 1 1 1", .parts = Ending, .groove = 0, .energy = 0.5, .lift = 2, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.3,
      .room = Studio(),
      .roomSend = 0.8,
      .seed = 0x3EA27,
      .playedSeconds = LevelPlayedSeconds(5850),
  };
}

// Twelve sections total 135 bars. Played time is (3750 − 310) / 60 ≈ 57.33 seconds, the shortest
// of the nine levels.
TrackScore Mars() {
  return {
      .name = "LevelTrack4",
      .seconds = 240.8,
      .channels = 2,
      .tonic = 57,
      .mode = Mode::Minor,
      .beatsPerBar = 4,
      .orchestra = {Voice::DarkPad, Voice::AcidBass, Voice::PulseArp, Voice::SawLead,
                    Voice::Strings, Kit::Tight},
      .bassLine = "RROR.RRO.RROR5RO",
      .arpeggio = "0.1.2.0.1.2.0.1.",
      .themeA =
          "1':2 1':2 7:2 1':2 r:2 5:2 6:2 7:2 | 1':4 3':4 2':4 7:4 | "
          "6:2 6:2 5:2 6:2 r:2 3':2 2':2 1':2 | 7:8 5:8",
      .themeB = "5:4 1':4 3':6 2':2 | 1':4 6:4 4:8 | 3:4 6:4 1':6 7:2 | 5:16",
      .grooves = {DriveFour, Rock, HalfTime},
      .sections =
          {
              {.bars = 12, .chords = "1 6 7 1", .parts = BassPart | DrumPart | CounterPart, .groove = 2, .energy = 0.45, .build = true},
              {.bars = 8, .chords = "1 6 7 1", .parts = FullNoCounter, .theme = Theme::A, .groove = 0, .energy = 0.65},
              {.bars = 8, .chords = "1 4 6 5", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.65},
              {.bars = 8, .chords = "1 6 7 1", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 0, .energy = 0.8},
              {.bars = 8, .chords = "6 7 1 1", .parts = Groove4, .groove = 2, .energy = 0.45, .build = true},
              {.bars = 16, .chords = "4 5 6 7", .parts = Full, .theme = Theme::A, .variation = Variation::Inverted, .groove = 1, .energy = 0.65},
              {.bars = 16, .chords = "1 4 6 5", .parts = Full, .theme = Theme::B, .variation = Variation::High, .groove = 0, .energy = 0.75},
              {.bars = 12, .chords = "6 7 1 1", .parts = Quiet | DrumPart, .groove = 2, .energy = 0.5, .build = true},
              {.bars = 16, .chords = "1 6 7 1", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 0, .energy = 0.85},
              {.bars = 16, .chords = "1 4 6 5", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.7},
              {.bars = 11, .chords = "1 6 7 1", .parts = Full, .theme = Theme::A, .variation = Variation::Fragment, .groove = 0, .energy = 0.75},
              {.bars = 4, .chords = "6 7 1 1", .parts = Ending, .groove = 0, .energy = 0.55, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.4,
      .room = Studio(),
      .roomSend = 0.7,
      .seed = 0x4A45,
      .playedSeconds = LevelPlayedSeconds(3750),
  };
}

// Nine sections total 104 bars, the fewest of the levels, across 211.3 seconds. Played time is
// (6050 − 310) / 60 ≈ 95.67 seconds.
TrackScore Jupiter() {
  return {
      .name = "LevelTrack5",
      .seconds = 211.3,
      .channels = 2,
      .tonic = 60,
      .mode = Mode::Minor,
      .beatsPerBar = 4,
      .orchestra = {Voice::Strings, Voice::GrowlBass, Voice::PulseArp, Voice::BrassLead,
                    Voice::Choir, Kit::Boom},
      .bassLine = "R.RRO.R.R.RRO.5.",
      .arpeggio = "0121012101210121",
      .themeA = "1:4 5:4 1':6 7:2 | 6:4 5:4 3:8 | 5:4 3':4 2':6 1':2 | 7:4 2':4 5:8",
      .themeB = "4:6 5:2 6:4 1':4 | 1':6 7:2 6:8 | 7:4 2':4 4':4 2':4 | 1':16",
      .grooves = {Heavy, DriveFour, HalfTime},
      .sections =
          {
              {.bars = 10, .chords = "1 6 3 7", .parts = PadPart | CounterPart | BassPart | DrumPart, .groove = 2, .energy = 0.5, .build = true},
              {.bars = 16, .chords = "1 6 3 7", .parts = FullNoCounter, .theme = Theme::A, .groove = 1, .energy = 0.7},
              {.bars = 16, .chords = "4 6 7 1", .parts = Full, .theme = Theme::B, .groove = 0, .energy = 0.7},
              {.bars = 8, .chords = "1 6 3 7", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 0, .energy = 0.85},
              {.bars = 10, .chords = "6 7 1 1", .parts = Quiet | CounterPart, .energy = 0.45, .build = true},
              {.bars = 16, .chords = "6 4 1 5", .parts = Full, .theme = Theme::A, .variation = Variation::Fragment, .groove = 2, .energy = 0.65},
              {.bars = 12, .chords = "4 6 7 1", .parts = Full, .theme = Theme::B, .variation = Variation::High, .groove = 0, .energy = 0.85},
              {.bars = 12, .chords = "1 6 3 7", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 1, .energy = 0.9, .lift = 2},
              {.bars = 4, .chords = "6 7 1 1", .parts = Ending, .groove = 0, .energy = 0.6, .lift = 2, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.4,
      .room = Hall(),
      .roomSend = 0.7,
      .seed = 0x5E7,
      .playedSeconds = LevelPlayedSeconds(6050),
  };
}

// Ten sections total 115 bars. Played time is (6035 − 310) / 60 ≈ 95.42 seconds.
TrackScore Saturn() {
  return {
      .name = "LevelTrack6",
      .seconds = 257.1,
      .channels = 2,
      .tonic = 55,
      .mode = Mode::HarmonicMinor,
      .beatsPerBar = 4,
      .orchestra = {Voice::GlassPad, Voice::AcidBass, Voice::Pluck, Voice::SquareLead, Voice::Choir,
                    Kit::Heavy},
      .bassLine = "R.RR.RO.R.RR.R5O",
      .arpeggio = "0.1.2.3.4.3.2.1.",
      .themeA =
          "5:2 6:2 5:2 4:2 3:4 5:4 | 6:2 7:2 1':4 3:8 | 4:2 5:2 6:4 4:4 1:4 | "
          "7,:4 2:4 5:8",
      .themeB = "1':4 7:4 6:4 5:4 | 5:6 4:2 3:8 | 4:4 3:4 2:4 1:4 | 7,:12 r:4",
      .grooves = {DrivingRock, Heavy, HalfTime},
      .sections =
          {
              {.bars = 8, .chords = "1 6 4 5", .parts = PadPart | ArpPart | CounterPart, .energy = 0.35, .build = true},
              {.bars = 12, .chords = "1 6 4 5", .parts = FullNoCounter, .theme = Theme::A, .groove = 0, .energy = 0.7},
              {.bars = 12, .chords = "6 5 4 5", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.7},
              {.bars = 12, .chords = "1 6 4 5", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 0, .energy = 0.8},
              {.bars = 12, .chords = "1 4 5 1", .parts = Quiet | DrumPart, .groove = 2, .energy = 0.5, .build = true},
              {.bars = 16, .chords = "4 1 6 5", .parts = Full, .theme = Theme::B, .variation = Variation::Inverted, .groove = 1, .energy = 0.7},
              {.bars = 16, .chords = "6 5 4 5", .parts = Full, .theme = Theme::B, .variation = Variation::High, .groove = 0, .energy = 0.85},
              {.bars = 12, .chords = "1 6 4 5", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 1, .energy = 0.9},
              {.bars = 11, .chords = "1 6 4 5", .parts = Full, .theme = Theme::A, .variation = Variation::Third, .groove = 0, .energy = 0.85, .lift = 1},
              {.bars = 4, .chords = "6 5 1 1", .parts = Ending, .groove = 1, .energy = 0.6, .lift = 1, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.4,
      .room = Cavern(),
      .roomSend = 0.7,
      .seed = 0x6547,
      .playedSeconds = LevelPlayedSeconds(6035),
  };
}

// Nine sections total 112 bars. Played time is (8670 − 310) / 60 ≈ 139.33 seconds, the longest of
// the nine levels.
TrackScore Uranus() {
  return {
      .name = "LevelTrack7",
      .seconds = 217.8,
      .channels = 2,
      .tonic = 59,
      .mode = Mode::Phrygian,
      .beatsPerBar = 4,
      .orchestra = {Voice::GlassPad, Voice::GrowlBass, Voice::Bell, Voice::SquareLead,
                    Voice::Strings, Kit::Clank},
      .bassLine = "RRR.RRO.RR.RRO5R",
      .arpeggio = "0.2.4.1.3.5.2.4.",
      .themeA = "1:3 2:3 1:2 5:4 4:4 | 2:3 3:3 2:2 6:8 | 1:3 2:3 1:2 5:2 6:2 7:4 | 1':12 r:4",
      .themeB = "5:4 4:4 3:4 2:4 | 7,:4 1:4 2:8 | 3:4 5:4 1':8 | 2':12 r:4",
      .grooves = {DrivingRock, Heavy, Breakbeat},
      .sections =
          {
              {.bars = 11, .chords = "1 2 1 2", .parts = BassPart | DrumPart | ArpPart, .groove = 2, .energy = 0.55, .build = true},
              {.bars = 16, .chords = "1 2 1 2", .parts = FullNoCounter, .theme = Theme::A, .groove = 0, .energy = 0.75},
              {.bars = 16, .chords = "1 7 6 2", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.75},
              {.bars = 8, .chords = "4 2 1 1", .parts = Quiet | DrumPart, .groove = 2, .energy = 0.55, .build = true},
              {.bars = 16, .chords = "1 2 1 2", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 0, .energy = 0.85},
              {.bars = 8, .chords = "1 7 6 2", .parts = Full, .theme = Theme::B, .variation = Variation::High, .groove = 1, .energy = 0.85},
              {.bars = 16, .chords = "1 2 1 2", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 0, .energy = 0.9, .lift = 1},
              {.bars = 13, .chords = "1 7 6 2", .parts = Full, .theme = Theme::B, .variation = Variation::Fragment, .groove = 1, .energy = 0.85, .lift = 1},
              {.bars = 8, .chords = "2 2 2 2 1 1 1 1", .parts = Ending, .groove = 0, .energy = 0.6, .lift = 1, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.45,
      .room = Cavern(),
      .roomSend = 0.7,
      .seed = 0x7A4A,
      .playedSeconds = LevelPlayedSeconds(8670),
  };
}

// Twelve sections total 154 bars over 359.1 seconds, the longest level track. It is one of the two
// tracks with four grooves, so its sections use .groove values 0 to 3. It sets slotVolume to 100,
// and plays for (8625 − 310) / 60 ≈ 138.58 seconds.
TrackScore Neptune() {
  return {
      .name = "LevelTrack8",
      .seconds = 359.1,
      .channels = 2,
      .tonic = 54,
      .mode = Mode::Minor,
      .beatsPerBar = 4,
      .orchestra = {Voice::DarkPad, Voice::GrowlBass, Voice::PulseArp, Voice::SawLead, Voice::Choir,
                    Kit::Deep},
      .bassLine = "R.ROR.R5R.ROR.7O",
      .arpeggio = "0123210101232101",
      .themeA = "5:8 6:4 5:4 | 3:8 1:8 | 5:4 6:4 7:4 2':4 | 1':12 7:4",
      .themeB = "3':4 2':4 1':4 7:4 | 1':8 5:8 | 6:4 5:4 4:4 3:4 | 2:16",
      .grooves = {Heavy, Breakbeat, DrivingRock, HalfTime},
      .sections =
          {
              {.bars = 9, .chords = "1 6 3 7", .parts = Ambient | CounterPart | DrumPart, .groove = 3, .energy = 0.4, .build = true},
              {.bars = 16, .chords = "1 6 3 7", .parts = FullNoCounter, .theme = Theme::A, .groove = 0, .energy = 0.7},
              {.bars = 16, .chords = "4 1 6 7", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.7},
              {.bars = 6, .chords = "6 4 1 5", .parts = Quiet | DrumPart, .groove = 3, .energy = 0.5, .build = true},
              {.bars = 16, .chords = "1 6 3 7", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 2, .energy = 0.8},
              {.bars = 16, .chords = "6 4 1 5", .parts = Full, .theme = Theme::A, .variation = Variation::Third, .groove = 1, .energy = 0.75},
              {.bars = 16, .chords = "4 1 6 7", .parts = Full, .theme = Theme::B, .variation = Variation::High, .groove = 0, .energy = 0.85},
              {.bars = 16, .chords = "6 7 1 1", .parts = Ambient | CounterPart, .energy = 0.4},
              {.bars = 8, .chords = "6 7 1 1", .parts = Groove4 | CounterPart, .groove = 3, .energy = 0.55, .build = true},
              {.bars = 16, .chords = "1 6 3 7", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 2, .energy = 0.9, .lift = 2},
              {.bars = 11, .chords = "4 1 6 7", .parts = Full, .theme = Theme::B, .variation = Variation::Inverted, .groove = 1, .energy = 0.85, .lift = 2},
              {.bars = 8, .chords = "6 6 7 7 1 1 1 1", .parts = Ending, .groove = 0, .energy = 0.6, .lift = 2, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.45,
      .room = Cavern(),
      .roomSend = 0.75,
      .seed = 0x8E97,
      .slotVolume = 100,
      .playedSeconds = LevelPlayedSeconds(8625),
  };
}

// Eleven sections total 144 bars. It has four grooves, with .groove values 0 to 3, and the highest
// pumping in the file, 0.5. Played time is (6810 − 310) / 60 ≈ 108.33 seconds.
TrackScore Pluto() {
  // As in every track here, only the last section sets .finale. Each .groove used stays below the
  // track's number of grooves.
  return {
      .name = "LevelTrack9",
      .seconds = 248.3,
      .channels = 2,
      .tonic = 61,
      .mode = Mode::PhrygianDominant,
      .beatsPerBar = 4,
      .orchestra = {Voice::DarkPad, Voice::AcidBass, Voice::PulseArp, Voice::SawLead, Voice::Choir,
                    Kit::Industrial},
      .bassLine = "RRORRRORRR5RROR.",
      .arpeggio = "0120120120120121",
      .themeA =
          "1:2 2:2 3:2 2:2 1:2 r:2 5:4 | 6:2 5:2 4:2 3:2 2:4 r:4 | "
          "1:2 2:2 3:2 4:2 5:2 6:2 7:2 1':2 | 2':8 1':8",
      .themeB = "1':4 7:2 6:2 5:4 4:4 | 2:4 3:4 2:8 | 5:4 4:2 3:2 2:4 1:4 | 1:16",
      .grooves = {Gallop, Pound, Heavy, HalfTime},
      .sections =
          {
              {.bars = 13, .chords = "1 2 1 2", .parts = BassPart | DrumPart, .groove = 0, .energy = 0.6, .build = true},
              {.bars = 16, .chords = "1 2 1 2", .parts = FullNoCounter, .theme = Theme::A, .groove = 0, .energy = 0.8},
              {.bars = 16, .chords = "4 2 1 1", .parts = Full, .theme = Theme::B, .groove = 1, .energy = 0.8},
              {.bars = 4, .chords = "7 2 1 1", .parts = Quiet | DrumPart, .groove = 3, .energy = 0.6, .build = true},
              {.bars = 16, .chords = "1 2 1 2", .parts = Full, .theme = Theme::A, .variation = Variation::Ornamented, .groove = 0, .energy = 0.9},
              {.bars = 16, .chords = "7 2 1 1", .parts = Full, .theme = Theme::A, .variation = Variation::Inverted, .groove = 2, .energy = 0.85},
              {.bars = 16, .chords = "4 2 1 1", .parts = Full, .theme = Theme::B, .variation = Variation::High, .groove = 1, .energy = 0.9},
              {.bars = 8, .chords = "1 2 7 1", .parts = Groove4 | CounterPart, .groove = 3, .energy = 0.65, .build = true},
              {.bars = 16, .chords = "1 2 1 2", .parts = Full, .theme = Theme::A, .variation = Variation::High, .groove = 0, .energy = 0.95},
              {.bars = 15, .chords = "1 2 1 2", .parts = Full, .theme = Theme::A, .variation = Variation::Fragment, .groove = 1, .energy = 0.95, .lift = 1},
              {.bars = 8, .chords = "2 2 2 2 1 1 1 1", .parts = Ending, .groove = 1, .energy = 0.7, .lift = 1, .finale = true},
          },
      .tailSeconds = 4.0,
      .pumping = 0.5,
      .room = Cavern(),
      .roomSend = 0.65,
      .seed = 0x9B1,
      .playedSeconds = LevelPlayedSeconds(6810),
  };
}

// clang-format on

}  // namespace

// Positions 0 to 2 hold the title, game-over and credits tracks. Positions 3 to 11 hold the levels
// in order, LevelTrack1 to LevelTrack9.
const std::vector<TrackScore>& Tracks() {
  // A function-local static is built once, on the first call, and C++ makes that initialisation
  // thread-safe; later calls reuse the same vector.
  static const std::vector<TrackScore> tracks = {
      Title(), GameOver(), Credits(), Mercury(), Venus(),   Earth(),
      Mars(),  Jupiter(),  Saturn(),  Uranus(),  Neptune(), Pluto(),
  };
  // The returned reference stays valid for the rest of the program, because the vector is static.
  return tracks;
}

}  // namespace vantrell::audiotool
