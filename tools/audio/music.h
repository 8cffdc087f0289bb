// The tracks, written as data: a key, an orchestra, grooves, themes and a
// list of sections; and the sequencer that plays them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/audio/balance.h"
#include "tools/audio/dsp.h"
#include "tools/audio/instruments.h"
#include "tools/audio/sound.h"

namespace vantrell::audiotool {

enum class Mode {
  Major,
  Minor,
  Dorian,
  Phrygian,
  Lydian,
  Mixolydian,
  HarmonicMinor,
  PhrygianDominant
};

// How a section plays a theme.
enum class Variation {
  Plain,
  Ornamented,  // passing and neighbour notes fill the long notes
  High,        // an octave up
  Third,       // shifted a third up the scale, then fitted to the chords
  Inverted,    // mirrored around its first note
  Fragment,    // only its opening half, repeated
};

enum class Theme { None, A, B };

// The parts a section plays, as a bit set.
enum Part : std::uint8_t {
  PadPart = 1,
  BassPart = 2,
  ArpPart = 4,
  LeadPart = 8,
  CounterPart = 16,
  DrumPart = 32,
};
inline constexpr std::uint8_t AllParts =
    PadPart | BassPart | ArpPart | LeadPart | CounterPart | DrumPart;

inline constexpr int NoGroove = -1;

struct Section {
  int bars;
  // One chord per bar, cycled: scale degrees 1..7, a trailing 7 adds the
  // seventh, s suspends the third; "4/5" shares a bar between two chords.
  std::string_view chords;
  std::uint8_t parts;
  Theme theme = Theme::None;
  Variation variation = Variation::Plain;
  int groove = NoGroove;  // index into the track's grooves
  double energy = 0.5;    // 0..1: loudness of the hits, brightness of the voices
  int lift = 0;           // semitones above the key, for a lifted last chorus
  bool build = false;     // rises towards the next section, with a sweep
  bool finale = false;    // holds its chords to the end and lets them ring
};

// One bar of drums, a string per drum, a character per sixteenth:
// X accent, x hit, o ghost, . rest. An empty string is silent.
struct Groove {
  std::string_view kick = {}, snare = {}, clap = {}, closedHat = {}, openHat = {}, ride = {},
                   shaker = {};
};

struct Orchestra {
  Voice pad, bass, arp, lead, counter;
  Kit kit;
};

struct TrackScore {
  std::string_view name;
  double seconds;
  int channels;
  int tonic;  // MIDI note of the key's root near the middle of the piano
  Mode mode;
  int beatsPerBar;
  Orchestra orchestra;
  // A character per sixteenth, cycled: R root, O its octave, 5 fifth,
  // 3 third, 7 the seventh below, - holds, . rests.
  std::string_view bassLine;
  // Chord tones counted up from the middle of the piano (0 the lowest), a
  // character per sixteenth, cycled; . rests.
  std::string_view arpeggio;
  // Scale degrees with ' for an octave up and , down, each with :length in
  // sixteenths; r rests; | marks bars for the reader.
  std::string_view themeA;
  std::string_view themeB;
  std::vector<Groove> grooves;
  std::vector<Section> sections;
  double tailSeconds;  // the last chord rings this long after the last bar
  double pumping;      // 0..1: how far the kick ducks pads and bass
  RoomShape room;
  double roomSend;
  std::uint64_t seed;
  int slotVolume = 79;  // what the game plays it at
  double heardLufs = MusicHeardLufs;
  // How long its screen plays it at full volume, for a level its length
  // less the fade; 0 for the whole track.
  double playedSeconds = 0.0;
};

const std::vector<TrackScore>& Tracks();

// The beats per minute that make the sections fill the track's length.
double FittedTempo(const TrackScore& score);
// Where each section starts, in seconds from the track's start.
std::vector<double> SectionStarts(const TrackScore& score);
Sound RenderTrack(const TrackScore& score);
std::vector<std::uint8_t> EncodeTrack(const TrackScore& score, const Sound& sound);

}  // namespace vantrell::audiotool
