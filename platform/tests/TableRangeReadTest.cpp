// The read of the records whose key values equal the buffer's, on real files: only those records
// (as the key compares: a case-blind key takes every case), in file order either way, across
// read batches, with some columns only, a record added meanwhile, and no range left behind for
// the next read in order.
#include "TestSupport.h"
#include "platform/tables/FileManager.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lexo;
using namespace lexo::tables;
using namespace lexo::tables::type;

namespace {

TableDecl rangeWordsDecl() {
  TableDecl t;
  t.label = "Words";
  t.prefix = "WRD";
  t.fields = {{"WRD:Number", LONG}, {"WRD:Word", STRING(12)}, {"WRD:Group", SHORT}, {"WRD:Note", STRING(20)}};
  t.keys = {
      KeyDecl{.name = "WRD:NumberKey", .components = {{"WRD:Number"}}, .unique = true, .autoNumber = true},
      KeyDecl{.name = "WRD:WordKey", .components = {{"WRD:Word"}}, .unique = false, .nocase = true, .optional = true},
      // descending first component: equal values still come in file order
      KeyDecl{.name = "WRD:GroupKey", .components = {{"WRD:Group", true}, {"WRD:Word"}}, .unique = false},
  };
  t.finish();
  return t;
}

class TableRangeRead : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.open();
    ASSERT_TRUE(manager.beginTransaction());
    // "bank" in three cases among other words, some sharing its start.
    const char* words[] = {"Bank", "Bankett", "apple", "bank", "Banks", "BANK", "zebra", "Bank"};
    for (int i = 0; i < 8; ++i) add(words[i], i % 2);
    ASSERT_TRUE(manager.commit());
  }
  void TearDown() override { manager.close(); }

  void add(const QString& word, int group) {
    manager.primeRecord();
    buffer.field("WRD:Word") = word;
    buffer.field("WRD:Group") = group;
    buffer.field("WRD:Note") = QStringLiteral("note ") + word;
    ASSERT_EQ(manager.tryInsert(), Status::Ok);
  }

  // The numbers a range read gives, forward or backward, from the buffer's word (and group).
  std::vector<std::int64_t> range(const char* key, const QString& word, bool forward = true, int group = 0) {
    buffer.clear();
    buffer.field("WRD:Word") = word;
    buffer.field("WRD:Group") = group;
    manager.setRangeFromBuffer(*decl.keyOf(QString::fromUtf8(key)));
    std::vector<std::int64_t> numbers;
    Status s;
    while ((s = forward ? manager.next() : manager.previous()) == Status::Ok) numbers.push_back(buffer.field("WRD:Number").toInt());
    EXPECT_EQ(s, Status::EndOfFile);
    return numbers;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  TableDecl decl = rangeWordsDecl();
  Record buffer{decl};
  ErrorStatus status;
  FileManager manager{decl, buffer, status, [] { return QStringLiteral("Words.tps"); }};
};

TEST_F(TableRangeRead, OnlyTheEqualRecordsInFileOrder) {
  using V = std::vector<std::int64_t>;
  EXPECT_EQ(range("WRD:WordKey", "bank"), (V{1, 4, 6, 8})) << "a case-blind key takes every case, nothing after";
  EXPECT_EQ(range("WRD:WordKey", "BANK", false), (V{8, 6, 4, 1}));
  EXPECT_EQ(range("WRD:WordKey", "Banke"), V{}) << "no record of the value: nothing, not the next value";
  EXPECT_EQ(range("WRD:WordKey", "zebra"), V{7}) << "the last value of the key";
  EXPECT_EQ(range("WRD:WordKey", ""), V{}) << "an optional key leaves blank records out";
  // Two components, the first descending: group 1 and "Bank" exactly (a key with case).
  EXPECT_EQ(range("WRD:GroupKey", "Bank", true, 0), (V{1}));
  EXPECT_EQ(range("WRD:GroupKey", "Bank", true, 1), (V{8}));
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(TableRangeRead, AcrossBatchesWithSomeColumnsAndARecordAddedMeanwhile) {
  ASSERT_TRUE(manager.beginTransaction());
  for (int i = 0; i < 150; ++i) add(i % 3 ? QStringLiteral("bank") : QStringLiteral("other"), 0);
  ASSERT_TRUE(manager.commit());
  buffer.clear();
  buffer.field("WRD:Word") = QStringLiteral("Bank");
  const int note = decl.slotOf(QStringLiteral("WRD:Note"));
  manager.setReadColumns({decl.slotOf(QStringLiteral("WRD:Number"))});
  manager.setRangeFromBuffer(*decl.keyOf(QStringLiteral("WRD:WordKey")));
  manager.setReadAhead(2);  // many batches
  std::vector<std::int64_t> numbers;
  while (manager.next() == Status::Ok) {
    numbers.push_back(buffer.field("WRD:Number").toInt());
    EXPECT_TRUE(buffer.slot(note).text.isEmpty()) << "a column not asked for stays blank";
    if (numbers.size() == 3) add(QStringLiteral("bAnk"), 0);  // number 159, read in its place
  }
  manager.setReadColumns({});
  std::vector<std::int64_t> expected{1, 4, 6, 8};
  for (int i = 0; i < 150; ++i)
    if (i % 3) expected.push_back(9 + i);
  expected.push_back(159);
  EXPECT_EQ(numbers, expected);
}

TEST_F(TableRangeRead, AnOrderSetAfterwardsReadsOnPastTheValue) {
  ASSERT_EQ(range("WRD:WordKey", "bank").size(), 4u);
  buffer.clear();
  buffer.field("WRD:Word") = QStringLiteral("bank");
  manager.setOrderFromBuffer(*decl.keyOf(QStringLiteral("WRD:WordKey")));
  int read = 0;
  while (manager.next() == Status::Ok) ++read;
  EXPECT_EQ(read, 7) << "bank (4), bankett, banks, zebra";
}

}  // namespace
