// The sync state file NAME.SYN: written and read back, damaged files refused by line, and the
// UIDs made for records not synced yet.
#include "exchange/sync_state.h"

#include <gtest/gtest.h>

#include <set>

namespace recordia {
namespace {

TEST(SyncState, WrittenAndReadBackTheSameWithAwkwardWords) {
  SyncState state;
  state.url = "https://dav.example.org/";
  state.book = "https://dav.example.org/ann/contacts/";
  state.token = "http://x/ns/sync/42";
  state.records[1] = {"ann-1", "/ann/contacts/ann.vcf", "\"abc\"", 0x0123456789abcdefULL};
  state.records[17] = {"urn:uuid:1", "/a b%20/tab\there.vcf", "W/\"1\r\n2\"", 0};
  const std::string text = sync_state_text(state);
  EXPECT_EQ(text.substr(0, text.find("record")),
            "RECORDIA-SYNC 1\nurl\thttps://dav.example.org/\n"
            "book\thttps://dav.example.org/ann/contacts/\ntoken\thttp://x/ns/sync/42\n");
  EXPECT_NE(text.find("record\t17\turn:uuid:1\t/a b%2520/tab%09here.vcf\tW/\"1%0D%0A2\"\t"
                      "0000000000000000\n"),
            std::string::npos);
  std::string error;
  const std::optional<SyncState> back = parse_sync_state(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, state);
}

TEST(SyncState, ADamagedFileIsRefusedWithItsLine) {
  const std::string head = "RECORDIA-SYNC 1\nurl\thttp://127.0.0.1/\n";
  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"another first line", "RECORDIA-SYNC 2\n", "line 1 is not a line of a sync state"},
      {"no line end at the end", head + "token\tx", "line 3 has no line end"},
      {"an unknown key", head + "user\tann\n", "line 3 is not a line of a sync state"},
      {"a record number of 0", head + "record\t0\tu\t/h\te\t0000000000000000\n",
       "line 3 is not a line of a sync state"},
      {"the same record twice",
       head + "record\t2\tu\t/h\te\t0000000000000000\nrecord\t2\tu\t/i\te\t0000000000000000\n",
       "line 4 is not a line of a sync state"},
      {"a short hash", head + "record\t2\tu\t/h\te\t00\n", "line 3 is not a line of a sync state"},
      {"a bad escape", head + "record\t2\tu\t/h%2\te\t0000000000000000\n",
       "line 3 is not a line of a sync state"},
      {"no href", head + "record\t2\tu\t\te\t0000000000000000\n",
       "line 3 is not a line of a sync state"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_sync_state(c.text, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(SyncState, MadeUidsAreStableUuidsOfTheNameAndNumber) {
  const std::string uid = derived_record_uid("CLIENTS", 7);
  EXPECT_EQ(uid, derived_record_uid("CLIENTS", 7));
  EXPECT_EQ(uid, derived_record_uid("DATA/CLIENTS", 7));  // the folder does not count
  ASSERT_EQ(uid.size(), 45u);
  EXPECT_EQ(uid.substr(0, 9), "urn:uuid:");
  EXPECT_EQ(uid[9 + 14], '8');                                          // version 8
  EXPECT_NE(std::string("89ab").find(uid[9 + 19]), std::string::npos);  // variant 10
  std::set<std::string> uids;
  for (long n = 1; n <= 1000; ++n) uids.insert(derived_record_uid("CLIENTS", n));
  for (int attempt = 1; attempt <= 3; ++attempt)
    uids.insert(derived_record_uid("CLIENTS", 1, attempt));
  uids.insert(derived_record_uid("OTHER", 7));
  EXPECT_EQ(uids.size(), 1004u);
}

TEST(SyncState, TheHashTellsRecordsApart) {
  std::string record(300, ' ');
  const std::uint64_t blank = record_hash(record);
  record[299] = 'x';
  EXPECT_NE(record_hash(record), blank);
  EXPECT_EQ(record_hash(std::string(300, ' ')), blank);
}

}  // namespace
}  // namespace recordia
