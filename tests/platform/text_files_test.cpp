// The text-file service over virtual files: line ends, the line cap, and the
// rules of a save that the screens rely on (the old file stays until the new
// one is complete).
#include "platform/files/text_files.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace vantrell {
namespace {

// Each test gets a fresh in-memory storage whose files map the tests both fill and inspect
// directly, and TextFiles works over that storage by handle number.
class TextFilesTest : public ::testing::Test {
 protected:
  MemoryFileStorage storage;
  TextFiles files{storage};

  // Puts the contents in file "f", opens it as handle 0, reads count lines and closes it. A read
  // past the last line gives empty text, as the fifth line of "a\nb\rc\r\nd" shows.
  std::vector<std::u16string> ReadLines(const std::string& contents, int count) {
    storage.files["f"] = contents;
    files.Open(0, "f");
    std::vector<std::u16string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(files.ReadLine(0));
    files.Close(0);
    return lines;
  }

  // The name under which a save of "out" holds its lines before it replaces "out". The tests look
  // it up in storage to see a save in progress or a leftover.
  const std::string partial = TemporarySiblingOf("out", MemoryFileStorage::TemporaryTag);
};

// "\r\n" ends one line, not two, but "\r\r" ends two, so an empty line lies between a and b.
TEST_F(TextFilesTest, LfCrAndCrLfEachEndALine) {
  EXPECT_EQ(ReadLines("a\nb\rc\r\nd", 5),
            (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u""}));
  EXPECT_EQ(ReadLines("a\r\rb", 3), (std::vector<std::u16string>{u"a", u"", u"b"}));
}

TEST_F(TextFilesTest, WrittenLinesEndInCrLfAsUtf8) {
  ASSERT_TRUE(files.Create(0, "out"));
  files.WriteLine(0, u"Hiscores");
  files.WriteLine(0, u"\u00e9");
  EXPECT_TRUE(files.Close(0));
  EXPECT_EQ(storage.files["out"], "Hiscores\r\n\xc3\xa9\r\n");
}

// Until Close, the new lines sit only under the temporary name. Close moves them to "out" and the
// temporary name is gone.
TEST_F(TextFilesTest, TheOldFileStaysUntilTheNewOneIsClosed) {
  storage.files["out"] = "old contents\r\n";
  ASSERT_TRUE(files.Create(0, "out"));
  files.WriteLine(0, u"new");
  EXPECT_EQ(storage.files["out"], "old contents\r\n");
  EXPECT_EQ(storage.files[partial], "new\r\n");

  EXPECT_TRUE(files.Close(0));
  EXPECT_EQ(storage.files["out"], "new\r\n");
  EXPECT_FALSE(storage.files.contains(partial));
}

// Saves in one folder share the form of their temporary names: a name
// already taken, by a file or another save, is left alone.
TEST_F(TextFilesTest, SavesInOneFolderAtOnceOverwriteNoFileOfATemporaryName) {
  // A file already holding the temporary name of "out" stays untouched. Both saves still land
  // under their own names, so each save must find a name that is free.
  storage.files[partial] = "someone else's\r\n";
  ASSERT_TRUE(files.Create(0, "out"));
  ASSERT_TRUE(files.Create(1, "other"));
  files.WriteLine(0, u"out");
  files.WriteLine(1, u"other");
  EXPECT_TRUE(files.Close(0));
  EXPECT_TRUE(files.Close(1));
  EXPECT_EQ(storage.files,
            (std::map<std::string, std::string>{
                {partial, "someone else's\r\n"}, {"out", "out\r\n"}, {"other", "other\r\n"}}));
}

// With the disk full, Close reports failure, the old file keeps its contents and no temporary file
// stays behind. A save of a file that did not exist before creates nothing.
TEST_F(TextFilesTest, OnAFullDiskTheCloseFailsAndTheOldFileStays) {
  storage.files["out"] = "old contents\r\n";
  storage.diskFull = true;
  ASSERT_TRUE(files.Create(0, "out"));
  files.WriteLine(0, u"new");
  EXPECT_FALSE(files.Close(0));
  EXPECT_EQ(storage.files["out"], "old contents\r\n");
  EXPECT_FALSE(storage.files.contains(partial));

  ASSERT_TRUE(files.Create(0, "fresh"));
  files.WriteLine(0, u"new");
  EXPECT_FALSE(files.Close(0));
  EXPECT_FALSE(storage.files.contains("fresh"));
}

