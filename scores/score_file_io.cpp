#include "scores/score_file_io.h"

namespace vantrell {

namespace {

constexpr int ScoreFileNumber = 0;

}  // namespace

void WriteScoreFile(Platform& platform, const std::string& path, const ScoreFileLines& lines) {
  platform.FileCreate(ScoreFileNumber, path);
  for (const std::u16string& line : lines) platform.FileWriteLine(ScoreFileNumber, line);
  platform.FileClose(ScoreFileNumber);
}

std::optional<ScoreTable> ReadScoreFile(Platform& platform, const std::string& path) {
  // A cancelled dialog gives no path: nothing is opened, so nothing is made.
  if (!path.empty()) platform.FileOpen(ScoreFileNumber, path);
  ScoreFileLines lines;
  lines[0] = platform.FileReadLine(ScoreFileNumber);
  if (lines[0].empty()) {
    platform.FileClose(ScoreFileNumber);
    return std::nullopt;
  }
  // Past the end of the file every line reads as empty.
  for (std::size_t line = 1; line < lines.size(); ++line) {
    lines[line] = platform.FileReadLine(ScoreFileNumber);
  }
  platform.FileClose(ScoreFileNumber);
  return DecodeScoreFile(lines).value_or(ErrorTable());
}

}  // namespace vantrell
