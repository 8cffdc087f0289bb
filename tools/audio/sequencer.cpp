// Turns a track's data into notes and drum hits, plays them on the voices,
// and mixes the parts through a room into a mastered clip.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/audio/loudness.h"
#include "tools/audio/music.h"

namespace vantrell::audiotool {

namespace {

constexpr int MusicRate = 44100;
// A step is a sixteenth note: four per beat, so a 4/4 bar has 16 steps.
constexpr int StepsPerBeat = 4;
constexpr int DegreesPerOctave = 7;
constexpr int Octave = 12;

// Semitones of each mode's seven degrees above its root. Indexed by Mode.
constexpr std::array<std::array<int, 7>, 8> Scales = {{
    {0, 2, 4, 5, 7, 9, 11},  // Major
    {0, 2, 3, 5, 7, 8, 10},  // Minor
    {0, 2, 3, 5, 7, 9, 10},  // Dorian
    {0, 1, 3, 5, 7, 8, 10},  // Phrygian
    {0, 2, 4, 6, 7, 9, 11},  // Lydian
    {0, 2, 4, 5, 7, 9, 10},  // Mixolydian
    {0, 2, 3, 5, 7, 8, 11},  // HarmonicMinor
    {0, 1, 4, 5, 7, 8, 10},  // PhrygianDominant
}};

// Where each part sits, in semitones from the track's tonic.
constexpr int PadWindowLow = -3;
// Windows are the lowest semitone of a one-octave span; PlaceAbove puts each tone in [low,
// low+11].
constexpr int BassWindowLow = -24;
constexpr int ArpWindowLow = 7;
constexpr int LeadDegreeOneOffset = 12;
constexpr int CounterWindowLow = 2, CounterWindowHigh = 17;
constexpr double SparseArpeggioEnergy = 0.4;

// gain scales the part into the master, roomSend scales its mono feed to the room, and pumped sets
// how much of the kick ducking curve the part follows (0 means none).
struct PartMix {
  double gain;
  double roomSend;
  double pumped;  // share of the track's pumping this part takes
};
constexpr PartMix PadMix{0.34, 0.6, 1.0};
constexpr PartMix BassMix{0.55, 0.04, 0.7};
constexpr PartMix ArpMix{0.24, 0.45, 0.8};
constexpr PartMix LeadMix{0.42, 0.38, 0.0};
constexpr PartMix CounterMix{0.26, 0.5, 0.6};
constexpr PartMix DrumMix{0.5, 0.12, 0.0};

// pattern is a pointer to the Groove field holding this lane's hit string. Lanes are struck in
// table order at every step.
struct DrumLane {
  Drum drum;
  std::string_view Groove::*pattern;
  double gain;
  double pan;
  double roomSend;
};
constexpr std::array<DrumLane, 7> DrumLanes = {{
    {Drum::Kick, &Groove::kick, 0.85, 0.0, 0.0},
    {Drum::Snare, &Groove::snare, 0.7, 0.05, 0.25},
    {Drum::Clap, &Groove::clap, 0.5, -0.05, 0.3},
    {Drum::ClosedHat, &Groove::closedHat, 0.4, 0.3, 0.1},
    {Drum::OpenHat, &Groove::openHat, 0.35, 0.3, 0.15},
    {Drum::Ride, &Groove::ride, 0.22, -0.35, 0.2},
    {Drum::Shaker, &Groove::shaker, 0.22, -0.25, 0.1},
}};
constexpr double CrashGain = 0.42, TomGain = 0.55;

// Scale degree (0 is the root, 7 the octave) to semitones above the tonic.
int DegreeToSemitones(Mode mode, int degree) {
  // Floor division keeps negative degrees correct. For degree -1: octave = -((1+6)/7) = -1 and
  // index 6, so Major gives 11-12 = -1. Degree 9 gives octave 1, index 2, so 4+12 = 16.
  const auto& scale = Scales[static_cast<std::size_t>(mode)];
  const int octave = degree >= 0 ? degree / DegreesPerOctave : -((-degree + 6) / DegreesPerOctave);
  const int index = degree - octave * DegreesPerOctave;
  return scale[static_cast<std::size_t>(index)] + Octave * octave;
}

int Wrap(int semitones) {
  // Always lands in 0..11, even for negatives: Wrap(-3) = 9.
  return ((semitones % Octave) + Octave) % Octave;
}

// Places a pitch class in the octave that starts at `low`.
int PlaceAbove(int pitchClass, int low) {
  // The result lies in [low, low+11]. PlaceAbove(9, -3) gives -3 + Wrap(12) = -3, while
  // PlaceAbove(4, -3) gives 4.
  return low + Wrap(pitchClass - low);
}

struct Chord {
  int startStep;
  int endStep;
  std::vector<int> tones;  // semitones above the tonic, root first, ascending
  // Added on top of every part's pitch for this chord, shifting the whole harmony.
  int lift;
};

std::vector<int> ChordTones(Mode mode, std::string_view token) {
  // The first character is the root as a 1-based scale degree. Thirds are stacked from it, an 's'
  // replaces the middle note with the fourth, and a '7' after the first character adds the
  // seventh. In Major, "5s7" gives degrees 4,7,8,10, which are semitones 7,12,14,17. Tones always
  // number at least three.
  const int root = token[0] - '1';
  std::vector<int> degrees = {root, root + 2, root + 4};
  if (token.find('s') != std::string_view::npos) degrees[1] = root + 3;
  if (token.find('7', 1) != std::string_view::npos) degrees.push_back(root + 6);
  std::vector<int> tones;
  for (int d : degrees) tones.push_back(DegreeToSemitones(mode, d));
  return tones;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    // Clamping npos to the size lets the last piece end at the text's end. Empty pieces are
    // dropped, so repeated separators collapse: "a  b" gives {a, b}.
    const std::size_t end = std::min(text.find(separator, begin), text.size());
    if (end > begin) parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

struct Timeline {
  double secondsPerStep;
  int stepsPerBar;
  // Holds one more entry than there are sections, so callers can read index+1 as a section's end.
  std::vector<int> sectionStartStep;  // one per section, plus the end
  std::vector<Chord> chords;

  double Seconds(double step) const { return step * secondsPerStep; }
  // Linear scan for the first chord ending after step. Steps at or past the last chord's end get
  // the last chord.
  const Chord& ChordAt(int step) const {
    for (const Chord& chord : chords) {
      if (step < chord.endStep) return chord;
    }
    return chords.back();
  }
};

Timeline BuildTimeline(const TrackScore& score) {
  Timeline timeline;
  timeline.stepsPerBar = score.beatsPerBar * StepsPerBeat;
  // Uses the fitted tempo so the sections fill the track up to its tail.
  timeline.secondsPerStep = 60.0 / FittedTempo(score) / StepsPerBeat;
  int step = 0;
  for (const Section& section : score.sections) {
    timeline.sectionStartStep.push_back(step);
    const std::vector<std::string_view> bars = Split(section.chords, ' ');
    for (int bar = 0; bar < section.bars; ++bar) {
      const std::vector<std::string_view> shared =
          Split(bars[static_cast<std::size_t>(bar) % bars.size()], '/');
      // A '/' divides one bar between chords: in a 16-step bar, "1/4" gives each chord 8 steps.
      const int stepsEach = timeline.stepsPerBar / static_cast<int>(shared.size());
      for (std::string_view token : shared) {
        timeline.chords.push_back(
            {step, step + stepsEach, ChordTones(score.mode, token), section.lift});
        step += stepsEach;
      }
    }
  }
  timeline.sectionStartStep.push_back(step);
  return timeline;
}

// ---- Themes ----

struct ThemeNote {
  // Notes follow one another with no gaps, so each step is the running sum of earlier lengths.
  int step;    // from the theme's start
  int length;  // sixteenths
  int degree;  // 0 is the key's root
  bool rest;
};

struct ParsedTheme {
  std::vector<ThemeNote> notes;
  int length = 0;
};

// Tokens look like "5:4", "r", or "1'". A missing ":N" means 2 sixteenths, and '|' bar marks are
// ignored. "1 3:4 5'" parses to degree 0 at step 0 (length 2), degree 2 at step 2 (length 4) and
// degree 11 at step 6 (length 2), for a total length of 8.
ParsedTheme ParseTheme(std::string_view text) {
  ParsedTheme theme;
  for (std::string_view token : Split(text, ' ')) {
    if (token == "|") continue;
    const std::size_t colon = token.find(':');
    const int length =
        colon == std::string_view::npos ? 2 : std::stoi(std::string(token.substr(colon + 1)));
    const std::string_view pitch = token.substr(0, colon);
    ThemeNote note{theme.length, length, 0, pitch[0] == 'r'};
    if (!note.rest) {
      note.degree = pitch[0] - '1';
      for (char mark : pitch.substr(1)) {
        // Each ' lifts the note an octave (seven degrees) and each ',' lowers it one.
        if (mark == '\'') note.degree += DegreesPerOctave;
        if (mark == ',') note.degree -= DegreesPerOctave;
      }
    }
    theme.notes.push_back(note);
    theme.length += length;
  }
  return theme;
}

// out starts as a copy, so length is unchanged by every variation. Only Ornamented draws from
// random, so whether a section is ornamented shifts all later random draws.
ParsedTheme Vary(const ParsedTheme& theme, Variation variation, Random& random) {
  ParsedTheme out = theme;
  const int firstDegree = theme.notes.empty() ? 0 : theme.notes.front().degree;
  switch (variation) {
    case Variation::Plain:
      break;
    case Variation::High:
      for (ThemeNote& n : out.notes) n.degree += DegreesPerOctave;
      break;
    case Variation::Third:
      for (ThemeNote& n : out.notes) n.degree += 2;
      break;
    case Variation::Inverted:
      // Mirrors around the first note: with a first degree of 4, a 6 becomes a 2.
      for (ThemeNote& n : out.notes) n.degree = 2 * firstDegree - n.degree;
      break;
    case Variation::Fragment: {
      out.notes.clear();
      // The first half is played twice, and a note crossing the midpoint is cut there. With length
      // 16, a note at step 6 of length 4 becomes length 2.
      const int half = theme.length / 2;
      for (int copy = 0; copy < 2; ++copy) {
        for (ThemeNote n : theme.notes) {
          if (n.step >= half) break;
          n.length = std::min(n.length, half - n.step);
          n.step += copy * half;
          out.notes.push_back(n);
        }
      }
      break;
    }
    case Variation::Ornamented: {
      out.notes.clear();
      for (std::size_t i = 0; i < theme.notes.size(); ++i) {
        const ThemeNote& n = theme.notes[i];
        // Only sounding notes of a quarter or longer may be ornamented, each with a 65% chance.
        const bool longEnough = !n.rest && n.length >= 4;
        if (!longEnough || !random.Chance(0.65)) {
          out.notes.push_back(n);
          continue;
        }
        const ThemeNote* next = i + 1 < theme.notes.size() ? &theme.notes[i + 1] : nullptr;
        int direction = 1;
        if (next && !next->rest && next->degree < n.degree) direction = -1;
        // The note is shortened and its tail becomes passing notes stepping toward the next note,
        // keeping total timing. A degree-2 note of length 8 followed by a lower note becomes
        // degree 2 for 4 steps, then 1 and 0 for 2 steps each.
        const int tail = n.length >= 8 ? 4 : 2;
        out.notes.push_back({n.step, n.length - tail, n.degree, false});
        if (tail == 4) {
          out.notes.push_back({n.step + n.length - 4, 2, n.degree + direction, false});
          out.notes.push_back({n.step + n.length - 2, 2, n.degree + 2 * direction, false});
        } else {
          out.notes.push_back({n.step + n.length - 2, 2, n.degree + direction, false});
        }
      }
      break;
    }
  }
  return out;
}

// Moves a note onto the nearest tone of the chord under it.
int FitToChord(int semitones, const Chord& chord) {
  // Every pitch class has a copy within six semitones, so the starting distance of 12 is always
  // beaten and the result is always a chord tone. Strict < keeps the earliest-listed tone on ties.
  // From 5 over {0,4,7}, the candidates are at distances 5, 1 and 2, so the result is 4.
  int best = semitones;
  int bestDistance = Octave;
  for (int tone : chord.tones) {
    for (int candidate = PlaceAbove(tone, semitones - 6); candidate <= semitones + 6;
         candidate += Octave) {
      const int distance = std::abs(candidate - semitones);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = candidate;
      }
    }
  }
  return best;
}

bool IsChordTone(int semitones, const Chord& chord) {
  // Compares pitch classes, so octave copies count as chord tones.
  return std::any_of(chord.tones.begin(), chord.tones.end(),
                     [&](int tone) { return Wrap(tone - semitones) == 0; });
}

// ---- Note lists per part ----

struct PartNotes {
  std::vector<Note> notes;
  // Parallel to notes, and RenderPart relies on matching indices; Add keeps both vectors the same
  // length.
  std::vector<double> brightness;  // one per note
  void Add(const Note& note, double bright) {
    notes.push_back(note);
    brightness.push_back(bright);
  }
};

struct Composer {
  const TrackScore& score;
  const Timeline& timeline;
  // Seeded from the score, so composition repeats for the same seed. Changing the order of
  // composing calls changes every later random draw.
  Random random;
  PartNotes pad, bass, arp, lead, counter;
  // Carries across sections, so the counter line continues where the previous section left it.
  int counterPitch;
  ParsedTheme themeA, themeB;

