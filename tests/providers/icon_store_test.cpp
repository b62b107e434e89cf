// Remote and embedded icon bytes: the file cache on disk (owner-only files named by a hash,
// stale after 30 days, at most 200 and 32 MiB, none past an icon's size), at most four downloads
// at once, one download per URL, precaching that fetches each URL once, and embedded icons
// decoded on a worker within an icon's size.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/icons/icon_text.h"
#include "platform/async/installed.h"
#include "platform/async/promise.h"
#include "platform/async/worker_pool.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/icons/target_icons.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Tests the icon store and its file cache against downloads that stay pending until a test answers
// them. A load goes from the store to the cache, which serves a file from a temporary directory or
// calls the fake fetch; buffers and the end signal come back through callbacks. Answers are
// addressed by the order in which the fetches began, so the order of loads matters. The scheduler
// has to be run after each load or answer for the results to arrive, and the cache's age checks
// read a clock that the tests move by hand.
struct FakeDownloads {
  struct Call {
    std::string url;
    async::Promise<QByteArray> answer;
  };
  // A deque keeps references to its elements valid when one is appended, so a fetch that starts
  // while an earlier promise is being answered does not move that promise.
  std::deque<Call> calls;
  IconFileCache::Fetch fetch() {
    return [this](const std::string& url) {
      // The promise is stored unanswered, so the future handed out stays pending until the test
      // sets a value or an error.
      calls.push_back({url, {}});
      return calls.back().answer.future();
    };
  }
  std::size_t count(const std::string& url) const {
    return std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.url == url; });
  }
};

// Collects what one load delivers: buffers in order of arrival, then the end signal.
struct Stream {
  std::vector<QByteArray> buffers;
  bool ended = false;
};

struct IconStoreTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  // Declared before the cache and the store, so the pool is still there while those are destroyed.
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  QTemporaryDir temp;
  // The directory is not created here, so its absence shows that nothing was cached.
  fs::path dir = fs::path(temp.path().toStdString()) / "libCachedImageData";
  FakeDownloads downloads;
  // The cache reads this through a lambda, so changing it ages the files. It uses the file clock,
  // which makes it comparable with write times.
  fs::file_time_type now = fs::file_time_type::clock::now();
  std::shared_ptr<IconFileCache> files = std::make_shared<IconFileCache>(
      IconFileCache::Options{dir}, downloads.fetch(), [this] { return now; });
  TargetIconStore store{files};

  std::shared_ptr<Stream> load(const std::string& url) {
    // Both callbacks share the stream, so answers given after load() has returned still land in
    // it.
    auto s = std::make_shared<Stream>();
    store.loadRemote(
        url, [s](const QByteArray& b) { s->buffers.push_back(b); }, [s] { s->ended = true; });
    scheduler.runUntilIdle();
    return s;
  }
  void answer(std::size_t call, const QByteArray& bytes) {
    downloads.calls[call].answer.setValue(QByteArray(bytes));
    scheduler.runUntilIdle();
  }
};

TEST_F(IconStoreTest, AFileIsKeptOwnerOnlyUnderAHashAndReusedUntilStale) {
  const std::string url = "https://icons.example/hk.png?token=abc";
  auto first = load(url);
  ASSERT_EQ(downloads.calls.size(), 1u);
  answer(0, "png-1");
  EXPECT_EQ(first->buffers, std::vector<QByteArray>{"png-1"});
  EXPECT_TRUE(first->ended);

  const fs::path file = dir / iconCacheFileName(url);
  ASSERT_TRUE(fs::exists(file));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask removes the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // One entry in total: no temporary file is left beside the cached one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  struct Case {
    const char* what;
    std::chrono::hours age;
    std::vector<QByteArray> buffers;
    std::size_t downloads;
  };
  // The order matters: the stale case downloads again and replaces the file, so the fresh case
  // must come first.
  const std::vector<Case> cases = {
      {"fresh: the cached file alone", 24h * 29, {"png-1"}, 1},
      {"stale: the cached file, then a fresh one", 24h * 31, {"png-1", "png-2"}, 2},
  };
  for (const auto& c : cases) {
    // The age counts from the file's own write time, so 29 days falls inside the 30-day limit and
    // 31 days outside it.
    now = fs::last_write_time(file) + c.age;
    auto s = load(url);
    // A second call exists just in the stale case; the fresh one is served without a fetch.
    if (downloads.calls.size() > 1) answer(1, "png-2");
    EXPECT_EQ(s->buffers, c.buffers) << c.what;
    EXPECT_TRUE(s->ended) << c.what;
    EXPECT_EQ(downloads.calls.size(), c.downloads) << c.what;
  }
}

