#include "scores/score_file.h"

#include "platform/numeric.h"
#include "platform/text.h"

namespace vantrell {

namespace {

struct ScramblePair {
  std::int64_t multiplier;
  std::int64_t addend;
};

// One pair per name position (rows of this table) and table row (columns).
//
// Every multiplier of position 3 is 1, because a row's score is scrambled
// with that pair and the reader keeps only the low 32 bits of a score line,
// subtracts and divides in 32 bits. With a multiplier of 1 that wrap-around
// cancels out, so every signed 32-bit score comes back, not only the scores
// a game can reach: a table loaded from a file may hold any of them, and
// saving it must not turn it into a file that no longer loads.
constexpr std::array<std::array<ScramblePair, HighScoreRows>, NamePositions> ScoreScrambleTable = {{
    {{{7, 311},
      {11, 127},
      {13, 509},
      {17, 83},
      {19, 271},
      {23, 449},
      {29, 157},
      {31, 367},
      {37, 229},
      {41, 61}}},
    {{{43, 191},
      {47, 433},
      {53, 97},
      {59, 353},
      {61, 211},
      {67, 29},
      {71, 487},
      {73, 139},
      {79, 317},
      {83, 251}}},
    {{{1, 7919},
      {1, 6841},
      {1, 5923},
      {1, 4973},
      {1, 3989},
      {1, 3067},
      {1, 2141},
      {1, 1229},
      {1, 773},
      {1, 9173}}},
}};

// The check value is (sum x factor + offset) x scale, wrapped to 32 bits by
// the writer and divided back in 64 bits by the reader. Only with factor and
// scale 1 does the reader's subtraction, cut to 32 bits, undo the writer's
// wrap for every check sum, so every table round-trips.
constexpr std::int64_t CheckFactor = 1;
constexpr std::int64_t CheckOffset = 40503;
constexpr std::int64_t CheckScale = 1;

constexpr std::u16string_view ErrorName = u"err";
constexpr std::int32_t ErrorScore = 1000;

const ScramblePair& Pair(int position, int row) {
  return ScoreScrambleTable[position - 1][row - 1];
}
// A row's score shares the pair of its name's third character.
const ScramblePair& ScorePair(int row) {
  return Pair(NamePositions, row);
}

const std::u16string& Line(const ScoreFileLines& lines, int number) {
  return lines[static_cast<std::size_t>(number - 1)];
}

// A character past the end of a short name counts as code 0.
char16_t NameCharacter(std::u16string_view name, int position) {
  const auto at = static_cast<std::size_t>(position - 1);
  return at < name.size() ? name[at] : u'\0';
}

std::u16string FirstCharacter(std::u16string_view text) {
  return std::u16string(text.substr(0, 1));
}

// The wrap-around steps, done in unsigned types so that no overflow is
// undefined; the casts back to signed keep the two's-complement bits.
std::uint32_t Low32(std::int64_t value) {
  return static_cast<std::uint32_t>(value);
}
std::int64_t WrappingSubtract(std::int64_t value, std::int64_t subtrahend) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) -
                                   static_cast<std::uint64_t>(subtrahend));
}

// A code line never overflows: name characters are below 65536, scores fit
// in 32 bits, and the pairs are small.
std::int64_t Scrambled(std::int64_t value, const ScramblePair& pair) {
  return value * pair.multiplier + pair.addend;
}

// The scrambled name characters of a table, position by position.
using NameCodes = std::array<std::array<std::int64_t, HighScoreRows + 1>, NamePositions + 1>;

NameCodes EncodeNames(const ScoreTable& table) {
  NameCodes codes{};
  for (int position = 1; position <= NamePositions; ++position) {
    for (int row = 1; row <= HighScoreRows; ++row) {
      codes[position][row] =
          Scrambled(NameCharacter(table.names[row], position), Pair(position, row));
    }
  }
  return codes;
}

// Every name code and every plain score added up with 32-bit wrap-around.
std::int32_t ScoreCheckSum(const NameCodes& codes, const ScoreTable& table) {
  std::uint32_t sum = 0;
  for (int position = 1; position <= NamePositions; ++position) {
    for (int row = 1; row <= HighScoreRows; ++row) sum += Low32(codes[position][row]);
  }
  for (int row = 1; row <= HighScoreRows; ++row)
    sum += static_cast<std::uint32_t>(table.scores[row]);
  return static_cast<std::int32_t>(sum);
}

std::int32_t ScoreCheckValue(std::int32_t checkSum) {
  const std::uint32_t value =
      (static_cast<std::uint32_t>(checkSum) * Low32(CheckFactor) + Low32(CheckOffset)) *
      Low32(CheckScale);
  return static_cast<std::int32_t>(value);
}

// The score lines as text, row by row.
using ScoreLines = std::array<std::u16string, HighScoreRows + 1>;

ScoreLines EncodeScores(const ScoreTable& table) {
  ScoreLines scoreLines;
  for (int row = 1; row <= HighScoreRows; ++row) {
    scoreLines[row] = IntToText(Scrambled(table.scores[row], ScorePair(row)));
  }
  return scoreLines;
}

ScoreLines ScoreLinesOf(const ScoreFileLines& lines) {
  ScoreLines scoreLines;
  for (int row = 1; row <= HighScoreRows; ++row) scoreLines[row] = Line(lines, ScoreCodeLine(row));
  return scoreLines;
}

