// Putting a new entry into the high-score table.
#pragma once

#include <string_view>

#include "game/game_state.h"

namespace vantrell {

// Inserts Score under `enteredName`: the rows below the new one move down,
// the old row 10 leaves the table, and NewRecordRank names the new row.
void InsertNewScore(GameState& state, std::u16string_view enteredName);

}  // namespace vantrell
