// Saving the high-score table to a score file and loading it back, through
// the desktop's file dialogs.
#pragma once

#include "game/screen_chain.h"

namespace vantrell {

// Called from a frame of the title or the table: asks for a file, writes the
// table and comes back into that frame, or hands over to the title when the
// dialog is cancelled.
SaveOutcome SaveHighScores(Game& game);

// Asks for a file, takes in the table it holds and always ends on the table
// screen, also when the dialog was cancelled.
ScreenId LoadHighScores(Game& game);

}  // namespace vantrell
