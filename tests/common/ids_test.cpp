// Identifiers and order keys: Snowflake ids, fractional order keys and their exact errors.
#include "base/indexing.h"
#include "base/snowflake.h"
#include "base/unique_id.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QList>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace tw {
namespace {

TEST(Snowflake, IdsArePositiveAndIncreaseWithinAndAcrossMilliseconds) {
  int64_t now = 1700000000000;
  // The clock is a lambda over a local variable, so the test alone decides when time passes.
  Snowflake generator([&] { return now; });
  std::vector<int64_t> ids;
  for (int i = 0; i < 5000; ++i) {  // more than one millisecond's worth of sequence
    // The clock steps just before the id at index 4095, so the first millisecond yields 4095 ids
    // and the remaining 905 fall into the next. Within one millisecond the sequence alone has to
    // keep them rising.
    if (i % 4096 == 4095) ++now;
    ids.push_back(generator.id());
  }
  ++now;
  ids.push_back(generator.id());
  for (size_t i = 0; i < ids.size(); ++i) {
    ASSERT_GT(ids[i], 0);
    if (i > 0) {
      ASSERT_GT(ids[i], ids[i - 1]) << i;
    }
  }
}

TEST(Snowflake, ClockMovingBackwardsIsRefusedWithTheGap) {
  int64_t now = 1700000000500;
  Snowflake generator([&] { return now; });
  generator.id();
  // From 500 back to 250 within the same second: the gap of 250 must appear in the error text.
  now -= 250;
  try {
    generator.id();
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Clock moved backwards. Refusing to generate id for 250 milliseconds");
  }
}

TEST(Snowflake, BuildIdKeepsAGivenNumber) {
  Snowflake generator([] { return int64_t{1700000000000}; });
  EXPECT_EQ(generator.buildId(42), 42);
  EXPECT_GT(generator.buildId(), 0);
  // A 64-bit id above 2^53 passes through unchanged.
  EXPECT_EQ(generator.buildId(int64_t{9007199254740993}), int64_t{9007199254740993});
}

TEST(Snowflake, SharedGeneratorNeverRepeats) {
  std::set<int64_t> seen;
  // insert() reports false for a value already in the set, so the first repeated id stops the
  // test.
  for (int i = 0; i < 10000; ++i) ASSERT_TRUE(seen.insert(snowflake().id()).second);
}

// An absent bound means open on that side: no a asks for a key before b, no b for one after a.
struct KeyCase {
  std::optional<std::string> a, b;
  std::string expected;
};

TEST(Indexing, KeysBetweenBounds) {
  // The first letter sets how many digits the whole part has: "a" one, "b" two, "c" three, and
  // downwards "Z" one, "Y" two, "X" three. That is why "bzz" is followed by "c000" and "Y00"
  // preceded by "Xzzz". Further digits are a fraction in base 62, ordered 0-9, A-Z, a-z: between
  // "a0" and "a1" comes V, digit 31, and between "a0" and "a0V" comes G, digit 16. The last row
  // has no larger whole part left, so it adds a fraction.
  const std::vector<KeyCase> cases = {
      {std::nullopt, std::nullopt, "a0"},
      {std::nullopt, "a0", "Zz"},
      {"a0", std::nullopt, "a1"},
      {"a1", std::nullopt, "a2"},
      {"a0", "a1", "a0V"},
      {"a1", "a2", "a1V"},
      {"a0V", "a1", "a0l"},
      {"Zz", "a0", "ZzV"},
      {"Zz", "a1", "a0"},
      {std::nullopt, "Y00", "Xzzz"},
      {"bzz", std::nullopt, "c000"},
      {"a0", "a0V", "a0G"},
      {"a0", "a0G", "a08"},
      {"b125", "b129", "b127"},
      {"a0", "a1V", "a1"},
      {"Zz", "a01", "a0"},
      {std::nullopt, "a0V", "a0"},
      {std::nullopt, "b999", "b99"},
      {"zzzzzzzzzzzzzzzzzzzzzzzzzzy", std::nullopt, "zzzzzzzzzzzzzzzzzzzzzzzzzzz"},
      {"zzzzzzzzzzzzzzzzzzzzzzzzzzz", std::nullopt, "zzzzzzzzzzzzzzzzzzzzzzzzzzzV"},
  };
  for (const auto& c : cases) {
    const std::string key = indexing().generateKeyBetween(c.a, c.b);
    EXPECT_EQ(key, c.expected) << c.a.value_or("null") << " .. " << c.b.value_or("null");
    if (c.a) {
      // Keys are compared as plain strings, so sorting them by bytes gives the intended order.
      EXPECT_LT(*c.a, key);
    }
    if (c.b) {
      EXPECT_LT(key, *c.b);
    }
  }
}

TEST(Indexing, ErrorsCarryTheExactTexts) {
  // "a" and "b1" have fewer digits than their first letter asks for. "a00" ends in a zero
  // fraction, which would be a second spelling of "a0" with no room between the two. Equal bounds
  // are refused like reversed ones.
  const std::vector<std::tuple<std::optional<std::string>, std::optional<std::string>, std::string>>
      cases = {
          {"a1", "a0", "Second order key must be greater than the first: a1, a0"},
          {"a0", "a0", "Second order key must be greater than the first: a0, a0"},
          {"", std::nullopt, "Invalid order key head: "},
          {"A00000000000000000000000000", std::nullopt,
           "Invalid order key: A00000000000000000000000000"},
          {"a00", std::nullopt, "Invalid order key: a00"},
          {"a", std::nullopt, "Invalid order key: a"},
          {"b1", std::nullopt, "Invalid order key: b1"},
          {"#1", std::nullopt, "Invalid order key head: #"},
          {std::nullopt, "a0-", "Invalid order key: a0-"},
      };
  for (const auto& [a, b, message] : cases) {
    try {
      indexing().generateKeyBetween(a, b);
      // Records the failure and goes on with the next row, where FAIL() would leave the test.
      ADD_FAILURE() << "no error for " << message;
    } catch (const OrderKeyException& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(Indexing, NKeysAreAscendingAndStable) {
  EXPECT_TRUE(indexing().generateNKeys(0).empty());
  EXPECT_EQ(indexing().generateNKeys(3), (std::vector<std::string>{"a0", "a1", "a2"}));
  EXPECT_EQ(indexing().generateNKeysBetween("a0", "a1", 1), (std::vector<std::string>{"a0V"}));
  // Covers the four combinations of open and closed ends, since each may generate its keys in a
  // different way.
  for (const auto& [a, b] :
       std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>{
           {std::nullopt, std::nullopt},
           {"a0", std::nullopt},
           {std::nullopt, "a0"},
           {"a0", "a1"}}) {
    const auto keys = indexing().generateNKeysBetween(a, b, 100);
    ASSERT_EQ(keys.size(), 100u);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) {
        ASSERT_LT(keys[i - 1], keys[i]);
      }
      if (a) {
        // Strict on both sides: a key equal to a bound would collide with the neighbour that
        // already has it.
        ASSERT_LT(*a, keys[i]);
      }
      if (b) {
        ASSERT_LT(keys[i], *b);
      }
    }
  }
}

TEST(Indexing, RepeatedInsertionBetweenNeighboursStaysOrdered) {
  std::string low = "a0", high = "a1";
  // Even rounds lower the upper bound and odd ones raise the lower, so the gap narrows 200 times
  // from both sides. There must still be a key between them, which is possible because keys may
  // grow longer.
  for (int i = 0; i < 200; ++i) {
    const std::string mid = indexing().generateKeyBetween(low, high);
    ASSERT_LT(low, mid);
    ASSERT_LT(mid, high);
    (i % 2 ? low : high) = mid;
  }
}

TEST(UniqueId, MicrosecondsThenEightLowerCaseLetters) {
  const std::string id = uniqueId();
  // Also guards the loops below: with fewer than 8 characters, size() - 8 would wrap to a huge
  // unsigned number.
  ASSERT_GT(id.size(), 8u);
  for (size_t i = 0; i < id.size() - 8; ++i)
    EXPECT_TRUE(isdigit(static_cast<unsigned char>(id[i])));
  for (size_t i = id.size() - 8; i < id.size(); ++i) EXPECT_TRUE(id[i] >= 'a' && id[i] <= 'z');
  // Two calls may fall into the same microsecond; then only the letters can tell the ids apart.
  EXPECT_NE(uniqueId(), uniqueId());
}

TEST(SmallKeys, DelayKeySocketPathAndGuard) {
  // A zero byte separates the parts, hence the explicit length: 8 for the address, 1 for the zero,
  // 1 for "p".
  EXPECT_EQ(delayTestKey("http://t", "p"), std::string("http://t\0p", 10));
  char data[] = "/tmp/tw_data_XXXXXX";
  ASSERT_TRUE(::mkdtemp(data));
  // The path is chosen once and kept for the process, as the call with "/elsewhere" below shows by
  // returning the same object. The folder check therefore needs this to be the first call in the
  // process.
  const std::string& path = unixSocketPath(data);
  const std::string folder = coreSocketFolder(data).string();
  EXPECT_EQ(path.rfind(folder + "/TarnwickSocket_", 0), 0u);
  EXPECT_EQ(path.substr(path.size() - 5), ".sock");
  EXPECT_EQ(&path, &unixSocketPath("/elsewhere"));
  EXPECT_EQ(coreGuardFor(1000).count(), 7000);
  EXPECT_EQ(coreGuardFor(1000, 3).count(), 8000);
  ::rmdir(data);
}

// The socket never lies in a folder other users may write to: the runtime folder only when it is
// this user's private one, else the data folder.
TEST(SmallKeys, TheCoreSocketLivesInAPrivateFolder) {
  // A writable array and not a literal, because mkdtemp replaces the six X in place.
  char root[] = "/tmp/tw_runtime_XXXXXX";
  ASSERT_TRUE(::mkdtemp(root));
  const std::filesystem::path base = root;
  const auto privateDir = base / "private", openDir = base / "open", data = base / "data";
  std::filesystem::create_directories(privateDir);
  std::filesystem::create_directories(openDir);
  ::chmod(privateDir.c_str(), 0700);
  ::chmod(openDir.c_str(), 0755);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied at once: the pointer from getenv may no longer hold the old value after setenv. Later,
  // saved only tells whether the variable was set.
  const std::string before = saved ? saved : "";
  struct Case {
    const char* runtime;  // nullptr: unset
    std::filesystem::path expected;
  };
  const std::string privatePath = privateDir.string(), openPath = openDir.string();
  // Only the 0700 folder is accepted. One that others may read, the shared /tmp, a relative path,
  // an empty value and an unset variable all lead to the data folder.
  for (const Case& c :
       {Case{nullptr, data}, Case{privatePath.c_str(), privateDir}, Case{openPath.c_str(), data},
        Case{"/tmp", data}, Case{"relative/dir", data}, Case{"", data}}) {
    SCOPED_TRACE(c.runtime ? c.runtime : "(unset)");
    if (c.runtime)
      ::setenv("XDG_RUNTIME_DIR", c.runtime, 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(coreSocketFolder(data), c.expected);
  }
  // Folders too deep for the socket's name or for the name the binder stages it under: a private
  // runtime folder that leaves the staging name no room gives way to the data folder, and a data
  // folder too deep to a fresh private folder, never the shared /tmp.
  const std::filesystem::path deepish = base / std::string(78 - base.string().size() - 1, 'r');
  ASSERT_EQ(deepish.string().size(), 78u);
  // The slash and "TarnwickSocket_9999.sock" add 25 to the 78, giving 103, which fits. The 9
  // characters of ".XXXXXX/s" bring it to 112, past the 107 that a socket address can hold beside
  // its final zero.
  ASSERT_LT(socketPathFor(deepish, 9999).size(), 108u);  // fits, until the binder stages it
  std::filesystem::create_directories(deepish);
  ::chmod(deepish.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", deepish.c_str(), 1);
  EXPECT_EQ(coreSocketFolder(data), data);
  // 120 characters in one folder name are too many by themselves, whatever the root.
  const auto deep = data / std::string(120, 'd');
  // With the runtime folder too deep or unset, the data folder is the next choice and is too deep
  // as well, so both rounds must end in a fresh folder.
  for (const char* runtime : {deepish.c_str(), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(runtime ? runtime : "(unset)");
    if (runtime)
      ::setenv("XDG_RUNTIME_DIR", runtime, 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(socketNameFits(deep));
    const auto fallback = coreSocketFolder(deep);
    EXPECT_NE(fallback, deep);
    EXPECT_NE(fallback, std::filesystem::path("/tmp"));
    struct stat st {};
    ASSERT_EQ(::stat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Mode 0700 protects the socket only if the folder also belongs to the current user.
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_TRUE(socketNameFits(fallback));
    EXPECT_LE(socketPathFor(fallback, 9999).size() + std::string(".XXXXXX/s").size(), 107u);
    // Gone once empty again, as when the core closed; kept while a socket lies in it.
    const auto socket = fallback / "s";
    // An ordinary empty file is enough, since what matters is that the folder is not empty.
    std::ofstream(socket.string()) << "";
    removeFreshSocketFolders();
    EXPECT_TRUE(std::filesystem::exists(fallback));
    std::filesystem::remove(socket);
    removeFreshSocketFolders();
    EXPECT_FALSE(std::filesystem::exists(fallback));
  }
  // The environment is shared by all tests of the process, so the variable is put back, or unset
  // if it was not there before.
  if (saved)
    ::setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(base);
}

// A path another local user has taken is drawn again, within a bound, in the same form.
TEST(SmallKeys, TakenSocketPathsAreDrawnAgain) {
  std::vector<int> draws{17, 4242, 9999, 3};
  size_t next = 0;
  // Walks through draws and starts over at the end, so the fifth draw is 17 again. Resetting next
  // repeats the same series for each check.
  const auto draw = [&] { return draws[next++ % draws.size()]; };
  // Builds a check that refuses the first free paths and accepts the ones after them. The count
  // lives inside the lambda, which is why it is mutable.
  const auto takenBelow = [](size_t free) {
    return [free, seen = size_t{0}](const std::string&) mutable { return ++seen > free; };
  };
  const std::filesystem::path folder = "/run/user/1000";
  EXPECT_EQ(drawSocketPath(folder, draw, takenBelow(0), kSocketPathDraws),
            "/run/user/1000/TarnwickSocket_17.sock");
  next = 0;
  // 17 and 4242 are refused, so the third draw, 9999, is taken.
  EXPECT_EQ(drawSocketPath(folder, draw, takenBelow(2), kSocketPathDraws),
            "/run/user/1000/TarnwickSocket_9999.sock");
  next = 0;
  int asked = 0;
  const auto allTaken = [&](const std::string&) {
    ++asked;
    return false;
  };
  // Six draws give 17, 4242, 9999, 3, 17, 4242. All are refused, and when the bound is reached the
  // last one is returned anyway, so the call ends with a path and not in an endless loop.
  EXPECT_EQ(drawSocketPath(folder, draw, allTaken, 6), "/run/user/1000/TarnwickSocket_4242.sock");
  EXPECT_EQ(asked, 6);
}

TEST(SmallKeys, SocketPathUsableOnlyWhenFreeOrOurStaleSocket) {
  char folder[] = "/tmp/tw_sock_XXXXXX";
  ASSERT_TRUE(::mkdtemp(folder));
  const std::string dir = folder;
  EXPECT_TRUE(socketPathUsable(dir + "/free.sock"));
  const std::string file = dir + "/file.sock";
  ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600));
  EXPECT_FALSE(socketPathUsable(file));
  const std::string link = dir + "/link.sock";
  // The link points to a free path, yet it is refused: the entry itself is judged, not what it
  // leads to.
  ASSERT_EQ(::symlink((dir + "/free.sock").c_str(), link.c_str()), 0);
  EXPECT_FALSE(socketPathUsable(link));

  const std::string sock = dir + "/s.sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The extra byte copies the final zero; the short folder name under /tmp keeps the path within
  // sun_path.
  std::memcpy(address.sun_path, sock.c_str(), sock.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // bind creates the entry in the file system, and listen makes it answer connections, which marks
  // it as in use.
  ASSERT_EQ(::listen(fd, 1), 0);
  EXPECT_FALSE(socketPathUsable(sock));  // a live server holds it
  ::close(fd);
  // Closing the descriptor leaves the socket's entry on disk, but nobody answers there any more,
  // so the path can be taken over.
  EXPECT_TRUE(socketPathUsable(sock));  // stale and ours
  // rmdir removes only an empty folder, so the entries have to go first.
  for (const std::string& p : {file, link, sock}) ::unlink(p.c_str());
  ::rmdir(folder);
}

TEST(RandomString, LengthAndAlphabet) {
  // The text is random, so one sample would say little about its limits; 50 rounds try many
  // lengths.
  for (int round = 0; round < 50; ++round) {
    const QString text = QString::fromStdString(generateRandomString());
    // Length is counted in code points: a Chinese character is one here but three bytes in the
    // UTF-8 string, so size() of the original would be too large.
    const auto points = text.toUcs4();
    ASSERT_GE(points.size(), 20);
    ASSERT_LE(points.size(), 200);
    for (char32_t cp : points) {
      const bool alnum =
          (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
      ASSERT_TRUE(alnum || (cp >= 0x4E00 && cp <= 0x9FA5)) << std::hex << static_cast<uint32_t>(cp);
    }
  }
}

}  // namespace
}  // namespace tw
