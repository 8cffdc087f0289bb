// The score file dialogs, answered by a second process that types into them
// as a player would, under a real window manager.
#include <SDL.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/keys.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/sdl/x_session.h"

namespace vantrell {
namespace {

using namespace vantrell::testing;
namespace fs = std::filesystem;

constexpr char16_t SaveTitle[] = u"SAVE highscores";
constexpr char16_t LoadTitle[] = u"LOAD highscores";
constexpr char ProposedName[] = "VNT_scores.dat";
constexpr char16_t ScoreFilter[] = u".dat";

// How long the answering process looks for the dialog: the first dialog
// starts GTK, which on a busy machine takes far longer than any other step.
constexpr auto DialogShowWait = std::chrono::duration_cast<std::chrono::seconds>(PatientWait * 4);
constexpr guint AnswererCheckMs = 100;

// How many dialogs were open; each is answered "cancelled".
int CancelOpenDialogs() {
  int open = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window != nullptr; window = window->next) {
    if (!GTK_IS_DIALOG(window->data)) continue;
    ++open;
    gtk_dialog_response(GTK_DIALOG(window->data), GTK_RESPONSE_CANCEL);
  }
  g_list_free(windows);
  return open;
}

// Should the answering process fail, the dialog would wait for ever: once
// that process has ended, whatever its answer, the dialog has a patient wait
// to close, and is then cancelled, so that the test fails instead of
// hanging. Nothing here depends on how long the dialog takes to show.
class DialogWatchdog {
 public:
  explicit DialogWatchdog(BackgroundShell& answerer) : answerer_(answerer) {
    source_ = g_timeout_add(AnswererCheckMs, &CheckAnswerer, this);
  }
  ~DialogWatchdog() {
    if (source_ != 0) g_source_remove(source_);
  }
  bool Fired() const { return fired_; }

 private:
  static gboolean CheckAnswerer(gpointer self) {
    auto* watchdog = static_cast<DialogWatchdog*>(self);
    if (watchdog->answerer_.Running()) return G_SOURCE_CONTINUE;
    watchdog->source_ =
        g_timeout_add(static_cast<guint>(PatientWait.count()), &CancelDialogs, watchdog);
    return G_SOURCE_REMOVE;
  }

  static gboolean CancelDialogs(gpointer self) {
    auto* watchdog = static_cast<DialogWatchdog*>(self);
    watchdog->fired_ = true;
    watchdog->source_ = 0;
    CancelOpenDialogs();
    return G_SOURCE_REMOVE;
  }

  BackgroundShell& answerer_;
  guint source_ = 0;
  bool fired_ = false;
};

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vantrell_dialogs_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = fs::canonical(pattern);
    previousFolder_ = fs::current_path();
    fs::current_path(folder_);

    platform_.WindowOpen(0, u"Vantrell dialogs", 800, 600, std::nullopt);
    platform_.KeyboardInit();
    platform_.ScreenOpenInWindow(platform_.WindowHandle(0), 0, 0, 800, 600);
    gameWindow_ = X11WindowOf(SdlWindowOf(platform_.WindowHandle(0)));
    ASSERT_NE(gameWindow_, 0u);
    ASSERT_EQ(RunShell("xdotool windowfocus --sync " + Decimal(gameWindow_)).status, 0);
    ASSERT_TRUE(WaitForGameFocus());
  }

  void TearDown() override {
    fs::current_path(previousFolder_);
    fs::remove_all(folder_);
  }

  // Every event that is pending now taken; false when one was a close request.
  bool DrainWithoutCloseRequest() {
    for (int event = platform_.WindowEventPoll(); event != NoWindowEvent;
         event = platform_.WindowEventPoll()) {
      if (event == CloseRequestEvent) return false;
    }
    return true;
  }

  bool CloseRequestArrives() {
    int event = NoWindowEvent;
    return PollUntil([&] { event = platform_.WindowEventPoll(); },
                     [&] { return event == CloseRequestEvent; });
  }

  bool WaitForGameFocus() {
    return PollUntil(
        [&] { platform_.KeyboardPoll(); },
        [&] { return SDL_GetKeyboardFocus() == SdlWindowOf(platform_.WindowHandle(0)); });
  }

  // Starts a second process that waits until the dialog titled `title` is
  // on screen and has the keyboard, then runs `answer`, a shell script in
  // which $dialog is the dialog's X window.
  std::unique_ptr<BackgroundShell> Answer(const std::u16string& title, const std::string& answer) {
    std::string utf8Title(title.begin(), title.end());
    const std::string wait = std::to_string(DialogShowWait.count());
    const std::string script = "dialog=$(timeout " + wait +
                               " xdotool search --sync --onlyvisible --name '^" + utf8Title +
                               "$' | head -n 1) && timeout " + wait +
                               " xdotool windowfocus --sync \"$dialog\" && " + answer;
    return std::make_unique<BackgroundShell>(script);
  }

  std::string Save(const std::string& answer) {
    return RunDialog(SaveTitle, answer, &Platform::FileRequesterSave);
  }
  std::string Load(const std::string& answer) {
    return RunDialog(LoadTitle, answer, &Platform::FileRequesterOpen);
  }

  fs::path In(const std::string& name) const { return folder_ / name; }
  std::string Read(const std::string& name) const {
    std::ifstream file(In(name));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  using Requester = std::string (Platform::*)(std::u16string_view, const std::string&,
                                              std::u16string_view, int);

  SdlPlatform platform_;
  unsigned long gameWindow_ = 0;

 private:
  std::string RunDialog(const std::u16string& title, const std::string& answer,
                        Requester requester) {
    const auto answering = Answer(title, answer);
    DialogWatchdog watchdog(*answering);
    std::string chosen = (platform_.*requester)(title, ProposedName, ScoreFilter, 1);
    EXPECT_FALSE(watchdog.Fired()) << "nobody answered the dialog";
    EXPECT_EQ(answering->Wait(), 0) << "the answer could not be typed";
    return chosen;
  }

  fs::path folder_;
  fs::path previousFolder_;
};

