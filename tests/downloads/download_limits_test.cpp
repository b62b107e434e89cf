// What a hostile download server can make the client hold: a small compressed body that
// inflates to gigabytes, labelled or not, and URLs that are no web addresses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <stdlib.h>
#include <zlib.h>

#include "../desktop/core_application.h"
#include "../desktop/loopback_http_server.h"
#include "base/app_path.h"
#include "base/capped_inflate.h"
#include "base/compact_error.h"
#include "desktop/network_error.h"
#include "desktop/request.h"
#include "l10n/app_localizations.h"
#include "models/app/profile_update.h"
#include "platform/async/qt_scheduler.h"
#include "actions/profile_downloader.h"

namespace tw {
namespace {

using desktop::Request;

template <class T>
void waitFor(const async::Future<T>& f) {
  QElapsedTimer guard;
  guard.start();
  // A safety net against a hang, not a timing assertion.
  while (!f.isReady() && guard.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <class T>
std::exception_ptr failureOf(const async::Future<T>& f) {
  waitFor(f);
  try {
    f.value();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// `size` zero bytes as a gzip or zlib stream, deflated a megabyte at a time.
std::string bomb(std::size_t size, int windowBits) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[65536];
  for (std::size_t left = size;;) {
    const std::size_t chunk = std::min(left, zeros.size());
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(chunk);
    left -= chunk;
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, flush);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&zs);
  return out;
}

// The most memory this process has held so far, in bytes.
std::size_t peakResident() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

std::string userText(const std::exception_ptr& error) {
  const auto l10n = AppLocalizations::load(l10n::Locale{"en", {}, {}});
  const auto text = desktop::networkErrorMessage(error, *l10n);
  return text ? text->toStdString() : "<none>";
}

struct DownloadLimits : ::testing::Test {
  static void SetUpTestSuite() { ensureCoreApplication(); }
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "twdl_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    paths = std::make_unique<AppPath>(folder, folder, folder / "tmp");
    std::filesystem::create_directories(folder / "tmp");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string expectedSizeText() const {
    const auto l10n = AppLocalizations::load(l10n::Locale{"en", {}, {}});
    return l10n->downloadTooLarge(static_cast<qint64>(kMaxDownloadBytes >> 20)).toStdString();
  }

  async::QtScheduler scheduler;
  LoopbackHttpServer server;
  Request request;
  std::filesystem::path folder;
  std::unique_ptr<AppPath> paths;
};

// A gigabyte of zeros in about a megabyte: with a label Qt would inflate it, without one the
// profile update would. Either way it is refused with the size error and never held.
TEST_F(DownloadLimits, ACompressedBombIsRefusedWithTheSizeError) {
  const std::size_t inflated = std::size_t{1} << 30;
  struct Case {
    const char* label;
    int windowBits;
    const char* header;
  } cases[] = {
      {"unlabelled gzip", 15 + 16, ""},
      {"unlabelled zlib", 15, ""},
      {"labelled gzip", 15 + 16, "Content-Encoding: gzip\r\n"},
      {"labelled deflate", 15, "Content-Encoding: deflate\r\n"},
  };
  // Deflating a gigabyte takes a while: each stream is made once.
  const std::map<int, std::string> bombs = {{15 + 16, bomb(inflated, 15 + 16)},
                                            {15, bomb(inflated, 15)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string& body = bombs.at(c.windowBits);
    ASSERT_LT(body.size(), std::size_t{2} << 20);
    server.routes["/sub"] = LoopbackHttpServer::answer(200, body, c.header);

    ProfileUpdateContext context;
    context.paths = paths.get();
    context.download = requestProfileDownloader(request);
    bool checked = false;
    context.check = [&checked](const std::string&, const std::string&) {
      checked = true;
      return async::makeReadyFuture(std::string());
    };
    Profile profile;
    profile.id = 5;
    profile.type = ProfileType::url;
    profile.url = server.url("/sub");
    const std::exception_ptr failure = failureOf(updateProfile(context, profile));
    ASSERT_TRUE(failure);
    EXPECT_EQ(userText(failure), expectedSizeText());
    EXPECT_FALSE(checked);
    EXPECT_FALSE(std::filesystem::exists(paths->getProfilePath("5")));
    EXPECT_LT(peakResident(), std::size_t{200} << 20);
  }
}

// Up to the cap a body inflates to exactly what was sent, in one buffer of its own size.
TEST_F(DownloadLimits, InflatingStopsAtTheCapAndKeepsWhatFits) {
  const std::string fits = bomb(kMaxDownloadBytes, 15 + 16);
  const auto out = inflateCapped(fits, InflateFormat::gzip);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), kMaxDownloadBytes);
  EXPECT_EQ(out->capacity(), kMaxDownloadBytes);
  EXPECT_EQ(out->find_first_not_of('\0'), std::string::npos);
  EXPECT_THROW(inflateCapped(bomb(kMaxDownloadBytes + 1, 15 + 16), InflateFormat::gzip),
               DownloadTooLargeException);
  // Cut short, or not compressed at all: no stream, the caller keeps the bytes as they came.
  EXPECT_FALSE(inflateCapped(fits.substr(0, fits.size() / 2), InflateFormat::gzip));
  EXPECT_FALSE(inflateCapped("xA plain text", InflateFormat::zlib));
  EXPECT_EQ(detail::decompressUnlabeled("xA plain text"), "xA plain text");
}

// Qt would read file:, data: and qrc: addresses too; only the web's two schemes are fetched,
// whether the stored URL names another or a redirect leads to one.
TEST_F(DownloadLimits, OnlyHttpAndHttpsAreFetched) {
  const auto l10n = AppLocalizations::load(l10n::Locale{"en", {}, {}});
  server.routes["/hop"] =
      "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\n"
      "Content-Length: 0\r\nConnection: close\r\n\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {"file:///etc/hostname", "file"},      {"data:text/plain,proxies", "data"},
      {"qrc:/qt-project.org/qmldir", "qrc"}, {"ftp://127.0.0.1/sub", "ftp"},
      {server.url("/hop"), "file"},
  };
  for (const auto& [url, scheme] : cases) {
    SCOPED_TRACE(url);
    const std::exception_ptr failure = failureOf(request.getFileResponseForUrl(url));
    ASSERT_TRUE(failure);
    EXPECT_EQ(userText(failure),
              l10n->downloadSchemeRefused(QString::fromStdString(scheme)).toStdString());
  }
  EXPECT_EQ(server.requests.size(), 1u);  // only the redirecting hop was asked
}

// A head that lies about the body's length: one past the cap is refused as a connection cut at
// the cap (the user reads the size error), one past any number is no length at all and the body
// is held to the cap as it comes, one the body never reaches is a connection that broke.
TEST_F(DownloadLimits, ALyingContentLengthIsReportedForWhatItIs) {
  const auto l10n = AppLocalizations::load(l10n::Locale{"en", {}, {}});
  struct Case {
    const char* what;
    std::string length;
    std::optional<std::string> expected;  // none: the body is taken
  };
  const Case cases[] = {
      {"past the cap", std::to_string(kMaxDownloadBytes + 1), expectedSizeText()},
      {"past any number", "99999999999999999999999", std::nullopt},
      {"longer than the body", "4096", l10n->networkConnectionError().toStdString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.routes["/lie"] = "HTTP/1.1 200 OK\r\nContent-Length: " + c.length +
                            "\r\nConnection: close\r\n\r\nproxies: []\n";
    const std::exception_ptr failure = failureOf(request.getFileResponseForUrl(server.url("/lie")));
    ASSERT_EQ(static_cast<bool>(failure), c.expected.has_value());
    if (!failure) continue;
    EXPECT_EQ(userText(failure), *c.expected);
    EXPECT_EQ(compactError(failure).rfind("HttpClientException(connectionError)", 0), 0u)
        << compactError(failure);
  }
}

}  // namespace
}  // namespace tw