// For a folder or a pipe, both Open and Create fail. The handle then reads as empty and closes
// with false.
TEST_F(TextFilesTest, WhatIsNotARegularFileNeitherOpensNorIsReplaced) {
  storage.notRegularFiles = {"folder", "pipe"};
  for (const char* path : {"folder", "pipe"}) {
    EXPECT_FALSE(files.Open(0, path)) << path;
    EXPECT_EQ(files.ReadLine(0), u"") << path;
    EXPECT_FALSE(files.Create(0, path)) << path;
    EXPECT_FALSE(files.Close(0)) << path;
    EXPECT_FALSE(storage.files.contains(path)) << path;
  }
}

// Opening handle 0 while a save is on it finishes that save first, so "out" already holds "first".
// Closing a handle twice, or one never opened, gives false.
TEST_F(TextFilesTest, ANumberInUseIsClosedBeforeItIsUsedAgain) {
  ASSERT_TRUE(files.Create(0, "out"));
  files.WriteLine(0, u"first");
  storage.files["in"] = "x";
  ASSERT_TRUE(files.Open(0, "in"));
  EXPECT_EQ(storage.files["out"], "first\r\n");
  EXPECT_EQ(files.ReadLine(0), u"x");
  EXPECT_TRUE(files.Close(0));
  EXPECT_FALSE(files.Close(0)) << "closed twice";
  EXPECT_FALSE(files.Close(7)) << "never opened";
}

// Unlike a failed read, Open makes a missing file, and leaves it empty.
TEST_F(TextFilesTest, OpeningAMissingFileCreatesItEmpty) {
  EXPECT_TRUE(files.Open(0, "new.dat"));
  EXPECT_EQ(files.ReadLine(0), u"");
  files.Close(0);
  EXPECT_TRUE(storage.files.contains("new.dat"));
}

TEST_F(TextFilesTest, ReadingAFileThatIsNotOpenGivesEmptyText) {
  EXPECT_EQ(files.ReadLine(3), u"");
  EXPECT_FALSE(files.Open(0, ""));
  EXPECT_EQ(files.ReadLine(0), u"");
  EXPECT_FALSE(files.Create(0, ""));
}

// Each bad byte becomes U+FFFD: 0xff, the lone 0xc3 before '(', and each of the two bytes of a cut
// three-byte sequence. The four-byte sequence after the newline becomes one character, held as a
// surrogate pair.
TEST_F(TextFilesTest, InvalidUtf8IsReadLeniently) {
  const auto lines = ReadLines("a\xff\xc3(b\xe2\x82\n\xf0\x9f\x98\x80", 2);
  EXPECT_EQ(lines[0], u"a\ufffd\ufffd(b\ufffd\ufffd");
  EXPECT_EQ(lines[1], u"\U0001F600");
}

// With cap × 2 + 5 sevens, the reads give two lines of exactly cap, then the 5 left over, then
// "next". A line cut at the cap takes no line end of its own.
TEST_F(TextFilesTest, ALineLongerThanTheCapEndsAtTheCap) {
  constexpr std::size_t cap = TextFiles::MaxLineBytes;
  const auto lines = ReadLines(std::string(cap * 2 + 5, '7') + "\nnext", 4);
  EXPECT_EQ(lines[0], std::u16string(cap, u'7'));
  EXPECT_EQ(lines[1], std::u16string(cap, u'7'));
  EXPECT_EQ(lines[2], u"77777");
  EXPECT_EQ(lines[3], u"next");
}

// A line of exactly cap bytes still takes its own line end, whichever of the three it is, so no
// empty line comes before "b".
TEST_F(TextFilesTest, ALineOfExactlyTheCapEndsWithItsOwnLineEnd) {
  constexpr std::size_t cap = TextFiles::MaxLineBytes;
  for (const char* lineEnd : {"\n", "\r", "\r\n"}) {
    const auto lines = ReadLines(std::string(cap, 'a') + lineEnd + "b", 2);
    EXPECT_EQ(lines[0].size(), cap);
    EXPECT_EQ(lines[1], u"b");
  }
}

}  // namespace
}  // namespace vantrell
