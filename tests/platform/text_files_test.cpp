#include "platform/files/text_files.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace vantrell {
namespace {

class TextFilesTest : public ::testing::Test {
 protected:
  MemoryFileStorage storage;
  TextFiles files{storage};

  std::vector<std::u16string> ReadLines(const std::string& contents, int count) {
    storage.files["f"] = contents;
    files.Open(0, "f");
    std::vector<std::u16string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(files.ReadLine(0));
    files.Close(0);
    return lines;
  }
};

TEST_F(TextFilesTest, LfCrAndCrLfEachEndALine) {
  EXPECT_EQ(ReadLines("a\nb\rc\r\nd", 5),
            (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u""}));
  EXPECT_EQ(ReadLines("a\r\rb", 3), (std::vector<std::u16string>{u"a", u"", u"b"}));
}

TEST_F(TextFilesTest, WrittenLinesEndInCrLfAsUtf8) {
  files.Create(0, "out");
  files.WriteLine(0, u"Hiscores");
  files.WriteLine(0, u"\u00e9");
  files.Close(0);
  EXPECT_EQ(storage.files["out"], "Hiscores\r\n\xc3\xa9\r\n");
}

TEST_F(TextFilesTest, CreateEmptiesAnExistingFile) {
  storage.files["out"] = "old contents\r\n";
  files.Create(0, "out");
  files.Close(0);
  EXPECT_EQ(storage.files["out"], "");
}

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
}

TEST_F(TextFilesTest, InvalidUtf8IsReadLeniently) {
  const auto lines = ReadLines("a\xff\xc3(b\xe2\x82\n\xf0\x9f\x98\x80", 2);
  EXPECT_EQ(lines[0], u"a\ufffd\ufffd(b\ufffd\ufffd");
  EXPECT_EQ(lines[1], u"\U0001F600");
}

TEST_F(TextFilesTest, AnEndlessLineIsCappedAndTheNextLineStillReads) {
  const std::string endless(TextFiles::MaxLineLength * 3, '7');
  const auto lines = ReadLines(endless + "\nnext", 2);
  EXPECT_EQ(lines[0].size(), TextFiles::MaxLineLength);
  EXPECT_EQ(lines[1], u"next");
}

TEST(PosixFileStorage, WritesAndReadsBackARealFile) {
  PosixFileStorage storage;
  TextFiles files{storage};
  const std::string path = ::testing::TempDir() + "vantrell_text_files_test.dat";
  ASSERT_TRUE(files.Create(0, path));
  files.WriteLine(0, u"-12");
  files.Close(0);
  ASSERT_TRUE(files.Open(0, path));
  EXPECT_EQ(files.ReadLine(0), u"-12");
  EXPECT_EQ(files.ReadLine(0), u"");
  files.Close(0);
  EXPECT_FALSE(files.Create(0, "/nonexistent-folder/x.dat"));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vantrell