  Composer(const TrackScore& s, const Timeline& t)
      : score(s), timeline(t), random(s.seed), counterPitch(s.tonic + 9) {
    themeA = ParseTheme(score.themeA);
    themeB = ParseTheme(score.themeB);
  }

  double EnergyAt(std::size_t index, int step) const {
    const Section& section = score.sections[index];
    // Only build sections that have a following section ramp. For example, a section at 0.3
    // building to 0.9 reads 0.6 halfway through.
    if (!section.build || index + 1 >= score.sections.size()) return section.energy;
    const int start = timeline.sectionStartStep[index];
    const int end = timeline.sectionStartStep[index + 1];
    const double t = static_cast<double>(step - start) / (end - start);
    return Lerp(section.energy, score.sections[index + 1].energy, t);
  }

  double Velocity(double energy) {
    // Maps energy 0..1 to 0.62..1.0, then applies ±6% random jitter.
    return (0.62 + 0.38 * energy) * (0.94 + 0.06 * random.Bipolar());
  }

  void ComposeSection(std::size_t index) {
    const Section& section = score.sections[index];
    const int start = timeline.sectionStartStep[index];
    const int end = timeline.sectionStartStep[index + 1];
    // A zero endSeconds marks a section that is not the finale; the compose methods test finaleEnd
    // > 0.
    const double endSeconds = section.finale ? timeline.Seconds(end) : 0.0;
    if (section.parts & PadPart) ComposePad(index, start, end, endSeconds);
    if (section.parts & BassPart) ComposeBass(index, start, end, endSeconds);
    if ((section.parts & ArpPart) && !section.finale) ComposeArp(index, start, end);
    if ((section.parts & LeadPart) && section.theme != Theme::None) ComposeLead(index, start, end);
    if ((section.parts & LeadPart) && section.finale)
      ComposeLastNote(index, start, end, endSeconds);
    if (section.parts & CounterPart) ComposeCounter(index, start, end, endSeconds);
  }

