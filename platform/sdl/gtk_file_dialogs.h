// The open and save dialogs of the score file, shown with GTK 3 next to the
// SDL window. GTK starts at the first dialog, not before: a game that never
// opens a dialog never pays for it, and a machine where GTK cannot start
// still runs the game (every dialog then answers "cancelled").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrell::sdl {

enum class FileDialogKind { Open, Save };

struct FileDialogFilter {
  std::string name;
  std::vector<std::string> patterns;  // shell patterns such as "*.dat"
  bool operator==(const FileDialogFilter&) const = default;
};

// The filters for a filter text: "Name|*.a;*.b|Other|*.c" pairs, or a bare
// list of extensions such as ".dat" (each becomes "*.dat"), always followed by
// "All files". Never empty.
std::vector<FileDialogFilter> FileDialogFiltersFromText(std::string_view filterText);

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;         // UTF-8
  std::string proposedPath;  // the system's bytes, absolute or relative to the working folder
  std::vector<FileDialogFilter> filters;
  int filterIndex = 1;  // 1 = the first filter; out of range selects the first
  // The SDL video driver in use ("x11", "wayland", ...), so that GTK talks to
  // the same display system.
  std::string videoDriver;
  // The game window on X11, for keeping the dialog above it; 0 when unknown.
  unsigned long parentX11Window = 0;
};

struct FileDialogAnswer {
  // The chosen path as the system's bytes; "" when the player cancelled, no
  // dialog could be shown, or the program was asked to end.
  std::string path;
  // SIGTERM or SIGINT came while the dialog was open and answered it
  // "cancelled": the program is to end as if the player had closed it.
  bool quitAsked = false;
};

// Runs the modal dialog to its end.
FileDialogAnswer RunFileDialog(const FileDialogRequest& request);

}  // namespace vantrell::sdl
