/*
 * Checks how a path of keys, one per nested map, is read from and written to a Json map. Both
 * directions accept a key that differs only in case, so a write changes the entry already there
 * instead of adding a second spelling. The write cases come from a table: each parses a text,
 * writes one value and compares the dumped result as an exact string, so key order counts as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "models/clash/proxy_field_path.h"

namespace tw {
namespace {

TEST(ProxyFieldPath, KeyInPrefersExactThenFirstCaseInsensitive) {
  const Json map = Json::parse(R"({"HOST":1,"Host":2,"host":3})");
  EXPECT_EQ(_keyIn(map, "host"), "host");
  // No key is spelled hOsT, so all three match only by ignoring case, and HOST wins as the first
  // of them.
  EXPECT_EQ(_keyIn(map, "hOsT"), "HOST");
  EXPECT_EQ(_keyIn(map, "path"), std::nullopt);
  EXPECT_EQ(_keyIn(Json::array(), "host"), std::nullopt);
}

TEST(ProxyFieldPath, ReadsThroughMapsOnly) {
  const Json def = Json::parse(R"({"ws-opts":{"Headers":{"host":"a.example"}},"plugin-opts":"x"})");
  EXPECT_EQ(valueAtPath(def, {"ws-opts", "headers", "Host"}), "a.example");
  // The value under plugin-opts is text, so the second step has no map to enter. The read gives
  // null, just as it does for a missing key.
  EXPECT_TRUE(valueAtPath(def, {"plugin-opts", "mode"}).is_null());
  EXPECT_TRUE(valueAtPath(def, {"missing", "x"}).is_null());
}

struct WriteCase {
  const char* name;
  const char* before;
  KeyPath path;
  Json value;
  const char* after;
};

class WritePath : public testing::TestWithParam<WriteCase> {};

TEST_P(WritePath, Writes) {
  const auto& c = GetParam();
  EXPECT_EQ(_withPath(Json::parse(c.before), c.path, c.value).dump(), c.after);
}

// Empty text, null and an empty map remove the key, while an empty list is stored. Removing path
// from {"path":"/p"} leaves ws-opts empty, so ws-opts goes too; with x beside it, ws-opts stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, WritePath,
    testing::Values(
        WriteCase{"emptyTextRemovesEmptiedParents",
                  R"({"a":1,"ws-opts":{"path":"/p"}})",
                  {"ws-opts", "path"},
                  "",
                  R"({"a":1})"},
        WriteCase{"nullKeepsSiblings",
                  R"({"ws-opts":{"path":"/p","x":1}})",
                  {"ws-opts", "path"},
                  nullptr,
                  R"({"ws-opts":{"x":1}})"},
        WriteCase{"existingCaseIsKept",
                  R"({"ws-opts":{"headers":{"host":"a"}}})",
                  {"ws-opts", "headers", "Host"},
                  "b",
                  R"({"ws-opts":{"headers":{"host":"b"}}})"},
        WriteCase{"keyKeepsPosition", R"({"a":1,"b":2})", {"A"}, 5, R"({"a":5,"b":2})"},
        WriteCase{"newKeyAppended", R"({"a":1})", {"b"}, true, R"({"a":1,"b":true})"},
        WriteCase{"emptyListStored", R"({})", {"alpn"}, Json::array(), R"({"alpn":[]})"},
        WriteCase{
            "emptyMapRemoves", R"({"headers":{"a":"b"}})", {"headers"}, Json::object(), R"({})"},
        WriteCase{"nonMapParentReplaced",
                  R"({"ws-opts":"junk"})",
                  {"ws-opts", "path"},
                  "/p",
                  R"({"ws-opts":{"path":"/p"}})"},
        // A key is one key: dots, slashes and braces stay inside it.
        WriteCase{"keysAreData", R"({})", {"a.b/c: {x}"}, "v", R"({"a.b/c: {x}":"v"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProxyFieldPath, EmptyPathIsRejected) {
  // An empty path names no key to write, so the call throws instead of replacing the whole map.
  EXPECT_THROW(_withPath(Json::object(), {}, 1), std::invalid_argument);
}

TEST(ProxyFieldPath, TextForms) {
  // Text inside a list loses its quotes here, unlike in dump().
  EXPECT_EQ(jsonText(Json::parse(R"(["a",1,true])")), "[a, 1, true]");
  EXPECT_EQ(jsonText(Json(443)), "443");
  EXPECT_EQ(jsonText(Json(1.5)), "1.5");
}

}  // namespace
}  // namespace tw
