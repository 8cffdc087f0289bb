/*
 * Builds and finishes audio clips. A StereoBus collects equal-power panned samples in two planar
 * channels. ToSound interleaves the bus, or folds it to mono, into a Sound. The processors then
 * scale, limit, filter and fade that Sound's samples in place. Every processor indexes samples as
 * frame times channels plus channel, so samples.size() must be a whole number of frames. LevelTo
 * combines measuring, scaling and limiting, taking loudness from a function the caller passes in.
 * EncodeWav and EncodeVorbis turn a finished Sound into file bytes, and WriteFile puts those bytes
 * on disk, reporting failure through its error string.
 */
#include "tools/audio/sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>

#include "tools/audio/balance.h"
#include "tools/audio/dsp.h"

namespace vantrell::audiotool {

void StereoBus::Add(std::size_t frame, double value, double pan) {
  // Frames past the end of the bus are dropped silently; the bus never grows, so callers must size
  // it before adding.
  if (frame >= left.size()) return;
  // Pan is clamped first, then mapped from -1..1 to an angle of 0..π/2. Pan 0 gives π/4, where cos
  // and sin are both about 0.7071; pan -1 gives 0, sending everything to the left.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * Pi / 4.0;
  // Scaled so that a centred sound keeps its level in each channel.
  constexpr double CentreGain = 1.41421356237309515;
  // Since cos² + sin² = 1, the two channels' summed power is the same at every pan. At centre each
  // side gets 0.7071 × 1.4142 ≈ 1 times the value.
  left[frame] += static_cast<float>(value * std::cos(angle) * CentreGain);
  right[frame] += static_cast<float>(value * std::sin(angle) * CentreGain);
}

Sound ToSound(const StereoBus& bus, int rate, int channels) {
  Sound sound;
  sound.rate = rate;
  sound.channels = channels;
  const std::size_t frames = bus.Frames();
  sound.samples.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    if (channels == 1) {
      // Mono averages the two sides, so a centred Add of v, which put about v in each side, comes
      // back as v.
      sound.samples[i] = 0.5f * (bus.left[i] + bus.right[i]);
    } else {
      sound.samples[2 * i] = bus.left[i];
      sound.samples[2 * i + 1] = bus.right[i];
    }
  }
  return sound;
}

