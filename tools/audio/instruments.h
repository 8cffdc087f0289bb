// The voices the tracks are played on, and the drum kits.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/audio/dsp.h"
#include "tools/audio/sound.h"

namespace vantrell::audiotool {

enum class Voice {
  WarmPad,
  GlassPad,
  DarkPad,
  Choir,
  Strings,
  SubBass,
  RoundBass,
  AcidBass,
  GrowlBass,
  SawLead,
  SquareLead,
  FluteLead,
  BrassLead,
  Pluck,
  ElectricPiano,
  Bell,
  PulseArp,
};

struct Note {
  double start;     // seconds
  double length;    // seconds the key is held
  double pitch;     // MIDI note number
  double velocity;  // 0..1
  double pan;       // -1..1
};

// Renders one note into the bus. `brightness` (0..1) opens or closes the
// voice's filter with the music's energy.
void PlayNote(Voice voice, const Note& note, double brightness, double rate, StereoBus& bus,
              Random& random);

// Every level has a kit of its own, so that no two share a kick.
enum class Kit { Soft, Electro, Punchy, Heavy, Industrial, Glass, Tight, Boom, Clank, Deep };

enum class Drum {
  Kick,
  Snare,
  Clap,
  ClosedHat,
  OpenHat,
  Ride,
  Crash,
  LowTom,
  HighTom,
  Shaker,
  Count
};

// The kit's drums, each struck once at full strength, ready to be mixed.
class DrumKit {
 public:
  DrumKit(Kit kit, double rate, std::uint64_t seed);
  const std::vector<float>& Sample(Drum drum) const {
    return samples_[static_cast<std::size_t>(drum)];
  }

 private:
  std::vector<std::vector<float>> samples_;
};

}  // namespace vantrell::audiotool
