/*
 * Exercises a profile update from download to stored file, without a network or a real checker.
 * The fixture supplies a context whose download returns response_ and whose check answers with
 * checkAnswer_, and both record what they were given. A test sets those fields, runs the update,
 * drives the scheduler until it is idle, and then looks at the returned profile, the records and
 * the disk. The gateway path takes a fetch function instead of the download, and the unpacking
 * helper is also tested directly.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include "base/app_path.h"
#include "base/message_exception.h"
#include "models/app/profile_update.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using async::makeReadyFuture;

// Packs text in a single deflate call. Z_FINISH can complete in one go only if the output buffer
// holds everything, so the buffer is sized for the worst case and cut to the real length
// afterwards.
std::string gzip(const std::string& text) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound from compressBound is meant for the smaller zlib wrapper; the extra 32 bytes leave
  // room for the gzip one.
  std::string out(compressBound(text.size()) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

class ProfileUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs in parallel from sharing a directory; leftovers of an
    // earlier run under the same name are removed next.
    root_ = fs::temp_directory_path() /
            ("tw_profile_update_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    paths_ = std::make_unique<AppPath>(root_ / "home", root_ / "bin", root_ / "tmp");
    fs::create_directories(root_ / "tmp");
    // The context keeps a plain pointer, so paths_ has to outlive it; it is declared before ctx_
    // and therefore destroyed after it.
    ctx_.paths = paths_.get();
    ctx_.download = [this](const std::string& url) {
      downloads_.push_back(url);
      return makeReadyFuture(response_);
    };
    // Plays the checker: it notes path, key, file mode and content at the moment of the call,
    // before the optional rewrite changes the file. An empty answer means the content is accepted.
    ctx_.check = [this](const std::string& path, const std::string& key) {
      checkedPaths_.push_back(path);
      keys_.push_back(key);
      struct stat st {};
      ::stat(path.c_str(), &st);
      // The mask drops the file type bits and leaves the permissions.
      checkedModes_.push_back(st.st_mode & 0777);
      seenContent_ = read(path);
      if (rewrite_) std::ofstream(path, std::ios::trunc) << *rewrite_;
      return makeReadyFuture(checkAnswer_);
    };
  }
  void TearDown() override { fs::remove_all(root_); }

  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A subscription ready to update; without a label, the update has to find one itself.
  Profile subscription(std::string label = {}) {
    Profile p;
    p.id = 77;
    p.type = ProfileType::url;
    p.url = "https://sub.example.com/s";
    p.label = std::move(label);
    p.ageSecretKey = "key";
    p.autoUpdateDuration = 86400000000LL;
    return p;
  }
  // For updates expected to succeed. Tests of failures run the scheduler themselves and inspect
  // the future's error.
  template <class T>
  T await(async::Future<T> f) {
    scheduler_.runUntilIdle();
    EXPECT_TRUE(f.isReady());
    return f.value();
  }
  fs::path profilePath() const { return paths_->getProfilePath("77"); }
  // Counts what is left in the temporary directory; zero after an update shows that the working
  // file was removed, on success and on refusal.
  size_t tempEntries() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_ / "tmp")) ++n;
    return n;
  }

  async::VirtualScheduler scheduler_;
  fs::path root_;
  std::unique_ptr<AppPath> paths_;
  ProfileUpdateContext ctx_;
  ProfileDownload response_;
  std::string checkAnswer_;
  std::optional<std::string> rewrite_;
  std::vector<std::string> downloads_, checkedPaths_, keys_;
  std::vector<unsigned> checkedModes_;
  std::string seenContent_;
};

TEST_F(ProfileUpdateTest, DownloadStoresCheckedContentAndLabelsFromDisposition) {
  response_.headers = {{"Content-Disposition", "attachment; filename*=UTF-8''My%20Sub.yaml"},
                       {"Subscription-Userinfo", "upload=1; download=2; total=3; expire=4"}};
  response_.body = gzip("proxies: []\n");
  rewrite_ = "proxies:\n  - rewritten\n";
  const auto p = await(updateProfile(ctx_, subscription()));
  EXPECT_EQ(downloads_, std::vector<std::string>{"https://sub.example.com/s"});
  EXPECT_EQ(seenContent_, "proxies: []\n");  // unpacked before the check
  EXPECT_EQ(keys_, std::vector<std::string>{"key"});
  // The file handed to the checker is readable and writable by its owner only.
  EXPECT_EQ(checkedModes_, std::vector<unsigned>{0600});
  EXPECT_EQ(p.label, "My Sub.yaml");
  EXPECT_EQ(p.subscriptionInfo, (SubscriptionInfo{1, 2, 3, 4}));
  EXPECT_TRUE(p.lastUpdateDate);
  // The stored file holds what the checker left behind, not what was downloaded.
  EXPECT_EQ(read(profilePath()), "proxies:\n  - rewritten\n");
  EXPECT_EQ(tempEntries(), 0u);
}

TEST_F(ProfileUpdateTest, LabelChoiceAndMissingUsageHeader) {
  struct Case {
    std::string label;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string expected;
  };
  // A label of the user's own wins, trimmed. A file name from the header is reduced to its last
  // path part, so ../../etc/passwd gives passwd, and a name of just two dots is refused in favour
  // of the host.
  const std::vector<Case> cases{
      {" Mine ", {{"content-disposition", "attachment; filename=\"a.yaml\""}}, "Mine"},
      {"", {{"content-disposition", "attachment; filename=\"../../etc/passwd\""}}, "passwd"},
      {"", {{"content-disposition", "attachment; filename=\"..\""}}, "sub.example.com"},
      {"", {}, "sub.example.com"},
  };
  for (const auto& c : cases) {
    response_.headers = c.headers;
    response_.body = "a: 1\n";
    Profile start = subscription(c.label);
    // Starting from nines shows that a download without the usage header resets the figures to
    // zero instead of keeping old ones.
    start.subscriptionInfo = SubscriptionInfo{9, 9, 9, 9};
    const auto p = await(updateProfile(ctx_, start));
    EXPECT_EQ(p.label, c.expected);
    EXPECT_EQ(p.subscriptionInfo, SubscriptionInfo{});
  }
}

TEST_F(ProfileUpdateTest, RefusedCheckKeepsTheOldFile) {
  fs::create_directories(profilePath().parent_path());
  std::ofstream(profilePath()) << "old: true\n";
  response_.body = "new: true\n";
  // A non-empty answer is a refusal, and its text becomes the message of the exception.
  checkAnswer_ = "yaml: line 1: bad";
  auto f = updateProfile(ctx_, subscription());
  scheduler_.runUntilIdle();
  ASSERT_TRUE(f.hasError());
  try {
    std::rethrow_exception(f.error());
  } catch (const MessageException& e) {
    EXPECT_EQ(e.message(), "yaml: line 1: bad");
  }
  EXPECT_EQ(read(profilePath()), "old: true\n");
  EXPECT_EQ(tempEntries(), 0u);
}

TEST_F(ProfileUpdateTest, RepeatedHeaderFails) {
  // Header names are compared without case, so these two count as one header sent twice; the
  // update fails before a profile file is written.
  response_.headers = {{"subscription-userinfo", "upload=1"},
                       {"Subscription-Userinfo", "upload=2"}};
  auto f = updateProfile(ctx_, subscription());
  scheduler_.runUntilIdle();
  ASSERT_TRUE(f.hasError());
  try {
    std::rethrow_exception(f.error());
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("subscription-userinfo"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(profilePath()));
}

TEST_F(ProfileUpdateTest, GatewayFetch) {
  Profile start = subscription("Tarnwick");
  start.url = std::string(kGatewayProfileUrl);
  start.subscriptionInfo = SubscriptionInfo{5, 5, 5, 5};
  // An empty result means nothing new: the update date is set, while the usage figures stay and no
  // file is written.
  ProfileFetch unchanged = [] { return makeReadyFuture(ProfileFetchResult{}); };
  const auto same = await(updateProfile(ctx_, start, unchanged));
  EXPECT_TRUE(same.lastUpdateDate);
  EXPECT_EQ(same.subscriptionInfo, start.subscriptionInfo);
  EXPECT_FALSE(fs::exists(profilePath()));
  EXPECT_TRUE(downloads_.empty());

  const std::string packed = gzip("x");
  ProfileFetch fresh = [packed] {
    return makeReadyFuture(ProfileFetchResult{packed, std::chrono::hours(6), "total=10"});
  };
  const auto updated = await(updateProfile(ctx_, start, fresh));
  EXPECT_EQ(updated.label, "Tarnwick");
  EXPECT_EQ(updated.autoUpdateInterval(), std::chrono::hours(6));
  // Usage fields missing from the text read as zero.
  EXPECT_EQ(updated.subscriptionInfo, (SubscriptionInfo{0, 0, 10, 0}));
  EXPECT_EQ(read(profilePath()), packed);  // the gateway's bytes are stored as sent
}

TEST_F(ProfileUpdateTest, CheckAndUpdateAndCopy) {
  Profile file = subscription();
  file.type = ProfileType::file;
  EXPECT_FALSE(await(checkAndUpdateAndCopy(ctx_, file)));
  EXPECT_TRUE(downloads_.empty());
  response_.body = "a: 1\n";
  EXPECT_TRUE(await(checkAndUpdateAndCopy(ctx_, subscription())));
  EXPECT_EQ(downloads_.size(), 1u);
  // The profile passed in is the same as before; what differs is the file stored by the previous
  // call, and with it in place no second download starts.
  EXPECT_FALSE(await(checkAndUpdateAndCopy(ctx_, subscription())));
  EXPECT_EQ(downloads_.size(), 1u);
}

TEST(Decompress, Unlabeled) {
  EXPECT_EQ(detail::decompressUnlabeled("plain"), "plain");
  // Two bytes that merely look like the start of gzip data cannot be unpacked and come back
  // unchanged.
  EXPECT_EQ(detail::decompressUnlabeled(std::string("\x1f\x8b", 2)), std::string("\x1f\x8b", 2));
  std::string z(compressBound(5), '\0');
  uLongf n = z.size();
  // Data in the zlib wrapper is recognised as well as gzip.
  compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>("hello"), 5);
  z.resize(n);
  EXPECT_EQ(detail::decompressUnlabeled(z), "hello");
  // The limit applies to the unpacked size: 4096 equal letters pack into far fewer than 1024
  // bytes, yet are refused.
  EXPECT_THROW(detail::decompressUnlabeled(gzip(std::string(4096, 'a')), 1024), std::runtime_error);
}

}  // namespace
}  // namespace tw
