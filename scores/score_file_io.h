// The score file on disk, through file number 0 of the file service.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"
#include "scores/score_file.h"

namespace vantrell {

// Creates the file (replacing one that is there) and writes the lines.
void WriteScoreFile(Platform& platform, const std::string& path, const ScoreFileLines& lines);

// Nothing when the first line is empty: a file that is missing, empty or
// cannot be opened leaves the table as it was. Otherwise the table the file
// holds, or the "err" rows when a check fails. Reads no further than line 44.
std::optional<ScoreTable> ReadScoreFile(Platform& platform, const std::string& path);

}  // namespace vantrell
