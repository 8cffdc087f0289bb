// Saving the high-score table to a score file and loading it back, through
// the desktop's file dialogs.
#pragma once

#include <optional>

#include "game/screen_chain.h"

namespace vantrell {

// Called from a frame of the title or the table: asks for a file, writes the
// table and comes back into that frame, or hands over to the title when the
// dialog is cancelled.
SaveOutcome SaveHighScores(Game& game);

// Asks for a file, takes in the table it holds and always ends on the table
// screen, also when the dialog was cancelled.
ScreenId LoadHighScores(Game& game);

// S and L on the title and the table, read after the frame's keyboard poll:
// S released pauses and saves, coming back into the frame or handing over to
// the title when the dialog is cancelled; L released pauses and hands over to
// loading. Nothing when the frame goes on.
std::optional<ScreenId> ScoreFileKeys(Game& game);

}  // namespace vantrell