// For each row, the first characters of its three name codes and of its
// score line.
std::u16string CheckDigits(const NameCodes& codes, const ScoreLines& scoreLines) {
  std::u16string digits;
  for (int row = 1; row <= HighScoreRows; ++row) {
    for (int position = 1; position <= NamePositions; ++position) {
      digits += FirstCharacter(IntToText(codes[position][row]));
    }
    digits += FirstCharacter(scoreLines[row]);
  }
  return digits;
}

// Everything the writer works out before it writes the first line, which
// already depends on the score lines.
struct EncodedTable {
  NameCodes nameCodes;
  ScoreLines scoreLines;
  std::u16string checkDigits;
  std::int32_t checkValue;
};

EncodedTable Encode(const ScoreTable& table) {
  EncodedTable encoded{EncodeNames(table), EncodeScores(table), {}, 0};
  encoded.checkDigits = CheckDigits(encoded.nameCodes, encoded.scoreLines);
  encoded.checkValue = ScoreCheckValue(ScoreCheckSum(encoded.nameCodes, table));
  return encoded;
}

// Line `row` of a block (1 for a block of one line).
std::u16string WrittenLine(const EncodedTable& encoded, const ScoreFileBlock& block, int row) {
  switch (block.content) {
    case ScoreFileContent::CheckDigits:
      return encoded.checkDigits;
    case ScoreFileContent::NameCodes:
      return IntToText(encoded.nameCodes[block.namePosition][row]);
    case ScoreFileContent::ScoreCodes:
      return encoded.scoreLines[row];
    case ScoreFileContent::CheckValue:
      return IntToText(encoded.checkValue);
    case ScoreFileContent::Label:
      return std::u16string(ScoreFileLabel);
    case ScoreFileContent::Signature:
      return std::u16string(ScoreFileSignature);
  }
  return {};  // not reached: every content is written above
}

char16_t DecodeNameCharacter(std::int64_t value, const ScramblePair& pair) {
  const std::int64_t quotient = WrappingSubtract(value, pair.addend) / pair.multiplier;
  return static_cast<char16_t>(Low32(quotient));
}

std::int32_t DecodeScore(std::int64_t value, const ScramblePair& pair) {
  const auto shifted = static_cast<std::int32_t>(Low32(value) - Low32(pair.addend));
  return shifted / static_cast<std::int32_t>(pair.multiplier);
}

std::int32_t DecodeCheckValue(std::int64_t value) {
  const std::int64_t unscaled = value / CheckScale;
  return static_cast<std::int32_t>(Low32(WrappingSubtract(unscaled, CheckOffset) / CheckFactor));
}

std::int64_t LineValue(const ScoreFileLines& lines, int number) {
  return StringToInt64(Line(lines, number));
}

// A character of code 0 ends the name there.
std::u16string DecodeName(const ScoreFileLines& lines, int row) {
  std::u16string name;
  for (int position = 1; position <= NamePositions; ++position) {
    const char16_t character =
        DecodeNameCharacter(LineValue(lines, NameCodeLine(position, row)), Pair(position, row));
    if (character == u'\0') break;
    name += character;
  }
  return name;
}

ScoreTable DecodeTable(const ScoreFileLines& lines) {
  ScoreTable table;
  for (int row = 1; row <= HighScoreRows; ++row) {
    table.names[row] = DecodeName(lines, row);
    table.scores[row] = DecodeScore(LineValue(lines, ScoreCodeLine(row)), ScorePair(row));
  }
  return table;
}

}  // namespace

ScoreTable TableOf(const GameState& state) {
  return {state.highScoreNames, state.highScores};
}

void PutTable(GameState& state, const ScoreTable& table) {
  for (int row = 1; row <= HighScoreRows; ++row) {
    state.highScoreNames[row] = table.names[row];
    state.highScores[row] = table.scores[row];
  }
}

ScoreTable ErrorTable() {
  ScoreTable table;
  for (int row = 1; row <= HighScoreRows; ++row) {
    table.names[row] = ErrorName;
    table.scores[row] = ErrorScore;
  }
  return table;
}

// Block by block, in the order of the layout.
ScoreFileLines EncodeScoreFile(const ScoreTable& table) {
  const EncodedTable encoded = Encode(table);
  ScoreFileLines lines;
  auto next = lines.begin();
  for (const ScoreFileBlock& block : ScoreFileLayout) {
    for (int row = 1; row <= block.lineCount; ++row) *next++ = WrittenLine(encoded, block, row);
  }
  return lines;
}

// The names enter the checks only as the writer would encode them again, so
// an edit that decodes to the same character passes; the score lines enter
// with their own first characters.
std::optional<ScoreTable> DecodeScoreFile(const ScoreFileLines& lines) {
  ScoreTable table = DecodeTable(lines);
  const NameCodes codes = EncodeNames(table);
  const bool sumMatches =
      DecodeCheckValue(LineValue(lines, CheckValueLine)) == ScoreCheckSum(codes, table);
  const bool digitsMatch = CheckDigits(codes, ScoreLinesOf(lines)) == Line(lines, CheckDigitsLine);
  const bool signatureMatches = Line(lines, SignatureLine) == ScoreFileSignature;
  if (!sumMatches || !digitsMatch || !signatureMatches) return std::nullopt;
  return table;
}

}  // namespace vantrell
