// The compact tree: texts in place or in shared blocks must behave like plain owned values.
#include <gtest/gtest.h>

#include <thread>

#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

namespace tw {
namespace {

// The lengths 11, 12 and 13 lie on both sides of the point where a text no longer fits in the
// value itself and moves to a block. Copies, moves and comparisons must not show the difference.
TEST(YamlValue, TextsOfEveryLengthCopyMoveAndCompareAsOwnedValues) {
  for (size_t n : {0u, 1u, 11u, 12u, 13u, 100u, 5000u}) {
    std::string s(n, 'a');
    if (n) s.back() = 'z';
    YamlValue v(s);
    YamlValue copy = v;
    YamlValue moved = std::move(copy);
    // A moved-from value is null by contract, not merely in some unspecified state.
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved, v) << n;
    EXPECT_EQ(*moved.asString(), s) << n;
    EXPECT_EQ(moved.scalarText(), s);
    EXPECT_FALSE(moved == YamlValue(s + "!"));
    EXPECT_EQ(YamlValue(std::string_view(s)), v);
  }
  // For a value that is no text, asString gives something that is both false and equal to nullptr,
  // so callers may test it either way.
  EXPECT_FALSE(YamlValue(int64_t(1)).asString());
  EXPECT_EQ(YamlValue(int64_t(1)).asString(), nullptr);
  EXPECT_FALSE(YamlValue("1") == YamlValue(int64_t(1)));
}

// One item is copied out and the whole list is moved out before the document is destroyed at the
// end of the inner scope. The texts must then be kept alive by the values themselves.
TEST(YamlValue, ScalarsReadIntoSharedBlocksOutliveTheirDocument) {
  std::string text = "rules:\n";
  for (int i = 0; i < 3000; ++i)
    text += "  - DOMAIN-SUFFIX,host" + std::to_string(i) + ".example.com,DIRECT\n";
  YamlValue kept;
  YamlList taken;
  {
    YamlValue doc = loadYaml(text);
    kept = doc.find("rules")->asList()->at(1234);
    taken = std::move(*doc.asMap()->find("rules")->asList());
  }
  EXPECT_EQ(*kept.asString(), "DOMAIN-SUFFIX,host1234.example.com,DIRECT");
  ASSERT_EQ(taken.size(), 3000u);
  // Erasing inside the list moves elements among themselves.
  std::erase_if(taken, [](const YamlValue& v) {
    return v.asString()->find("host1") != std::string_view::npos;
  });
  // The search text host1 matches host1, host10 to 19, host100 to 199 and host1000 to 1999: 1 + 10
  // + 100 + 1000 = 1111.
  ASSERT_EQ(taken.size(), 3000u - 1111u);
  EXPECT_EQ(*taken[1].asString(), "DOMAIN-SUFFIX,host2.example.com,DIRECT");
  EXPECT_EQ(*taken.back().asString(), "DOMAIN-SUFFIX,host2999.example.com,DIRECT");
}

// The source of each assignment lies inside the tree being replaced. The part has to be secured
// before the old tree is released, or it would be freed while being read.
TEST(YamlValue, AssigningAPartOfAValueToItselfKeepsThePart) {
  YamlValue doc = loadYaml("a: [x-long-enough-to-be-shared, {b: c}]\n");
  YamlValue first = doc.find("a")->asList()->front();
  doc = *doc.find("a");
  EXPECT_EQ(doc.asList()->front(), first);
  doc = std::move(doc.asList()->back());
  EXPECT_EQ(*doc.find("b"), YamlValue("c"));
  YamlValue self = YamlValue("some text that is longer than twelve");
  YamlValue& alias = self;
  self = alias;
  EXPECT_EQ(*self.asString(), "some text that is longer than twelve");
}

// Four threads make 80000 copies of one text that lives in a shared block, so the count of its
// owners changes concurrently while the document itself is just read.
TEST(YamlValue, CopiesOnOtherThreadsShareBlocksSafely) {
  YamlValue doc = loadYaml("k: a text long enough to sit in a shared block\n");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&doc] {
      for (int i = 0; i < 20000; ++i) {
        YamlValue copy = *doc.find("k");
        ASSERT_EQ(copy.asString()->size(), 43u);
      }
    });
  // The threads hold a reference to doc, so they must be joined before it goes out of scope.
  for (auto& th : threads) th.join();
  EXPECT_EQ(*doc.find("k")->asString(), "a text long enough to sit in a shared block");
}

// The releasing writer consumes its argument, so it is given a copy. That copy shares text blocks
// with doc, and the last check shows that releasing them left doc whole.
TEST(YamlValue, ReleasingWriterWritesWhatTheKeepingWriterWrites) {
  YamlValue doc = loadYaml(
      "a: &x {name: \"\\u4e2d\\u6587 long name 🎉\", n: [1, 2.5, true, null]}\nb: *x\nc: []\n");
  const std::string kept = writeYaml(doc);
  YamlValue copy = doc;
  EXPECT_EQ(writeYamlReleasing(std::move(copy)), kept);
  EXPECT_EQ(loadYaml(kept), doc);
}

}  // namespace
}  // namespace tw
