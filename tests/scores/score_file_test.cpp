/*
 * Tests EncodeScoreFile and DecodeScoreFile on the 44 in-memory lines of a score file. It checks
 * them against the hand-worked DefaultTableFile and round-trips tables at the edges of names and
 * 32-bit scores. It also tries edits a player might make, numbers far out of range, and the
 * checked-in files the fuzz and end-to-end tests start from.
 */
#include "scores/score_file.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "scores/save_and_load.h"
#include "tests/game/game_fixture.h"
#include "tests/scores/score_files.h"

namespace vantrell {
namespace {

using testing::DefaultTable;
using testing::DefaultTableFile;
using testing::ScoreFileText;
using testing::SplitLines;

// Fills rows from 1 in list order. Rows past the end of the list keep a default-constructed
// ScoreTable's values, so an empty list gives that table unchanged.
ScoreTable TableWith(std::initializer_list<std::pair<std::u16string, std::int32_t>> rows) {
  ScoreTable table;
  int row = 1;
  for (const auto& [name, score] : rows) {
    table.names[row] = name;
    table.scores[row] = score;
    ++row;
  }
  return table;
}

TEST(ScoreFile, TheDefaultTableIsWrittenAsTheFormatSpellsIt) {
  // Both ways: encoding and writing the lines as bytes gives the hand-made file, and splitting and
  // decoding that file gives the default table.
  EXPECT_EQ(ScoreFileText(EncodeScoreFile(DefaultTable())), DefaultTableFile);
  EXPECT_EQ(DecodeScoreFile(SplitLines(DefaultTableFile)), DefaultTable());
}

// Scores anywhere in 32 bits and names of any UTF-16 code units, short or
// empty: a loaded table may hold any of them, and saving it must give a file
// that loads back.
TEST(ScoreFile, EveryTableLoadsBackAsItWasSaved) {
  // The fourth table is a default-constructed ScoreTable.
  const ScoreTable tables[] = {
      TableWith({{u"abc", INT32_MAX},
                 {u"zzz", INT32_MAX - 1},
                 {u"ab", 1},
                 {u"a", 0},
                 {u"", -1},
                 {u"ERR", -1000},
                 {u"\u00e9\u4e2d\uffff", INT32_MIN + 1},
                 {u"\xd800\xdfff", INT32_MIN},
                 {u"-1 ", 99999},
                 {u"iii", 123456}}),
      TableWith({{u"\x01", INT32_MIN},
                 {u"x", INT32_MIN},
                 {u"y", INT32_MIN},
                 {u"z", INT32_MIN},
                 {u"q", INT32_MIN},
                 {u"w", INT32_MIN},
                 {u"e", INT32_MIN},
                 {u"r", INT32_MIN},
                 {u"t", INT32_MIN},
                 {u"u", INT32_MIN}}),
      TableWith({{u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX},
                 {u"\uffff\uffff\uffff", INT32_MAX}}),
      TableWith({}),
  };
  for (const ScoreTable& table : tables) {
    const ScoreFileLines lines = EncodeScoreFile(table);
    for (const std::u16string& line : lines) {
      // Every code stays below 0x80, so ScoreFileText's cast of each character to char loses
      // nothing.
      for (char16_t character : line) ASSERT_LT(character, 0x80) << "every character is ASCII";
    }
    // DecodeScoreFile returns an optional that holds the table when the file loads.
    EXPECT_EQ(DecodeScoreFile(lines), table);
  }
}

TEST(ScoreFile, CharactersAfterTheThirdAreNotStored) {
  ScoreTable table = DefaultTable();
  table.names[4] = u"abcdef";
  const auto loaded = DecodeScoreFile(EncodeScoreFile(table));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->names[4], u"abc");
}

// What a player with a text editor might do, and whether the file still loads.
TEST(ScoreFile, EditsThatTheChecksCatchAndEditsTheyLetThrough) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
    bool loads;
  };
  // Line indices count from 0. Index 0 holds the check digits, 1 to 30 the name codes, 31 to 40
  // the score codes, 41 the check value, 42 the label and 43 the signature. Index 1 holds 997, row
  // 1's first name code. The case for "b" plus 6 expects a code just above it still to load. The
  // check value case writes one more than the stored 195313. "8919 points" keeps the stored score
  // code and adds text after it, which the decoder ignores.
  const Case cases[] = {
      {"row 1's score code raised to that of 5000 points",
       [](auto& lines) { lines[31] = std::to_string(5000 + 7919); }, false},
      {"cut to 43 lines", [](auto& lines) { lines.pop_back(); }, false},
      {"the signature changed", [](auto& lines) { lines[43] = "Vantrell by quorbix"; }, false},
      {"the signature with a trailing blank", [](auto& lines) { lines[43] += " "; }, false},
      {"a check digit changed", [](auto& lines) { lines[0][5] = '0'; }, false},
      {"the check digits cut short", [](auto& lines) { lines[0].pop_back(); }, false},
      {"the check value changed", [](auto& lines) { lines[41] = "195314"; }, false},
      {"a name code that decodes to another letter",
       [](auto& lines) { lines[1] = std::to_string('c' * 7 + 311); }, false},
      {"line 43 holds anything", [](auto& lines) { lines[42] = "scores of the week"; }, true},
      {"lines after line 44", [](auto& lines) { lines.push_back("a fiftieth line"); }, true},
      {"a name code that still decodes to the same letter",
       [](auto& lines) { lines[1] = std::to_string('b' * 7 + 311 + 6); }, true},
      {"a name code with blanks before it", [](auto& lines) { lines[1] = " \t997"; }, true},
      {"a score code with text after it that keeps its first character",
       [](auto& lines) { lines[31] = "8919 points"; }, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    for (const auto& line : SplitLines(DefaultTableFile))
      lines.emplace_back(line.begin(), line.end());
    c.edit(lines);
    ScoreFileLines edited;
    for (std::size_t i = 0; i < edited.size() && i < lines.size(); ++i) {
      // Each byte is widened to one UTF-16 code unit.
      edited[i] = std::u16string(lines[i].begin(), lines[i].end());
    }
    EXPECT_EQ(DecodeScoreFile(edited).has_value(), c.loads) << c.what;
  }
}