TEST_F(FileDialogTest, SaveReturnsTheTypedNameInTheWorkingFolder) {
  EXPECT_EQ(Save("xdotool key ctrl+a type mine.dat && xdotool key Return"), In("mine.dat"));
}

TEST_F(FileDialogTest, SaveProposesTheGivenNameAndReplacesWithoutAsking) {
  std::ofstream(In(ProposedName)) << "old table\n";
  EXPECT_EQ(Save("xdotool key Return"), In(ProposedName));
  EXPECT_EQ(Read(ProposedName), "old table\n") << "the dialog itself must not write";
}

TEST_F(FileDialogTest, EscapeCancelsAndTheProgramKeepsItsLocale) {
  const std::string localeBefore = std::setlocale(LC_ALL, nullptr);
  EXPECT_EQ(Save("xdotool key Escape"), "");
  EXPECT_NE(RunShell("xdotool search --onlyvisible --name '^SAVE highscores$'").status, 0)
      << "the dialog is still on screen";
  EXPECT_EQ(Load("xdotool key Escape"), "");
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), localeBefore);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(FileDialogTest, LoadOffersAnExistingProposedFile) {
  std::ofstream(In(ProposedName)) << "bel\n";
  EXPECT_EQ(Load("xdotool key Return"), In(ProposedName));
}

TEST_F(FileDialogTest, LoadTakesANameOfAFileThatDoesNotExistYet) {
  EXPECT_EQ(Load("xdotool key ctrl+a type fresh.dat && xdotool key Return"), In("fresh.dat"));
  EXPECT_FALSE(fs::exists(In("fresh.dat"))) << "creating it is the game's business";
}

TEST_F(FileDialogTest, DialogStaysAboveTheGameWindow) {
  const fs::path transientFor = In("transient_for.txt");
  EXPECT_EQ(Save("xprop -id \"$dialog\" WM_TRANSIENT_FOR > '" + transientFor.string() +
                 "' && xdotool key Escape"),
            "");
  std::ostringstream expected;
  expected << "window id # 0x" << std::hex << gameWindow_;
  EXPECT_NE(Read(transientFor.filename()).find(expected.str()), std::string::npos)
      << Read(transientFor.filename());
}

TEST_F(FileDialogTest, KeysHeldWhenTheDialogOpenedDoNotStickAndTheGameGetsKeysBack) {
  ASSERT_EQ(RunShell("xdotool keydown Return").status, 0);
  ASSERT_TRUE(
      PollUntil([&] { platform_.KeyboardPoll(); }, [&] { return platform_.KeyDown(Key::Return); }));
  EXPECT_FALSE(platform_.KeyReleased(Key::Return));  // seen held

  // Held on while the dialog has the keyboard, as a slow hand would; the
  // test servers make no repeats of it, so only its release reaches the
  // dialog.
  EXPECT_EQ(Save("sleep 1 && xdotool keyup Return && xdotool key Escape"), "");
  platform_.KeyboardPoll();
  EXPECT_FALSE(platform_.KeyDown(Key::Return));
  EXPECT_FALSE(platform_.KeyReleased(Key::Return));

  ASSERT_TRUE(WaitForGameFocus());
  ASSERT_EQ(RunShell("xdotool keydown space").status, 0);
  EXPECT_TRUE(
      PollUntil([&] { platform_.KeyboardPoll(); }, [&] { return platform_.KeyDown(Key::Space); }));
  RunShell("xdotool keyup space");
}

