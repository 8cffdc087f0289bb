#include "platform/audio/ogg_stream.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/mixer.h"

namespace vantrell::audio {
namespace {

// The sample layout asked of the decoder: the same 16-bit signed
// little-endian PCM that a whole decode of the track gives.
constexpr int LittleEndian = 0;
constexpr int SampleBytes = 2;
constexpr int Signed = 1;

std::size_t ReadFromImage(void* into, std::size_t size, std::size_t count, void* source) {
  auto& from = *static_cast<OggStream::Source*>(source);
  if (size == 0) return 0;
  const std::size_t left = from.image.size() - from.position;
  const std::size_t items = std::min(count, left / size);
  std::copy_n(from.image.data() + from.position, items * size, static_cast<std::uint8_t*>(into));
  from.position += items * size;
  return items;
}

int SeekInImage(void* source, ogg_int64_t offset, int whence) {
  auto& from = *static_cast<OggStream::Source*>(source);
  const auto size = static_cast<ogg_int64_t>(from.image.size());
  ogg_int64_t base = 0;
  switch (whence) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = static_cast<ogg_int64_t>(from.position);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return -1;
  }
  if (offset < -base || offset > size - base) return -1;
  from.position = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellInImage(void* source) {
  return static_cast<long>(static_cast<OggStream::Source*>(source)->position);
}

// The image belongs to the caller: closing the stream leaves it alone.
int CloseImage(void*) {
  return 0;
}

constexpr ov_callbacks ImageCallbacks = {ReadFromImage, SeekInImage, CloseImage, TellInImage};

bool IsPlayableLink(const vorbis_info* info) {
  return info != nullptr && info->rate == MixRate && info->channels >= 1 &&
         info->channels <= MixChannels;
}

}  // namespace

std::unique_ptr<OggStream> OggStream::Open(std::span<const std::uint8_t> image) {
  std::unique_ptr<OggStream> stream(new OggStream());
  stream->source_.image = image;
  // On failure the decoder has already cleaned up after itself.
  if (ov_open_callbacks(&stream->source_, &stream->file_, nullptr, 0, ImageCallbacks) != 0) {
    return nullptr;
  }
  stream->open_ = true;
  if (!stream->IsPlayable()) return nullptr;
  return stream;
}

OggStream::~OggStream() {
  if (open_) ov_clear(&file_);
}

// Every link of a chained stream must be one we can play, since a change of
// rate mid-track could not be followed without a resampler in the mix.
bool OggStream::IsPlayable() {
  if (!ov_seekable(&file_)) return false;
  const long links = ov_streams(&file_);
  if (links < 1) return false;
  for (long link = 0; link < links; ++link) {
    if (!IsPlayableLink(ov_info(&file_, static_cast<int>(link)))) return false;
  }
  return true;
}

void OggStream::Rewind() {
  decodedFrames_ = 0;
  nextFrame_ = 0;
  if (atStart_) return;
  // A sample-exact seek: from here the decoder gives the same samples as a
  // freshly opened stream.
  ended_ = ov_pcm_seek(&file_, 0) != 0;
  atStart_ = true;
}

bool OggStream::DecodeNextSamples() {
  atStart_ = false;
  while (!ended_) {
    int link = 0;
    const long bytes =
        ov_read(&file_, reinterpret_cast<char*>(decoded_.data()), static_cast<int>(DecodedBytes),
                LittleEndian, SampleBytes, Signed, &link);
    // A hole is a gap in damaged data: decoding goes on after it, just as a
    // whole decode of the track would.
    if (bytes == OV_HOLE) continue;
    if (bytes <= 0) break;
    const vorbis_info* info = ov_info(&file_, link);
    if (!IsPlayableLink(info)) break;
    decodedChannels_ = info->channels;
    decodedFrames_ = static_cast<std::size_t>(bytes) / (SampleBytes * decodedChannels_);
    nextFrame_ = 0;
    if (decodedFrames_ > 0) return true;
  }
  ended_ = true;
  return false;
}

bool OggStream::MixInto(std::span<float> out, float gain) {
  const std::size_t frames = out.size() / MixChannels;
  std::size_t frame = 0;
  while (frame < frames) {
    if (nextFrame_ == decodedFrames_ && !DecodeNextSamples()) return false;
    const std::size_t count = std::min(frames - frame, decodedFrames_ - nextFrame_);
    const std::int16_t* samples = decoded_.data() + nextFrame_ * decodedChannels_;
    float* into = out.data() + frame * MixChannels;
    const std::size_t rightOffset = decodedChannels_ == 1 ? 0 : 1;
    for (std::size_t i = 0; i < count; ++i) {
      const std::int16_t* at = samples + i * decodedChannels_;
      into[i * MixChannels] += PcmToFloat(at[0]) * gain;
      into[i * MixChannels + 1] += PcmToFloat(at[rightOffset]) * gain;
    }
    nextFrame_ += count;
    frame += count;
  }
  return true;
}

}  // namespace vantrell::audio