  // Held chords; a chord that repeats is held on rather than struck again.
  void ComposePad(std::size_t index, int start, int end, double finaleEnd) {
    int spanStart = start;
    for (int step = start; step < end;) {
      const Chord& chord = timeline.ChordAt(step);
      const bool last = chord.endStep >= end;
      // Consecutive chords with the same tones extend one span, and only a change or the section's
      // end emits it.
      const bool changes = last || timeline.ChordAt(chord.endStep).tones != chord.tones;
      step = chord.endStep;
      if (!changes) continue;
      const double from = timeline.Seconds(spanStart);
      // In the finale, the last span rings to finaleEnd rather than to the step grid.
      const double to = finaleEnd > 0.0 && last ? finaleEnd : timeline.Seconds(std::min(step, end));
      const double energy = EnergyAt(index, spanStart);
      for (int tone : chord.tones) {
        // Each tone lands in [-3, 8] above the tonic plus lift, so the voicing stays inside one
        // octave. For example, tone 9 sits at -3.
        const int pitch = score.tonic + chord.lift + PlaceAbove(tone, PadWindowLow);
        // The extra 20 ms overlaps the next span.
        pad.Add({from, to - from + 0.02, static_cast<double>(pitch), Velocity(energy) * 0.8,
                 0.5 * random.Bipolar()},
                energy);
      }
      spanStart = step;
    }
  }