TEST(ScoreFile, NumbersFarOutOfRangeDecodeWithoutFault) {
  ScoreFileLines lines = SplitLines(DefaultTableFile);
  const std::u16string extremes[] = {u"-9223372036854775808", u"9223372036854775807",
                                     u"99999999999999999999999999", u"-", u"+"};
  for (const std::u16string& extreme : extremes) {
    for (int line = 2; line <= 42; ++line) {
      ScoreFileLines edited = lines;
      edited[static_cast<std::size_t>(line - 1)] = extreme;
      EXPECT_FALSE(DecodeScoreFile(edited).has_value()) << "line " << line;
    }
  }
}

// A two-character name is stored with code 0 for its third character, and a
// name ends at the first character of code 0.
TEST(ScoreFile, ANameEndsAtItsFirstCharacterOfCodeZero) {
  ScoreTable table = DefaultTable();
  table.names[2] = u"ab";
  const ScoreFileLines lines = EncodeScoreFile(table);
  EXPECT_EQ(lines[22], u"6841") << "the third character of row 2 is stored as code 0";
  EXPECT_EQ(DecodeScoreFile(lines)->names[2], u"ab");
}

std::string SourceFile(const std::string& path) {
  // VANTRELL_SOURCE_DIR comes from the build, so the test reads the checked-in files themselves.
  std::ifstream file(std::string(VANTRELL_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The fuzz run starts from the default table's file; the end-to-end test
// plays against a table whose row 10 every score reaches.
TEST(ScoreFile, TheFilesTheOtherTestsStartFromHoldWhatTheySay) {
  EXPECT_EQ(SourceFile("tests/scores/fuzz/seeds/default_table.dat"), DefaultTableFile);
  const auto low = DecodeScoreFile(SplitLines(SourceFile("tests/scores/e2e/low_table.dat")));
  ASSERT_TRUE(low.has_value());
  EXPECT_EQ(*low, TableWith({{u"bel", 500},
                             {u"cov", 400},
                             {u"dru", 300},
                             {u"gan", 200},
                             {u"hox", 100},
                             {u"jep", 50},
                             {u"lom", 20},
                             {u"nis", 10},
                             {u"sav", -100},
                             {u"tuk", INT32_MIN}}));
}

}  // namespace
}  // namespace vantrell