TEST_F(IconStoreTest, AtMostFourDownloadsRunAndOneUrlIsFetchedOnce) {
  std::vector<std::shared_ptr<Stream>> streams;
  for (int i = 0; i < 6; ++i)
    streams.push_back(load("https://icons.example/" + std::to_string(i) + ".png"));
  // A second request for a URL in flight joins that download: both streams get its answer and the
  // number of calls stays at four.
  auto again = load("https://icons.example/0.png");
  EXPECT_EQ(downloads.calls.size(), 4u);
  EXPECT_EQ(files->downloadsRunning(), 4u);
  answer(0, "zero");
  // The answer frees a slot, and the fifth URL starts.
  EXPECT_EQ(downloads.calls.size(), 5u);
  EXPECT_EQ(again->buffers, std::vector<QByteArray>{"zero"});
  EXPECT_EQ(downloads.count("https://icons.example/0.png"), 1u);
  // A failed download frees its slot too, so the sixth starts, and its stream ends without a
  // buffer.
  downloads.calls[1].answer.setError(std::make_exception_ptr(std::runtime_error("404")));
  scheduler.runUntilIdle();
  EXPECT_TRUE(streams[1]->ended);
  EXPECT_TRUE(streams[1]->buffers.empty());
  EXPECT_EQ(downloads.calls.size(), 6u);
}