  int BassPitch(const Chord& chord, char symbol) {
    // The root is placed in [-24, -13]. For chord {7,11,14}, root = -24 + Wrap(31) = -17, and '5'
    // adds Wrap(7) = 7, giving -10.
    const int root = score.tonic + chord.lift + PlaceAbove(chord.tones[0], BassWindowLow);
    switch (symbol) {
      case 'O':
        return root + Octave;
      case '5':
        return root + Wrap(chord.tones[2] - chord.tones[0]);
      case '3':
        return root + Wrap(chord.tones[1] - chord.tones[0]);
      case '7':
        // The leading note sits two semitones below when the chord root is the key's root, and one
        // semitone below otherwise.
        return root - (Wrap(chord.tones[0] - DegreeToSemitones(score.mode, 0)) == 0 ? 2 : 1);
      default:
        return root;
    }
  }

  void ComposeBass(std::size_t index, int start, int end, double finaleEnd) {
    const std::string_view line = score.bassLine;
    if (finaleEnd > 0.0) {
      // The ending holds each chord's root; the last one rings to the end.
      for (int step = start; step < end;) {
        const Chord& chord = timeline.ChordAt(step);
        const int until = std::min(chord.endStep, end);
        const double to = until >= end ? finaleEnd : timeline.Seconds(until);
        bass.Add({timeline.Seconds(step), to - timeline.Seconds(step),
                  static_cast<double>(BassPitch(chord, 'R')), 0.85, 0.0},
                 0.4);
        step = until;
      }
      return;
    }
    for (int step = start; step < end; ++step) {
      // bassLine cycles from the section start: '.' is a rest, '-' extends the note before it, and
      // any other symbol strikes. "R--.O-" gives R for 3 steps and O for 2.
      const char symbol = line[static_cast<std::size_t>(step - start) % line.size()];
      if (symbol == '.' || symbol == '-') continue;
      int length = 1;
      // Extensions stop at the section end, so a note never spills into the next section.
      while (step + length < end &&
             line[static_cast<std::size_t>(step + length - start) % line.size()] == '-') {
        ++length;
      }
      const Chord& chord = timeline.ChordAt(step);
      const double energy = EnergyAt(index, step);
      bass.Add({timeline.Seconds(step), timeline.Seconds(length) * 0.85,
                static_cast<double>(BassPitch(chord, symbol)), Velocity(energy), 0.0},
               energy);
    }
  }

  void ComposeArp(std::size_t index, int start, int end) {
    const std::string_view pattern = score.arpeggio;
    bool left = true;
    for (int step = start; step < end; ++step) {
      const char symbol = pattern[static_cast<std::size_t>(step - start) % pattern.size()];
      // Only digits sound; a digit picks a tone from the chord sorted within [7, 18].
      if (symbol < '0' || symbol > '9') continue;
      const double energy = EnergyAt(index, step);
      // Quiet passages thin the pattern to every other note.
      if (energy < SparseArpeggioEnergy && (step - start) % 2 == 1) continue;
      const Chord& chord = timeline.ChordAt(step);
      std::vector<int> stack;
      for (int tone : chord.tones) stack.push_back(PlaceAbove(tone, ArpWindowLow));
      std::sort(stack.begin(), stack.end());
      const auto k = static_cast<std::size_t>(symbol - '0');
      // Digits past the stack climb octaves: with three tones, '4' plays stack[1] + 12.
      const int pitch = score.tonic + chord.lift + stack[k % stack.size()] +
                        Octave * static_cast<int>(k / stack.size());
      arp.Add({timeline.Seconds(step), timeline.Seconds(1) * 0.9, static_cast<double>(pitch),
               Velocity(energy) * 0.9, left ? -0.4 : 0.4},
              energy);
      // Pan flips only on notes that sound, so skipped steps do not break the left-right
      // alternation.
      left = !left;
    }
  }