// A logout or a Ctrl+C in the terminal while the dialog is open: the dialog
// goes as if cancelled, and the game closes at its next drain. A signal after
// the dialog must still reach SDL, not end the process on the spot.
TEST_F(FileDialogTest, QuitSignalCancelsTheDialogAndClosesTheGameAtTheNextDrain) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    ASSERT_TRUE(DrainWithoutCloseRequest());
    const std::string kill = "kill -" + std::to_string(signal) + " " + std::to_string(getpid());
    EXPECT_EQ(Save("xdotool type typed.dat && " + kill), "");
    EXPECT_EQ(platform_.WindowEventPoll(), CloseRequestEvent);

    ASSERT_TRUE(DrainWithoutCloseRequest());
    EXPECT_EQ(Load("xdotool key Escape"), "");
    ASSERT_TRUE(DrainWithoutCloseRequest()) << "a cancelled dialog asked to close";
    std::raise(signal);
    EXPECT_TRUE(CloseRequestArrives());
  }
  EXPECT_TRUE(fs::is_empty(In(""))) << "nothing is written when the program is asked to end";
}

// Any dialog that shows while it lives is cancelled at once and counted:
// a dialog that should not have opened fails the test instead of hanging it.
class DialogSpy {
 public:
  DialogSpy() { source_ = g_timeout_add(AnswererCheckMs, &CancelDialogs, this); }
  ~DialogSpy() { g_source_remove(source_); }
  bool SawDialog() const { return sawDialog_; }

 private:
  static gboolean CancelDialogs(gpointer self) {
    if (CancelOpenDialogs() > 0) static_cast<DialogSpy*>(self)->sawDialog_ = true;
    return G_SOURCE_CONTINUE;
  }

  guint source_ = 0;
  bool sawDialog_ = false;
};

// Whether SDL has a close request for the game queued, read without taking it.
bool CloseRequestQueued() {
  std::array<SDL_Event, 64> events{};
  const int queued = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_PEEKEVENT,
                                    SDL_QUIT, SDL_WINDOWEVENT);
  return std::any_of(events.begin(), events.begin() + std::max(queued, 0), [](const SDL_Event& e) {
    return e.type == SDL_QUIT ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
  });
}

// A logout, a Ctrl+C or the window's close button in the pause between the
// player's S or L and the dialog: the dialog never opens, nothing is
// written, and the game closes at its next drain.
TEST_F(FileDialogTest, QuitAskedJustBeforeTheDialogCancelsItUnshown) {
  const auto closeTheWindow = [&] {
    return RunShell("wmctrl -i -c " + Decimal(gameWindow_)).status == 0 &&
           PollUntil([] { SDL_PumpEvents(); }, CloseRequestQueued);
  };
  const struct {
    const char* what;
    std::function<bool()> ask;
    Requester requester;
    const char16_t* title;
  } cases[] = {
      {"SIGTERM, then S", [] { return std::raise(SIGTERM) == 0; }, &Platform::FileRequesterSave,
       SaveTitle},
      {"SIGINT, then L", [] { return std::raise(SIGINT) == 0; }, &Platform::FileRequesterOpen,
       LoadTitle},
      {"the close button, then S", closeTheWindow, &Platform::FileRequesterSave, SaveTitle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(DrainWithoutCloseRequest());
    ASSERT_TRUE(c.ask());
    const DialogSpy spy;
    EXPECT_EQ((platform_.*c.requester)(c.title, ProposedName, ScoreFilter, 1), "");
    EXPECT_FALSE(spy.SawDialog()) << "the dialog opened";
    EXPECT_EQ(platform_.WindowEventPoll(), CloseRequestEvent);
  }
  EXPECT_TRUE(fs::is_empty(In(""))) << "nothing is written when the program is asked to end";
}

// The dialog is modal: closing the game window waits for it, and is not lost.
TEST_F(FileDialogTest, CloseRequestMadeDuringTheDialogIsTakenAtTheNextDrain) {
  ASSERT_TRUE(DrainWithoutCloseRequest());
  EXPECT_EQ(Save("wmctrl -i -c " + Decimal(gameWindow_) + " && xdotool key Escape"), "");
  EXPECT_TRUE(CloseRequestArrives());
}

}  // namespace
}  // namespace vantrell