TEST_F(IconStoreTest, TextsOtherThanHttpAreNeverFetched) {
  for (const char* text : {"file:///etc/passwd", "/etc/passwd", "ftp://icons.example/a.png", ""}) {
    auto s = load(text);
    EXPECT_TRUE(s->ended) << text;
    EXPECT_TRUE(s->buffers.empty()) << text;
  }
  EXPECT_TRUE(downloads.calls.empty());
  // Refused texts do not even create the cache directory.
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(IconStoreTest, AnEqualRedownloadHandsOnTheHeldBuffer) {
  const std::string url = "https://icons.example/a.png";
  auto first = load(url);
  answer(0, "same");
  // Forty days pass the 30-day limit, so the second load delivers the cached bytes and then
  // downloads again.
  now += 24h * 40;
  auto second = load(url);
  answer(1, "same");
  ASSERT_EQ(second->buffers.size(), 2u);
  // Compares addresses, not contents: the new download has equal bytes, so the buffer already held
  // is handed on instead of a second copy.
  EXPECT_EQ(second->buffers[1].constData(), first->buffers[0].constData());
  ASSERT_TRUE(store.heldRemote(url));
  store.forgetRemote(url);
  EXPECT_FALSE(store.heldRemote(url));
}

TEST_F(IconStoreTest, EmbeddedIconsDecodeOnceAndBadOrOversizedPayloadsGiveNone) {
  const auto embedded = [this](const std::string& text) {
    auto bytes = store.embedded(text);
    scheduler.runUntilIdle();
    // The word "pending" marks an answer that has not arrived, so it cannot be mistaken for
    // nullopt, which means there is no icon.
    return bytes.isReady() ? bytes.value() : std::optional<QByteArray>(QByteArray("pending"));
  };
  // A text not decoded yet is decoded off the calling thread: the answer comes later.
  EXPECT_FALSE(store.embedded("data:image/png;base64,aGk=").isReady());
  EXPECT_EQ(embedded("data:image/png;base64,aGk="), QByteArray("hi"));
  EXPECT_EQ(embedded("data:image/png;base64,aGk="), QByteArray("hi"));
  EXPECT_EQ(embedded("data:image/png;base64,***"), std::nullopt);
  EXPECT_EQ(embedded("https://icons.example/a.png"), std::nullopt);
  // Up to an icon's size it decodes; past it, it is refused unread.
  const QByteArray fits(static_cast<qsizetype>(kMaxIconBytes) - 3, 'p');
  EXPECT_EQ(embedded("data:image/png;base64," + fits.toBase64().toStdString()), fits);
  const QByteArray huge(static_cast<qsizetype>(kMaxIconBytes) * 24, 'p');
  EXPECT_EQ(embedded("data:image/png;base64," + huge.toBase64().toStdString()), std::nullopt);
}

// A download past an icon's size is neither written nor handed on; a file an older run cached at
// any size is dropped unread and fetched again.
TEST_F(IconStoreTest, NoIconPastAnIconsSizeIsKeptOrShown) {
  const std::string url = "https://icons.example/huge.png";
  auto first = load(url);
  // One byte over the limit is enough for the download to be refused.
  answer(0, QByteArray(static_cast<qsizetype>(kMaxIconBytes) + 1, 'h'));
  EXPECT_TRUE(first->ended);
  EXPECT_TRUE(first->buffers.empty());
  EXPECT_FALSE(fs::exists(dir / iconCacheFileName(url)));

  const std::string old = "https://icons.example/old.png";
  fs::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the load looks at it.
  std::ofstream(dir / iconCacheFileName(old), std::ios::binary)
      << std::string(kMaxIconBytes + 1, 'o');
  auto again = load(old);
  EXPECT_FALSE(fs::exists(dir / iconCacheFileName(old)));
  // The first call was the huge icon; the second shows that the oversized file was fetched again.
  ASSERT_EQ(downloads.calls.size(), 2u);
  answer(1, "small");
  EXPECT_EQ(again->buffers, std::vector<QByteArray>{"small"});
}

TEST_F(IconStoreTest, PrecacheFetchesEachUrlOnceAndDecodesOnlyRasterAhead) {
  // This takes call 0 and leaves the URL held, so precaching has no need to fetch it and its own
  // calls start at 1.
  load("https://icons.example/held.png");
  answer(0, "held");
  std::vector<std::string> decoded;
  auto done = store.precache(
      {"https://icons.example/a.png", "https://icons.example/a.png", "https://icons.example/b.svg",
       "https://icons.example/held.png", "data:image/png;base64,aGk=", "file:///etc/passwd", ""},
      [&](const std::string& url, QByteArray) {
        decoded.push_back(url);
        return async::makeReadyFuture();
      });
  scheduler.runUntilIdle();
  // Of the seven texts, a.png and b.svg are fetched; with the earlier held.png that makes three
  // calls.
  ASSERT_EQ(downloads.calls.size(), 3u);
  EXPECT_EQ(downloads.count("https://icons.example/a.png"), 1u);
  EXPECT_EQ(downloads.count("https://icons.example/b.svg"), 1u);
  EXPECT_FALSE(done.isReady());
  // The body is chosen by URL, so the test does not depend on which of the two downloads started
  // first.
  for (std::size_t i = 1; i < 3; ++i)
    answer(i, downloads.calls[i].url.ends_with(".svg") ? "<svg/>" : "a");
  EXPECT_TRUE(done.isReady());
  // The PNG is decoded once although it was listed twice; the SVG is fetched but not passed to the
  // decoder.
  EXPECT_EQ(decoded, std::vector<std::string>{"https://icons.example/a.png"});
}

TEST(IconFileWriteTest, KeepsTheNewestFilesOnly) {
  QTemporaryDir temp;
  const fs::path dir = fs::path(temp.path().toStdString()) / "icons";
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(detail::writeIconFile(dir, "f" + std::to_string(i), "x", 2));
    // Back-dating makes f0 the oldest and f2 the youngest. Files written in quick succession could
    // otherwise carry equal times and leave the order open.
    fs::last_write_time(dir / ("f" + std::to_string(i)),
                        fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
  }
  // With a limit of two, f3 pushes out f1; f0 had already gone when f2 arrived.
  ASSERT_TRUE(detail::writeIconFile(dir, "f3", "x", 2));
  EXPECT_FALSE(fs::exists(dir / "f0"));
  EXPECT_FALSE(fs::exists(dir / "f1"));
  EXPECT_TRUE(fs::exists(dir / "f2"));
  EXPECT_TRUE(fs::exists(dir / "f3"));
}

TEST(IconFileWriteTest, KeepsTheNewestFilesWithinTheBytesToo) {
  QTemporaryDir temp;
  const fs::path dir = fs::path(temp.path().toStdString()) / "icons";
  const QByteArray kilo(1000, 'k');
  for (int i = 0; i < 4; ++i) {
    // Four files are far below the limit of 200, so the 3500-byte sum decides alone.
    ASSERT_TRUE(detail::writeIconFile(dir, "f" + std::to_string(i), kilo, 200, 3500));
    fs::last_write_time(dir / ("f" + std::to_string(i)),
                        fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
  }
  // 4000 bytes were over 3500: the oldest went when the fourth arrived.
  EXPECT_FALSE(fs::exists(dir / "f0"));
  // The newest stays even when it alone brings the sum over, the oldest go first.
  ASSERT_TRUE(detail::writeIconFile(dir, "f4", QByteArray(2500, 'b'), 200, 3500));
  // The sum is 3000 + 2500 = 5500. Dropping f1 leaves 4500 and dropping f2 leaves exactly 3500,
  // which is allowed, so f3 stays.
  EXPECT_FALSE(fs::exists(dir / "f1"));
  EXPECT_FALSE(fs::exists(dir / "f2"));
  EXPECT_TRUE(fs::exists(dir / "f3"));
  EXPECT_TRUE(fs::exists(dir / "f4"));
}

}  // namespace
}  // namespace tw