  void ComposeLead(std::size_t index, int start, int end) {
    const Section& section = score.sections[index];
    const ParsedTheme& base = section.theme == Theme::A ? themeA : themeB;
    if (base.length == 0) return;
    // The variation is drawn once per section, so every pass of the section shares the same
    // ornaments.
    const ParsedTheme theme = Vary(base, section.variation, random);
    const ParsedTheme answer = Answer(theme);
    int pass = 0;
    for (int offset = 0; start + offset < end; offset += theme.length, ++pass) {
      // Phrases pair up as question and answer: every second pass comes home.
      const ParsedTheme& phrase = pass % 2 == 0 ? theme : answer;
      for (const ThemeNote& n : phrase.notes) {
        const int step = start + offset + n.step;
        if (n.rest || step >= end) continue;
        const Chord& chord = timeline.ChordAt(step);
        int semitones = DegreeToSemitones(score.mode, n.degree) + chord.lift;
        const bool onBeat = (step - start) % StepsPerBeat == 0;
        // Downbeat notes of an eighth or longer, and any note of a quarter or longer, are pulled
        // onto the chord. Shorter off-beat notes stay as passing tones. The lift is removed first
        // because chord tones exclude it.
        if ((onBeat && n.length >= 2) || n.length >= 4) {
          if (!IsChordTone(semitones - chord.lift, chord)) {
            semitones = FitToChord(semitones - chord.lift, chord) + chord.lift;
          }
        }
        // A note that would cross the section end is cut there.
        const int length = std::min(n.length, end - step);
        const double energy = EnergyAt(index, step);
        lead.Add({timeline.Seconds(step), timeline.Seconds(length) * 0.94,
                  static_cast<double>(score.tonic + LeadDegreeOneOffset + semitones),
                  Velocity(energy), 0.1},
                 energy);
      }
    }
  }

  // The same phrase, its last bar replaced by the key's root held through the
  // bar, in the octave nearest to where the phrase was heading.
  ParsedTheme Answer(const ParsedTheme& theme) const {
    // A theme no longer than one bar has no last bar to replace and is returned as is.
    const int lastBar = theme.length - timeline.stepsPerBar;
    if (lastBar <= 0) return theme;
    ParsedTheme answer;
    answer.length = theme.length;
    int previous = 0;
    for (const ThemeNote& n : theme.notes) {
      if (n.step >= lastBar) break;
      answer.notes.push_back(n);
      answer.notes.back().length = std::min(n.length, lastBar - n.step);
      if (!n.rest) previous = n.degree;
    }
    // Rounds the last sounded degree to the nearest octave of the root: degrees 0..3 give 0 and
    // 4..10 give 7. For example, previous 4 gives (4+3)/7 = 1, which is degree 7.
    const int octave = (previous + DegreesPerOctave / 2) / DegreesPerOctave;
    answer.notes.push_back({lastBar, timeline.stepsPerBar, octave * DegreesPerOctave, false});
    return answer;
  }

  // The tune comes to rest on the key's root as the last chord arrives.
  void ComposeLastNote(std::size_t index, int start, int end, double finaleEnd) {
    const Chord& last = timeline.ChordAt(end - 1);
    // Starts at the final chord or at the section start, whichever is later, and holds until
    // finaleEnd.
    const int from = std::max(start, last.startStep);
    lead.Add({timeline.Seconds(from), finaleEnd - timeline.Seconds(from),
              static_cast<double>(score.tonic + last.lift + LeadDegreeOneOffset), 0.8, 0.1},
             EnergyAt(index, from));
  }