double PeakOf(const std::vector<float>& samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double RmsOf(const std::vector<float>& samples) {
  // Guards the division below, so an empty clip has RMS 0. Example: {0.5, -0.5} sums to 0.5,
  // divided by 2 gives 0.25, whose root is 0.5.
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

void NormalisePeak(Sound& sound, double peak) {
  const double current = PeakOf(sound.samples);
  // A silent or empty clip has no peak to scale from, so it is left unchanged instead of dividing
  // by zero.
  if (current <= 0.0) return;
  // This can raise or lower the clip: a current peak of 0.25 with a target of 0.9 gives a gain of
  // 3.6, applied to every sample alike.
  const double gain = peak / current;
  for (float& s : sound.samples) s = static_cast<float>(s * gain);
}

namespace {

constexpr double LimiterLookAheadSeconds = 0.005;
constexpr double LimiterReleaseSeconds = 0.12;

// Gain per frame that keeps every channel under the ceiling: the needed
// reduction is reached before the peak (look-ahead ramp) and let go slowly.
std::vector<float> LimiterGains(const Sound& sound, double ceiling) {
  const std::size_t frames = sound.Frames();
  const auto channels = static_cast<std::size_t>(sound.channels);
  std::vector<float> needed(frames, 1.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    double peak = 0.0;
    for (std::size_t c = 0; c < channels; ++c) {
      peak = std::max(peak, static_cast<double>(std::fabs(sound.samples[i * channels + c])));
    }
    // Example: a loudest channel at 1.2 with a ceiling of 0.9 needs 0.75. Frames at or under the
    // ceiling keep 1.
    if (peak > ceiling) needed[i] = static_cast<float>(ceiling / peak);
  }
  const auto lookAhead =
      static_cast<std::size_t>(std::max(1.0, LimiterLookAheadSeconds * sound.rate));
  std::vector<float> gains(frames, 1.0f);
  // Backwards: the gain starts falling a look-ahead before each peak.
  double level = 1.0;
  const double attackStep = 1.0 / static_cast<double>(lookAhead);
  for (std::size_t i = frames; i-- > 0;) {
    level = std::min(1.0, std::max(static_cast<double>(needed[i]), level + attackStep));
    gains[i] = static_cast<float>(level);
  }
  // Forwards: recover slowly after each peak.
  const double release = std::exp(-1.0 / (LimiterReleaseSeconds * sound.rate));
  level = 1.0;
  for (std::size_t i = 0; i < frames; ++i) {
    level = std::min(static_cast<double>(gains[i]), 1.0 - (1.0 - level) * release);
    gains[i] = static_cast<float>(level);
  }
  return gains;
}

}  // namespace

void LimitPeaks(Sound& sound, double ceiling) {
  // LimiterGains returns one gain per frame, so gains.size() equals Frames() and the loop reaches
  // every interleaved sample.
  const std::vector<float> gains = LimiterGains(sound, ceiling);
  const auto channels = static_cast<std::size_t>(sound.channels);
  for (std::size_t i = 0; i < gains.size(); ++i) {
    for (std::size_t c = 0; c < channels; ++c) sound.samples[i * channels + c] *= gains[i];
  }
  // This hard clamp runs after the gain pass and holds every sample within ±ceiling, whatever
  // gains were applied.
  for (float& s : sound.samples) {
    s = static_cast<float>(std::clamp(static_cast<double>(s), -ceiling, ceiling));
  }
}

void RemoveRumble(Sound& sound, double belowHz) {
  const auto channels = static_cast<std::size_t>(sound.channels);
  // Two poles: a steeper slope than one, still without ringing.
  for (std::size_t c = 0; c < channels; ++c) {
    // Each channel gets fresh filters, so one channel's filter state never carries into the next.
    OnePoleHighPass first, second;
    first.Set(belowHz, sound.rate);
    second.Set(belowHz, sound.rate);
    // Starting at c and stepping by the channel count visits only that channel's samples, in time
    // order.
    for (std::size_t i = c; i < sound.samples.size(); i += channels) {
      sound.samples[i] = static_cast<float>(second.Process(first.Process(sound.samples[i])));
    }
  }
}

void LevelTo(Sound& sound, double targetLufs, double ceiling,
             const std::function<double(const Sound&)>& measure) {
  // There is no convergence test: measure is always called four times, each followed by a gain and
  // a limiter pass. Because the last step is LimitPeaks, the result stays within the ceiling.
  constexpr int Rounds = 4;
  for (int round = 0; round < Rounds; ++round) {
    // Example: a measured -18 with a target of -14 asks for +4 dB. A clip louder than the target
    // gets a negative value and is turned down.
    const double gain = DbToGain(targetLufs - measure(sound));
    for (float& s : sound.samples) s = static_cast<float>(s * gain);
    LimitPeaks(sound, ceiling);
  }
}

double AsPlayedDb(const Sound& sound, int volume) {
  // 10·log10(2) ≈ 3.0103: the same mono signal on two sides doubles the power. Stereo clips get
  // nothing added.
  constexpr double MonoOnBothSidesDb = 3.0103;
  return VolumeDb(volume) + (sound.channels == 1 ? MonoOnBothSidesDb : 0.0);
}

void FadeOutEnd(Sound& sound, double seconds) {
  const std::size_t frames = sound.Frames();
  // The fade is at least one frame and at most the whole clip; 2 s at 44100 Hz is 88200 frames. An
  // empty clip gives 0, and the loop does nothing.
  const auto fadeFrames =
      std::min(frames, static_cast<std::size_t>(std::max(1.0, seconds * sound.rate)));
  const auto channels = static_cast<std::size_t>(sound.channels);
  for (std::size_t k = 0; k < fadeFrames; ++k) {
    const std::size_t i = frames - fadeFrames + k;
    // A raised-cosine fade: no kink at its start, silence at its end.
    const double t = static_cast<double>(k + 1) / static_cast<double>(fadeFrames);
    const double gain = 0.5 + 0.5 * std::cos(Pi * t);
    for (std::size_t c = 0; c < channels; ++c) {
      sound.samples[i * channels + c] = static_cast<float>(sound.samples[i * channels + c] * gain);
    }
  }
}

namespace {

// These are the WAVE format tags for integer PCM (1) and IEEE float (3).
constexpr std::uint16_t WaveFormatPcm = 1;
constexpr std::uint16_t WaveFormatFloat = 3;
constexpr std::uint32_t FormatChunkSize = 16;
// Float data carries the longer format chunk (with its empty extension size)
// and a fact chunk holding the frame count, as non-PCM data should.
constexpr std::uint32_t FloatFormatChunkSize = 18;
constexpr std::uint32_t FactChunkSize = 4;
// Full scale maps 1.0 to 32767 and -1.0 to -32767, so the code -32768 is never written.
constexpr double Pcm16FullScale = 32767.0;

// Writes little-endian, low byte first, as RIFF requires; PutU32 does the same over four bytes.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Sound& sound, SampleFormat format) {
  const bool isFloat = format == SampleFormat::Float32;
  const std::uint16_t bytesPerSample = isFloat ? 4 : 2;
  const auto channels = static_cast<std::uint16_t>(sound.channels);
  const auto blockAlign = static_cast<std::uint16_t>(channels * bytesPerSample);
  // Example: 1000 stereo frames in Pcm16 are 2000 samples, giving 4000 data bytes and a block
  // align of 4.
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * bytesPerSample);

  const std::uint32_t formatBytes = isFloat ? FloatFormatChunkSize : FormatChunkSize;
  const std::uint32_t factBytes = isFloat ? 8 + FactChunkSize : 0;

  std::vector<std::uint8_t> out;
  // 64 covers either header: 44 bytes for PCM, or 58 for float with its longer format chunk and
  // the fact chunk.
  out.reserve(64 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: the WAVE tag, plus each chunk's 8-byte
  // header and body. For the 1000-frame PCM example that is 4 + 24 + 0 + 4008 = 4036.
  PutU32(out, 4 + (8 + formatBytes) + factBytes + (8 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, formatBytes);
  PutU16(out, isFloat ? WaveFormatFloat : WaveFormatPcm);
  PutU16(out, channels);
  PutU32(out, static_cast<std::uint32_t>(sound.rate));
  // The byte rate: 44100 Hz with a block align of 4 gives 176400.
  PutU32(out, static_cast<std::uint32_t>(sound.rate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, static_cast<std::uint16_t>(bytesPerSample * 8));
  if (isFloat) {
    // The extension size of the 18-byte format chunk is zero, since no extension follows.
    PutU16(out, 0);
    PutTag(out, "fact");
    PutU32(out, FactChunkSize);
    PutU32(out, static_cast<std::uint32_t>(sound.Frames()));
  }
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : sound.samples) {
    // Clamping first keeps the int16 conversion in range and holds float data within ±1.
    const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
    if (isFloat) {
      const auto value = static_cast<float>(clamped);
      std::uint32_t bits;
      // memcpy moves the float's bit pattern into an integer without breaking aliasing rules;
      // PutU32 then writes it little-endian.
      std::memcpy(&bits, &value, sizeof bits);
      PutU32(out, bits);
    } else {
      // lround rounds halves away from zero: 0.5 × 32767 = 16383.5 becomes 16384.
      const auto value = static_cast<std::int16_t>(std::lround(clamped * Pcm16FullScale));
      PutU16(out, static_cast<std::uint16_t>(value));
    }
  }
  return out;
}

namespace {

constexpr int VorbisBlockFrames = 4096;

void AppendPage(const ogg_page& page, std::vector<std::uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> EncodeVorbis(const Sound& sound, double quality, int serial) {
  vorbis_info info;
  vorbis_info_init(&info);
  std::vector<std::uint8_t> out;
  // If the channel count, rate or quality is rejected, the result is an empty vector, so callers
  // must treat empty as failure.
  if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, static_cast<float>(quality)) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "vantrell render_audio");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial number goes into every page header, so a fixed value makes pages repeat exactly
  // between renders.
  ogg_stream_init(&stream, serial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  const std::size_t frames = sound.Frames();
  const auto channels = static_cast<std::size_t>(sound.channels);
  std::size_t written = 0;
  bool finished = false;
  while (!finished) {
    // The last block may be short. Once written reaches frames, count becomes 0.
    const std::size_t count = std::min<std::size_t>(VorbisBlockFrames, frames - written);
    if (count == 0) {
      // Writing zero frames tells the encoder the input has ended, so it emits its last packets
      // and the end-of-stream page. An empty clip reaches this on the first pass.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
          // The encoder takes one array per channel, so the interleaved samples are split into
          // them here.
          buffer[c][i] = sound.samples[(written + i) * channels + c];
        }
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      written += count;
    }
    // Drains every block the encoder can finish from the input so far. Each block may yield
    // several packets, and each packet several pages.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          // The end-of-stream page comes last, so seeing it ends the outer loop.
          if (ogg_page_eos(&page) != 0) finished = true;
        }
      }
    }
    // Stops after the end-of-input pass even if pageout held the end-of-stream page back; the
    // flush below writes whatever remains.
    if (count == 0) finished = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
  // Truncation replaces any existing file's contents.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open " + path.string() + " for writing";
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Catches a failed write; the file closes when the stream leaves scope.
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace vantrell::audiotool
