// The text form of the browser's store: only what encode() writes reads back, and a damaged
// line costs its own value, never its neighbours'.
#include "platform/store/StoreRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wb {
namespace {

using Verdict = StoreRecord::Decoded::Verdict;

TEST(StoreRecord, EncodesOneEscapedLinePerValueUnderAVersionedHeader) {
  const std::vector<StoreEntry> entries = {
      {"GameOver", StoreEntry::Kind::String, 0, "Level Complete%"},
      {"Level", StoreEntry::Kind::Int, -3, ""},
      {"a b\n", StoreEntry::Kind::String, 0, ""},
  };
  const std::string text = StoreRecord::encode(entries);
  EXPECT_EQ(text,
            "wavebreak-progress 1\ns GameOver Level%20Complete%25\ni Level -3\ns a%20b%0A \n");
  const StoreRecord::Decoded back = StoreRecord::decode(text);
  EXPECT_EQ(back.verdict, Verdict::Readable);
  EXPECT_EQ(back.entries, entries);
  EXPECT_TRUE(back.unreadable.empty());
}

TEST(StoreRecord, HeadersThatAreNotOursOrNewerAreToldApart) {
  struct Case {
    const char* text;
    Verdict verdict;
  } cases[] = {
      {"", Verdict::Foreign},
      {"{\"TotalEarning\": 50}", Verdict::Foreign},
      {"wavebreak-progress\ni Level 1\n", Verdict::Foreign},
      {"wavebreak-progress x\n", Verdict::Foreign},
      {"wavebreak-progress 0\n", Verdict::Foreign},
      {"wavebreak-progress 01\n", Verdict::Foreign},
      {"wavebreak-progress 1", Verdict::Readable},
      {"wavebreak-progress 2\nsomething new\n", Verdict::Newer},
  };
  for (const Case& c : cases) {
    const StoreRecord::Decoded d = StoreRecord::decode(c.text);
    EXPECT_EQ(d.verdict, c.verdict) << '"' << c.text << '"';
    if (c.verdict != Verdict::Readable) {
      EXPECT_TRUE(d.entries.empty()) << c.text;
    }
  }
  EXPECT_EQ(StoreRecord::decode("wavebreak-progress 2\n").version, 2);
}

TEST(StoreRecord, EachDamagedLineIsRefusedAloneAndTheRestIsRead) {
  const std::vector<std::string> damaged = {
      "",                        // an empty line
      "i Level",                 // no value
      "i Level 3 4",             // one field too many
      "x Level 3",               // unknown kind
      "i Level 3x",              // not a number
      "i Level 2147483648",      // past 32 bits
      "i Level -0",              // not as written
      "i Level 007",             //
      "i Level +7",              //
      "s GameOver %4",           // cut escape
      "s GameOver %zz",          // not hex
      "s GameOver %41",          // an escape of a byte that is never escaped
      "s GameOver %0a",          // lower-case hex is not written
      "s Game\tOver x",          // a raw control byte
      "s GameOver caf\xc3\xa9",  // a raw non-ASCII byte
      "i Weapon1 2",             // the second value of one key
  };
  for (const std::string& line : damaged) {
    const std::string text = "wavebreak-progress 1\ni Weapon1 1\n" + line + "\ns Mode two\n";
    const StoreRecord::Decoded d = StoreRecord::decode(text);
    ASSERT_EQ(d.verdict, Verdict::Readable) << line;
    const std::vector<StoreEntry> kept = {{"Weapon1", StoreEntry::Kind::Int, 1, ""},
                                          {"Mode", StoreEntry::Kind::String, 0, "two"}};
    EXPECT_EQ(d.entries, kept) << line;
    ASSERT_EQ(d.unreadable.size(), 1u) << line;
    EXPECT_TRUE(d.unreadable[0].starts_with("line 3: ")) << d.unreadable[0];
  }
}

TEST(StoreRecord, AnIntAndAStringOfOneKeyAreNotDuplicates) {
  const StoreRecord::Decoded d = StoreRecord::decode("wavebreak-progress 1\ni 1 5\ns 1 1%200\n");
  EXPECT_TRUE(d.unreadable.empty());
  EXPECT_EQ(d.entries.size(), 2u);
}

}  // namespace
}  // namespace wb