  // A slow inner line that moves to the nearest tone of each new chord.
  void ComposeCounter(std::size_t index, int start, int end, double finaleEnd) {
    const int halfBar = timeline.stepsPerBar / 2;
    int heldFrom = start;
    // -1 means nothing is held yet, so the first flush emits nothing.
    int heldPitch = -1;
    // Emits the held pitch up to untilSeconds; a repeated target simply lengthens the held note.
    auto flush = [&](int until, double untilSeconds) {
      if (heldPitch < 0) return;
      const double energy = EnergyAt(index, heldFrom);
      counter.Add({timeline.Seconds(heldFrom), untilSeconds - timeline.Seconds(heldFrom),
                   static_cast<double>(heldPitch), Velocity(energy) * 0.85, -0.3},
                  energy);
      heldFrom = until;
    };
    for (int step = start; step < end; step += halfBar) {
      const Chord& chord = timeline.ChordAt(step);
      int target =
          FitToChord(counterPitch - score.tonic - chord.lift, chord) + score.tonic + chord.lift;
      // Leaning onto the third or fifth keeps the line from sitting on roots.
      if (Wrap(target - score.tonic - chord.lift - chord.tones[0]) == 0 && random.Chance(0.6)) {
        target = score.tonic + chord.lift +
                 PlaceAbove(chord.tones[1], counterPitch - score.tonic - chord.lift - 6);
      }
      while (target < score.tonic + CounterWindowLow) target += Octave;
      while (target > score.tonic + CounterWindowHigh) target -= Octave;
      if (target != heldPitch) {
        flush(step, timeline.Seconds(step));
        heldPitch = target;
        heldFrom = step;
      }
      counterPitch = target;
    }
    flush(end, finaleEnd > 0.0 ? finaleEnd : timeline.Seconds(end));
  }
};

// ---- Drums ----

double HitStrength(char symbol) {
  // 'X' is an accent, 'x' a normal hit and 'o' a ghost note; every other symbol is silent.
  switch (symbol) {
    case 'X':
      return 1.0;
    case 'x':
      return 0.72;
    case 'o':
      return 0.38;
    default:
      return 0.0;
  }
}

void Strike(StereoBus& bus, std::vector<float>& send, const std::vector<float>& sample,
            double seconds, double level, double pan, double roomSend) {
  // The start time truncates to a frame, and a sample reaching past the bus end is cut off.
  const auto start = static_cast<std::size_t>(seconds * MusicRate);
  for (std::size_t i = 0; i < sample.size() && start + i < bus.Frames(); ++i) {
    const double v = level * sample[i];
    bus.Add(start + i, v, pan);
    send[start + i] += static_cast<float>(v * roomSend);
  }
}

bool SectionHasDrums(const TrackScore& score, std::size_t index) {
  // The bounds check lets callers ask about index+1 past the last section.
  return index < score.sections.size() && (score.sections[index].parts & DrumPart) &&
         score.sections[index].groove != NoGroove;
}

// A rising sweep of noise into the next section.
void AddRiser(StereoBus& bus, std::vector<float>& send, double from, double to, Random& random) {
  // Band-passed noise sweeps exponentially from 400 Hz to 9 kHz, retuned every 16 frames. Its
  // level grows as t² up to 0.16 while it pans through two sine cycles. If first is not below
  // last, the loop never runs, so there is no division by zero.
  StateVariableFilter filter;
  const auto first = static_cast<std::size_t>(from * MusicRate);
  const auto last = std::min(bus.Frames(), static_cast<std::size_t>(to * MusicRate));
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / static_cast<double>(last - first);
    if ((i - first) % 16 == 0) filter.Set(ExpLerp(400.0, 9000.0, t), 0.5, MusicRate);
    const double v = 0.16 * t * t * filter.Band(random.Bipolar());
    bus.Add(i, v, std::sin(TwoPi * 2.0 * t) * 0.5);
    send[i] += static_cast<float>(v * 0.6);
  }
}

std::vector<double> PlayDrums(const TrackScore& score, const Timeline& timeline, StereoBus& bus,
                              std::vector<float>& send, Random& random) {
  const DrumKit kit(score.orchestra.kit, MusicRate, score.seed ^ 0xD4D4);
  std::vector<double> kicks;
  const int barSteps = timeline.stepsPerBar;
  for (std::size_t index = 0; index < score.sections.size(); ++index) {
    const Section& section = score.sections[index];
    const int start = timeline.sectionStartStep[index];
    const int end = timeline.sectionStartStep[index + 1];
    if (section.build) {
      const int riserSteps = std::min(end - start, 2 * barSteps);
      // Risers cover the last two bars, or the whole section if shorter, and are added even to
      // sections without drums.
      AddRiser(bus, send, timeline.Seconds(end - riserSteps), timeline.Seconds(end), random);
    }
    if (!SectionHasDrums(score, index)) continue;
    const Groove& groove = score.grooves[static_cast<std::size_t>(section.groove)];
    const double levelScale = 0.7 + 0.3 * section.energy;
    if (section.energy >= 0.4 || section.finale) {
      Strike(bus, send, kit.Sample(Drum::Crash), timeline.Seconds(start), CrashGain * levelScale,
             -0.2, 0.3);
    }
    // A finale gets only a crash and one kick at its start, with no groove.
    if (section.finale) {
      Strike(bus, send, kit.Sample(Drum::Kick), timeline.Seconds(start), levelScale, 0.0, 0.0);
      kicks.push_back(timeline.Seconds(start));
      continue;
    }
    const bool fillAtEnd = SectionHasDrums(score, index + 1) && !score.sections[index + 1].finale;
    for (int step = start; step < end; ++step) {
      // The pattern is indexed by position in the bar modulo its own length, so a shorter string
      // repeats within the bar.
      const auto inBar = static_cast<std::size_t>((step - start) % barSteps);
      // The fill covers the last half bar before a drummed, non-finale section. During it, only
      // kick and closed hat keep playing.
      const bool fillBar = fillAtEnd && end - step <= barSteps / 2;
      const double seconds = timeline.Seconds(step);
      for (const DrumLane& lane : DrumLanes) {
        const std::string_view pattern = groove.*lane.pattern;
        if (pattern.empty()) continue;
        if (fillBar && lane.drum != Drum::Kick && lane.drum != Drum::ClosedHat) continue;
        const double strength = HitStrength(pattern[inBar % pattern.size()]);
        if (strength <= 0.0) continue;
        const double level = strength * lane.gain * levelScale * (0.95 + 0.05 * random.Bipolar());
        Strike(bus, send, kit.Sample(lane.drum), seconds, level, lane.pan, lane.roomSend);
        if (lane.drum == Drum::Kick) kicks.push_back(seconds);
      }
      if (fillBar) {
        // Snare and toms rolling down into the next section, growing louder.
        const int left = end - step;
        // In a 16-step bar, left runs from 8 to 1: the snare plays for left 8..5, then toms
        // alternate, with 4 and 2 high and 3 and 1 low. swell = 1 - left/9 rises from 0.11 to
        // 0.89.
        const double swell = 1.0 - static_cast<double>(left) / (barSteps / 2 + 1);
        const Drum drum =
            left > barSteps / 4 ? Drum::Snare : (left % 2 ? Drum::LowTom : Drum::HighTom);
        const double gain = drum == Drum::Snare ? 0.55 : TomGain;
        Strike(bus, send, kit.Sample(drum), seconds, gain * (0.4 + 0.6 * swell) * levelScale,
               drum == Drum::LowTom ? -0.3 : 0.3, 0.25);
      }
    }
  }
  // Kick times drive the ducking curve later in RenderTrack.
  return kicks;
}

// ---- Mixing ----

void RenderPart(Voice voice, const PartNotes& part, StereoBus& bus, Random& random) {
  // brightness[i] pairs with notes[i]; see PartNotes.
  for (std::size_t i = 0; i < part.notes.size(); ++i) {
    PlayNote(voice, part.notes[i], part.brightness[i], MusicRate, bus, random);
  }
}

// Ping-pong echoes: each repeat crosses to the other side.
void AddEcho(StereoBus& bus, double delaySeconds, double feedback, double mix) {
  // Nothing happens if the delay rounds to zero frames or is as long as the bus.
  const auto delay = static_cast<std::size_t>(delaySeconds * MusicRate);
  if (delay == 0 || delay >= bus.Frames()) return;
  std::vector<float> echoLeft(bus.Frames(), 0.0f), echoRight(bus.Frames(), 0.0f);
  for (std::size_t i = delay; i < bus.Frames(); ++i) {
    const double inputMono = 0.5 * (bus.left[i - delay] + bus.right[i - delay]);
    // The left line takes delayed mono input plus the right line's previous repeat. The right line
    // only repeats the left, so each repeat alternates sides, scaled by feedback each time.
    echoLeft[i] = static_cast<float>(inputMono * mix + echoRight[i - delay] * feedback);
    echoRight[i] = static_cast<float>(echoLeft[i - delay] * feedback);
  }
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    bus.left[i] += echoLeft[i];
    bus.right[i] += echoRight[i];
  }
}

