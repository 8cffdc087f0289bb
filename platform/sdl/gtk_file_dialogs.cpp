#include "platform/sdl/gtk_file_dialogs.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <memory>

namespace vantrell::sdl {
namespace {

constexpr char AllFilesName[] = "All files";
constexpr char AllFilesPattern[] = "*";
constexpr char FilterPairSeparator = '|';
constexpr std::string_view PatternSeparators = ";, \t";

std::vector<std::string> SplitOn(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsPattern(std::string_view item) {
  return item.find_first_of("*?[") != std::string::npos;
}

// ".dat" and "dat" both name the extension; a real pattern stays as it is.
std::string PatternFor(std::string_view item) {
  if (IsPattern(item)) return std::string(item);
  std::string pattern = item.front() == '.' ? "*" : "*.";
  pattern += item;
  return pattern;
}

std::vector<std::string> PatternsIn(std::string_view text) {
  std::vector<std::string> patterns;
  for (const std::string& item : SplitOn(text, PatternSeparators)) {
    patterns.push_back(PatternFor(item));
  }
  return patterns;
}

std::string JoinPatterns(const std::vector<std::string>& patterns) {
  std::string joined;
  for (const std::string& pattern : patterns) {
    if (!joined.empty()) joined += ";";
    joined += pattern;
  }
  return joined;
}

std::vector<FileDialogFilter> NamedFilters(std::string_view filterText) {
  std::vector<FileDialogFilter> filters;
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = filterText.find(FilterPairSeparator, start);
    fields.push_back(filterText.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  for (std::size_t field = 0; field + 1 < fields.size(); field += 2) {
    std::vector<std::string> patterns = PatternsIn(fields[field + 1]);
    if (patterns.empty()) continue;
    std::string name(fields[field]);
    if (name.empty()) name = JoinPatterns(patterns);
    filters.push_back({std::move(name), std::move(patterns)});
  }
  return filters;
}

std::vector<FileDialogFilter> BareFilters(std::string_view filterText) {
  std::vector<std::string> patterns = PatternsIn(filterText);
  if (patterns.empty()) return {};
  std::string name = JoinPatterns(patterns);
  return {{std::move(name), std::move(patterns)}};
}

bool MatchesEverything(const FileDialogFilter& filter) {
  for (const std::string& pattern : filter.patterns) {
    if (pattern == "*" || pattern == "*.*") return true;
  }
  return false;
}

// GTK's patterns tell upper from lower case; a score file copied from
// another system may well be called SCORES.DAT.
std::string CaseBlindPattern(const std::string& pattern) {
  std::string blind;
  for (const char character : pattern) {
    const auto byte = static_cast<unsigned char>(character);
    if (std::isalpha(byte) && byte < 0x80) {
      blind += '[';
      blind += static_cast<char>(std::tolower(byte));
      blind += static_cast<char>(std::toupper(byte));
      blind += ']';
    } else {
      blind += character;
    }
  }
  return blind;
}

// --- GTK -------------------------------------------------------------------

// GTK must draw on the display system that SDL uses, or the dialog cannot
// be kept above the game window.
const char* GdkBackendFor(const std::string& videoDriver) {
  if (videoDriver == "x11") return "x11";
  if (videoDriver == "wayland") return "wayland";
  return nullptr;
}

bool GtkIsReady(const std::string& videoDriver) {
  static bool tried = false;
  static bool ready = false;
  if (tried) return ready;
  tried = true;
  if (const char* backend = GdkBackendFor(videoDriver)) setenv("GDK_BACKEND", backend, 1);
  // GTK would otherwise switch the whole process to the user's locale, and
  // the game's number texts must not change their decimal point.
  gtk_disable_setlocale();
  ready = gtk_init_check(nullptr, nullptr) != FALSE;
  return ready;
}

void FinishPendingGtkWork() {
  while (gtk_events_pending()) gtk_main_iteration();
}

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GlibText = std::unique_ptr<gchar, GFreeDeleter>;

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

void AddFilters(GtkFileChooser* chooser, const std::vector<FileDialogFilter>& filters,
                int filterIndex) {
  const bool indexIsValid = filterIndex >= 1 && filterIndex <= static_cast<int>(filters.size());
  const int selected = indexIsValid ? filterIndex - 1 : 0;
  for (std::size_t index = 0; index < filters.size(); ++index) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, filters[index].name.c_str());
    for (const std::string& pattern : filters[index].patterns) {
      gtk_file_filter_add_pattern(filter, CaseBlindPattern(pattern).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
    if (static_cast<int>(index) == selected) gtk_file_chooser_set_filter(chooser, filter);
  }
}

std::string DisplayNameOf(const gchar* fileName) {
  GlibText utf8(g_filename_to_utf8(fileName, -1, nullptr, nullptr, nullptr));
  if (utf8) return utf8.get();
  GlibText display(g_filename_display_name(fileName));
  return display.get();
}

void ProposePath(GtkFileChooser* chooser, const std::string& proposedPath, FileDialogKind kind) {
  GlibText currentFolder(g_get_current_dir());
  if (proposedPath.empty()) {
    gtk_file_chooser_set_current_folder(chooser, currentFolder.get());
    return;
  }
  GlibText absolute(g_canonicalize_filename(proposedPath.c_str(), currentFolder.get()));
  GlibText folder(g_path_get_dirname(absolute.get()));
  GlibText name(g_path_get_basename(absolute.get()));
  const bool folderExists = g_file_test(folder.get(), G_FILE_TEST_IS_DIR);
  gtk_file_chooser_set_current_folder(chooser, folderExists ? folder.get() : currentFolder.get());
  const bool fileExists = g_file_test(absolute.get(), G_FILE_TEST_IS_REGULAR);
  if (kind == FileDialogKind::Open && fileExists) {
    gtk_file_chooser_set_filename(chooser, absolute.get());
  } else {
    gtk_file_chooser_set_current_name(chooser, DisplayNameOf(name.get()).c_str());
  }
}

// Keeps the dialog above the game window and lets the window manager place
// it there. Returns the parent's GDK object, which must live as long as the
// dialog.
std::unique_ptr<GdkWindow, ObjectUnref> MakeTransientFor(GtkWidget* dialog,
                                                         unsigned long parentX11Window) {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gtk_widget_get_display(dialog);
  if (parentX11Window == 0 || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, parentX11Window);
  if (parent == nullptr) return nullptr;
  gtk_widget_realize(dialog);
  gdk_window_set_transient_for(gtk_widget_get_window(dialog), parent);
  return std::unique_ptr<GdkWindow, ObjectUnref>(parent);
#else
  (void)dialog;
  (void)parentX11Window;
  return nullptr;
#endif
}

// The signals that ask the program to end. Outside the dialogs SDL's own
// handler turns them into a quit event; while GTK's loop has the thread that
// event would wait for the player to close the dialog, so here they answer
// the dialog "cancelled" and are remembered instead.
constexpr std::array QuitSignals = {SIGTERM, SIGINT};

class QuitSignalWatch {
 public:
  explicit QuitSignalWatch(GtkDialog* dialog) : dialog_(dialog) {
    for (std::size_t index = 0; index < QuitSignals.size(); ++index) {
      sigaction(QuitSignals[index], nullptr, &previous_[index]);
      // Whoever started the game to ignore a signal meant it for the dialogs too.
      if (previous_[index].sa_handler == SIG_IGN) continue;
      sources_[index] = g_unix_signal_add(QuitSignals[index], &CancelDialog, this);
    }
  }

  ~QuitSignalWatch() {
    for (std::size_t index = 0; index < QuitSignals.size(); ++index) {
      if (sources_[index] == 0) continue;
      g_source_remove(sources_[index]);
      // GLib sets a signal it no longer watches back to its default, which
      // would end the game at once, without its shut-down: SDL's handler
      // takes it over again.
      sigaction(QuitSignals[index], &previous_[index], nullptr);
    }
  }

  QuitSignalWatch(const QuitSignalWatch&) = delete;
  QuitSignalWatch& operator=(const QuitSignalWatch&) = delete;

  bool QuitAsked() const { return quitAsked_; }

 private:
  static gboolean CancelDialog(gpointer self) {
    auto* watch = static_cast<QuitSignalWatch*>(self);
    watch->quitAsked_ = true;
    gtk_dialog_response(watch->dialog_, GTK_RESPONSE_CANCEL);
    return G_SOURCE_CONTINUE;
  }

  GtkDialog* dialog_;
  std::array<struct sigaction, QuitSignals.size()> previous_{};
  std::array<guint, QuitSignals.size()> sources_{};
  bool quitAsked_ = false;
};

// The dialog's answer; a quit signal cancels it, even one that comes with
// the player's own answer.
FileDialogAnswer AnswerOf(GtkDialog* dialog) {
  FileDialogAnswer answer;
  const QuitSignalWatch quitSignals(dialog);
  const gint response = gtk_dialog_run(dialog);
  answer.quitAsked = quitSignals.QuitAsked();
  if (response == GTK_RESPONSE_ACCEPT && !answer.quitAsked) {
    GlibText fileName(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
    if (fileName) answer.path = fileName.get();
  }
  return answer;
}

const char* AcceptLabelFor(FileDialogKind kind) {
  return kind == FileDialogKind::Save ? "_Save" : "_Open";
}

}  // namespace

std::vector<FileDialogFilter> FileDialogFiltersFromText(std::string_view filterText) {
  std::vector<FileDialogFilter> filters = filterText.find(FilterPairSeparator) != std::string::npos
                                              ? NamedFilters(filterText)
                                              : BareFilters(filterText);
  const bool hasCatchAll =
      !filters.empty() && std::any_of(filters.begin(), filters.end(), MatchesEverything);
  if (!hasCatchAll) filters.push_back({AllFilesName, {AllFilesPattern}});
  return filters;
}

FileDialogAnswer RunFileDialog(const FileDialogRequest& request) {
  if (!GtkIsReady(request.videoDriver)) return {};

  // Both dialogs take a typed name: the open dialog too, because loading a
  // file that does not exist yet creates it empty.
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      request.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel", GTK_RESPONSE_CANCEL,
      AcceptLabelFor(request.kind), GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  // The game replaces the score file without asking.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  AddFilters(chooser, request.filters, request.filterIndex);
  ProposePath(chooser, request.proposedPath, request.kind);
  const auto parent = MakeTransientFor(dialog, request.parentX11Window);
  if (!parent) gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);

  FileDialogAnswer answer = AnswerOf(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  // Without this the destroyed dialog lingers on screen and keeps the focus.
  FinishPendingGtkWork();
  return answer;
}

}  // namespace vantrell::sdl
