/*
 * Checks hot key records and the DAV settings, whose password is scrambled before it is stored.
 * encodeDavPassword and decodeDavPassword work with a table that is shared by the whole process,
 * so a password can be read back only under the table it was written with. A test that changes the
 * table has to reset it before it ends. The last test shows how the scrambled password fits into
 * the written, read and printed record.
 */
#include <gtest/gtest.h>

#include "models/app/dav_props.h"
#include "models/app/hot_key_action.h"

namespace tw {
namespace {

TEST(HotKeyAction, Reader) {
  const auto a = fromJson<HotKeyAction>(
      Json::parse(R"({"action": "view", "key": 65.0, "modifiers": ["meta", "shift"]})"));
  EXPECT_EQ(a.action, HotAction::view);
  EXPECT_EQ(a.key, 65);
  // The modifiers form a set, so giving meta before shift in the text makes no difference to the
  // result.
  EXPECT_EQ(a.modifiers,
            (KeySet<KeyboardModifier>{KeyboardModifier::shift, KeyboardModifier::meta}));
  // One unknown modifier makes the whole record fail instead of leaving a shortcut with fewer
  // modifiers than were stored.
  EXPECT_THROW(fromJson<HotKeyAction>(Json::parse(R"({"action": "view", "modifiers": ["hyper"]})")),
               FormatException);
  EXPECT_THROW(fromJson<HotKeyAction>(Json::parse(R"({"action": "fly"})")), FormatException);
  try {
    fromJson<HotKeyAction>(Json::parse(R"({"key": 1})"));
    FAIL();
  } catch (const FormatException& e) {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "A value must be provided. Supported values: start, view, mode", 0),
              0u);
  }
  // An action with neither key nor modifiers is valid and stands for a shortcut that has been
  // cleared.
  const auto cleared = fromJson<HotKeyAction>(Json::parse(R"({"action": "tun"})"));
  EXPECT_FALSE(cleared.key);
  EXPECT_TRUE(cleared.modifiers.empty());
}

TEST(HotKeyAction, Defaults) {
  const auto& d = defaultHotKeyActions();
  ASSERT_EQ(d.size(), 5u);
  const std::vector<std::pair<HotAction, int64_t>> expected{{HotAction::view, 458777},
                                                            {HotAction::start, 458774},
                                                            {HotAction::mode, 458768},
                                                            {HotAction::proxy, 458771},
                                                            {HotAction::delayTest, 458759}};
  // The size check above keeps expected[i] within range; the order of the defaults is part of the
  // check.
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_EQ(d[i].action, expected[i].first);
    EXPECT_EQ(d[i].key, expected[i].second);
  }
  EXPECT_EQ(toJson(d[0]).dump(), R"({"action":"view","key":458777,"modifiers":["control","alt"]})");
}

TEST(DavPassword, RoundTripAndFreshSalt) {
  // The samples include multi-byte characters and a 40-character text, so a scheme that handled
  // only short ASCII would fail.
  for (const std::string& p :
       std::vector<std::string>{"secret", "пароль密码🔑", std::string(40, 'x')}) {
    const auto a = encodeDavPassword(p);
    const auto b = encodeDavPassword(p);
    EXPECT_EQ(a.rfind("v1.", 0), 0u);
    // Each call takes a fresh salt, so the same password is stored differently every time.
    // Comparing stored texts therefore cannot tell whether a password has changed; decode them
    // first.
    EXPECT_NE(a, b);
    EXPECT_EQ(decodeDavPassword(a), p);
    EXPECT_EQ(decodeDavPassword(b), p);
  }
  // An empty password stays empty, without the v1 prefix, and a missing one reads as empty too.
  EXPECT_EQ(encodeDavPassword(""), "");
  EXPECT_EQ(decodeDavPassword(std::string()), "");
  EXPECT_EQ(decodeDavPassword(std::nullopt), "");
}

TEST(DavPassword, StoredForms) {
  struct Case {
    std::string stored;
    std::string plain;
  };
  // A text without the v1. prefix is returned unchanged, so older plain passwords still work. With
  // the prefix, any damage to salt or data gives an empty password, not the raw text. The last
  // case needs the default table, since the table decides what its single byte turns into.
  const std::vector<Case> cases{
      {"plainpassword", "plainpassword"},  // stored before scrambling existed
      {"v2.a.b", "v2.a.b"},                // not our form
      {"a.b", "a.b"},
      {"v1.AAAA.AAAA", ""},                      // salt of 3 bytes
      {"v1.!!!!.AAAA", ""},                      // not base64
      {"v1.AAAAAAAAAAAAAAAAAAAAAA==.2g==", ""},  // a lone UTF-8 lead byte once unscrambled
  };
  for (const auto& c : cases) EXPECT_EQ(decodeDavPassword(c.stored), c.plain) << c.stored;
}

TEST(DavPassword, TableIsASettingWithAStableDefault) {
  const auto stored = encodeDavPassword("pw");
  DavPasswordTable other{};
  other.fill(0x11);
  // The change affects every later encode and decode in the process. From here on the password
  // stored above no longer decodes to "pw", while one encoded now does.
  setDavPasswordTable(other);
  EXPECT_NE(decodeDavPassword(stored), "pw");
  const auto storedOther = encodeDavPassword("pw");
  EXPECT_EQ(decodeDavPassword(storedOther), "pw");
  // Passing nullopt brings back the default table. The checks before it use EXPECT, not ASSERT, so
  // a failing one cannot skip this reset and upset other tests.
  setDavPasswordTable(std::nullopt);
  EXPECT_EQ(davPasswordTable(), defaultDavPasswordTable());
  EXPECT_EQ(decodeDavPassword(stored), "pw");
}

TEST(DAVProps, ReaderWriterAndText) {
  DAVProps p{"https://dav.example/remote.php", "me", "hunter2", "backup.zip"};
  const Json j = toJson(p);
  EXPECT_NE(j["password"], "hunter2");
  EXPECT_EQ(fromJson<DAVProps>(j), p);
  // The text form shows *** in place of the password, so printing the record does not reveal it.
  EXPECT_EQ(toText(p),
            "DAVProps(uri: https://dav.example/remote.php, user: me, password: ***, fileName: "
            "backup.zip)");
  const auto minimal =
      fromJson<DAVProps>(Json::parse(R"({"uri": "u", "user": "x", "password": null})"));
  EXPECT_EQ(minimal.password, "");
  EXPECT_EQ(minimal.fileName, "backup.zip");
  // A damaged stored password costs only the password: it becomes empty and the rest of the record
  // is still read. A password of the wrong type, such as the number 3 below, makes the whole
  // record fail.
  EXPECT_EQ(fromJson<DAVProps>(Json::parse(R"({"uri": "u", "user": "x", "password": "v1.bad.zz"})"))
                .password,
            "");
  EXPECT_THROW(fromJson<DAVProps>(Json::parse(R"({"user": "x"})")), FormatException);
  EXPECT_THROW(fromJson<DAVProps>(Json::parse(R"({"uri": "u", "user": "x", "password": 3})")),
               FormatException);
}

}  // namespace
}  // namespace tw
