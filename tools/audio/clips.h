// Every clip the game carries, by sound-slot name, and how to make its file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrell::audiotool {

std::vector<std::string_view> ClipNames();
bool IsClip(std::string_view name);
// "wav" or "ogg": the file kind the game expects for the clip.
std::string_view ClipExtension(std::string_view name);
// Renders the clip and writes it; on failure says why in `error`.
bool RenderClipToFile(std::string_view name, const std::filesystem::path& path, std::string& error);

}  // namespace vantrell::audiotool