std::vector<float> DuckingCurve(const std::vector<double>& kicks, std::size_t frames,
                                double depth) {
  std::vector<float> curve(frames, 1.0f);
  if (depth <= 0.0) return curve;
  constexpr double RecoverySeconds = 0.09, DipSeconds = 0.004;
  for (double kick : kicks) {
    const auto first = static_cast<std::size_t>(kick * MusicRate);
    // Each kick shapes 450 ms, five recovery time constants. Overlapping kicks keep the deeper
    // dip.
    const auto span = static_cast<std::size_t>(5.0 * RecoverySeconds * MusicRate);
    for (std::size_t i = first; i < std::min(frames, first + span); ++i) {
      const double t = static_cast<double>(i - first) / MusicRate;
      // The second term makes the dip full right at the kick, and the first then recovers with a
      // 90 ms time constant. With depth 0.5 at t = 90 ms, the gain is 1 - 0.5·e⁻¹ ≈ 0.82.
      const double dip = std::min(1.0, t / DipSeconds) * std::exp(-t / RecoverySeconds) +
                         (t < DipSeconds ? 1.0 - t / DipSeconds : 0.0);
      curve[i] = std::min(curve[i], static_cast<float>(1.0 - depth * std::min(1.0, dip)));
    }
  }
  return curve;
}

void MixPart(const StereoBus& part, const PartMix& mix, const std::vector<float>& ducking,
             double pumping, StereoBus& master, std::vector<float>& send, double roomSend) {
  for (std::size_t i = 0; i < part.Frames(); ++i) {
    // pumping acts here only as an on/off switch, since its depth is already in the curve. For
    // example, pumped 0.7 against a curve of 0.6 gives 1 - 0.7·0.4 = 0.72.
    const double duck = 1.0 - mix.pumped * (1.0 - ducking[i]) * (pumping > 0.0 ? 1.0 : 0.0);
    const double l = part.left[i] * mix.gain * duck;
    const double r = part.right[i] * mix.gain * duck;
    master.left[i] += static_cast<float>(l);
    master.right[i] += static_cast<float>(r);
    // Feeds the room the mono of the gained, ducked signal, scaled by both the part's and the
    // track's room send.
    send[i] += static_cast<float>(0.5 * (l + r) * mix.roomSend * roomSend);
  }
}

// Music peaks stay well under full scale before encoding, leaving room for
// the encoder's overshoot and for the effects that sound over it.
constexpr double MusicCeiling = 0.7;
constexpr double MasterHighPassHz = 35.0;
constexpr double VorbisQuality = -0.05;

}  // namespace

