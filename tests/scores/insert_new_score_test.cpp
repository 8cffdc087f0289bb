/*
 * Checks InsertNewScore case by case. Each case fills rows 1 to 10 with the one-letter names "a"
 * to "j" and the scores it lists, sets the state's score and inserts it under the name "new". It
 * then checks the rank reported, the order of names left in the table, the score stored at that
 * rank, and that every other row still holds the score its letter started with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scores/high_score_table.h"

namespace vantrell {
namespace {

// Rows 1 to 10 are named "a" to "j", so the expected order reads as a word.
std::u16string Names(const GameState& state) {
  std::u16string names;
  for (int row = 1; row <= HighScoreRows; ++row) {
    // Rows are read from 1 up. The new entry shows as '*' and any other row as its first letter,
    // so in every case the string has ten characters and old row 10 ("j") has dropped out.
    names += state.highScoreNames[row] == u"new" ? u'*' : state.highScoreNames[row][0];
  }
  return names;
}

TEST(InsertNewScore, TheEntryGoesBelowEveryRowWithAHigherOrEqualScoreWithTwoExceptions) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> rows;
    std::int32_t score;
    int rank;
    std::u16string order;  // * is the new entry
  };
  const std::vector<std::int32_t> defaults(10, 1000);
  const std::vector<std::int32_t> nineAt2000 = {2000, 2000, 2000, 2000, 2000,
                                                2000, 2000, 2000, 2000, 1000};
  const std::vector<std::int32_t> fourAt3000 = {3000, 3000, 3000, 3000, 1000,
                                                1000, 1000, 1000, 1000, 1000};
  const std::vector<std::int32_t> falling = {10000, 9000, 8000, 7000, 6000,
                                             5000,  4000, 3000, 2000, 1000};
  // Traced cases: in nineAt2000 the entry ties rows 1 to 9, yet it is expected at row 9, which
  // pushes "i" to row 10. In the rising table, 1000 ties row 10 but beats rows 1 to 9, so it goes
  // to row 1. A tie with every row, as in defaults, gives row 10.
  const Case cases[] = {
      {"equal to every row: replaces row 10", defaults, 1000, 10, u"abcdefghi*"},
      {"above every row: row 1", defaults, 1001, 1, u"*abcdefghi"},
      {"equal to rows 1 to 9: takes row 9", nineAt2000, 2000, 9, u"abcdefgh*i"},
      {"equal to rows 5 to 10 only", fourAt3000, 1000, 10, u"abcdefghi*"},
      {"between two runs", fourAt3000, 2000, 5, u"abcd*efghi"},
      {"between two rows", falling, 5500, 6, u"abcde*fghi"},
      {"equal to a middle row: below it", falling, 5000, 7, u"abcdef*ghi"},
      {"equal to row 1: row 2", falling, 10000, 2, u"a*bcdefghi"},
      {"between rows 9 and 10", falling, 1500, 10, u"abcdefghi*"},
      {"equal to row 10 alone", falling, 1000, 10, u"abcdefghi*"},
      {"above row 1 of a table in rising order (as loaded)",
       {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
       1000,
       1,
       u"*abcdefghi"},
      {"the lowest score there is, on a table of the lowest scores",
       std::vector<std::int32_t>(10, INT32_MIN), INT32_MIN, 10, u"abcdefghi*"},
  };
  for (const Case& c : cases) {
    // A fresh value-initialised state per case, so nothing from the previous insert carries over.
    GameState state{};
    for (int row = 1; row <= HighScoreRows; ++row) {
      state.highScoreNames[row] = std::u16string(1, static_cast<char16_t>(u'a' + row - 1));
      state.highScores[row] = c.rows[static_cast<std::size_t>(row - 1)];
    }
    state.score = c.score;
    InsertNewScore(state, u"new");
    EXPECT_EQ(state.newRecordRank, c.rank) << c.what;
    EXPECT_EQ(Names(state), c.order) << c.what;
    EXPECT_EQ(state.highScores[c.rank], c.score) << c.what;
    // A name and its score always move together.
    for (int row = 1; row <= HighScoreRows; ++row) {
      // The new entry's row holds "new", not a letter, so it has no starting row to compare with.
      if (row == c.rank) continue;
      // Turns the letter back into the row it was first put in, counted from 0, to index the
      // case's starting scores.
      const int was = state.highScoreNames[row][0] - u'a';
      EXPECT_EQ(state.highScores[row], c.rows[static_cast<std::size_t>(was)]) << c.what;
    }
  }
}

}  // namespace
}  // namespace vantrell