double FittedTempo(const TrackScore& score) {
  int bars = 0;
  for (const Section& section : score.sections) bars += section.bars;
  const double beats = static_cast<double>(bars) * score.beatsPerBar;
  // Picks the tempo at which all bars end exactly tailSeconds before the track's end. For example,
  // 32 bars of 4/4 is 128 beats; in 66 s with a 2 s tail, that gives 60·128/64 = 120 bpm.
  return 60.0 * beats / (score.seconds - score.tailSeconds);
}

// Uses the same fitted tempo as the timeline, so these starts match the rendered sections. Unlike
// sectionStartStep, it has no end entry.
std::vector<double> SectionStarts(const TrackScore& score) {
  const double secondsPerBar = 60.0 * score.beatsPerBar / FittedTempo(score);
  std::vector<double> starts;
  double at = 0.0;
  for (const Section& section : score.sections) {
    starts.push_back(at);
    at += section.bars * secondsPerBar;
  }
  return starts;
}

Sound RenderTrack(const TrackScore& score) {
  const Timeline timeline = BuildTimeline(score);
  Composer composer(score, timeline);
  // Composition runs in full first, on the composer's own generator. The generator below serves
  // drums and voices separately, so sound choices do not disturb the notes.
  for (std::size_t i = 0; i < score.sections.size(); ++i) composer.ComposeSection(i);

  const auto frames = static_cast<std::size_t>(std::lround(score.seconds * MusicRate));
  StereoBus master(frames);
  std::vector<float> send(frames, 0.0f);
  Random random(score.seed * 31 + 7);

  StereoBus drums(frames);
  const std::vector<double> kicks = PlayDrums(score, timeline, drums, send, random);
  for (std::size_t i = 0; i < frames; ++i) {
    master.left[i] += static_cast<float>(drums.left[i] * DrumMix.gain);
    master.right[i] += static_cast<float>(drums.right[i] * DrumMix.gain);
  }
  // Replacing the bus releases the drum buffers before the parts are rendered.
  drums = StereoBus();
  const std::vector<float> ducking = DuckingCurve(kicks, frames, score.pumping);

  struct PartPlan {
    Voice voice;
    const PartNotes* notes;
    PartMix mix;
    bool echo;
  };
  const Orchestra& o = score.orchestra;
  const std::array<PartPlan, 5> plans = {{
      {o.pad, &composer.pad, PadMix, false},
      {o.bass, &composer.bass, BassMix, false},
      {o.arp, &composer.arp, ArpMix, true},
      {o.lead, &composer.lead, LeadMix, true},
      {o.counter, &composer.counter, CounterMix, false},
  }};
  const double echoSeconds = 3.0 * timeline.secondsPerStep;
  for (const PartPlan& plan : plans) {
    if (plan.notes->notes.empty()) continue;
    // Each part renders into its own bus, so echo applies to that part alone before mixing.
    StereoBus part(frames);
    RenderPart(plan.voice, *plan.notes, part, random);
    if (plan.echo) AddEcho(part, echoSeconds, 0.32, 0.28);
    MixPart(part, plan.mix, ducking, score.pumping, master, send, score.roomSend);
  }

  Room room(score.room, MusicRate);
  // The room turns the accumulated send from drums, risers and parts into reverb added to master.
  room.Process(send, master.left, master.right);

  // Each channel needs its own filter state; a shared one would mix left and right history.
  OnePoleHighPass highLeft, highRight;
  highLeft.Set(MasterHighPassHz, MusicRate);
  highRight.Set(MasterHighPassHz, MusicRate);
  for (std::size_t i = 0; i < frames; ++i) {
    master.left[i] = static_cast<float>(highLeft.Process(master.left[i]));
    master.right[i] = static_cast<float>(highRight.Process(master.right[i]));
  }

  Sound sound = ToSound(master, MusicRate, score.channels);
  LevelTo(sound, score.heardLufs, MusicCeiling, [&](const Sound& s) {
    // When playedSeconds is positive, loudness is measured over that many seconds of interleaved
    // samples only. AsPlayedDb then adds the slot volume, so leveling targets what is heard.
    const std::size_t played = score.playedSeconds > 0.0
                                   ? static_cast<std::size_t>(score.playedSeconds * s.rate) *
                                         static_cast<std::size_t>(s.channels)
                                   : s.samples.size();
    const std::span<const float> heard(s.samples.data(), std::min(played, s.samples.size()));
    return IntegratedLufs({heard, s.channels, s.rate}) + AsPlayedDb(s, score.slotVolume);
  });
  // The last section's chord and the room fade out together.
  const Section& last = score.sections.back();
  const double lastSeconds = timeline.Seconds(last.bars * timeline.stepsPerBar);
  // For example, a 2 s tail and an 8 s last section give 2 + 4.8 = 6.8 s.
  FadeOutEnd(sound, score.tailSeconds + 0.6 * lastSeconds);
  return sound;
}

std::vector<std::uint8_t> EncodeTrack(const TrackScore& score, const Sound& sound) {
  // Masking to 31 bits keeps the value non-negative once cast to int.
  return EncodeVorbis(sound, VorbisQuality, static_cast<int>(score.seed & 0x7FFFFFFF));
}

}  // namespace vantrell::audiotool
