#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <zlib.h>

#include "core_application.h"
#include "desktop/request.h"
#include "log_capture.h"
#include "loopback_http_server.h"
#include "platform/async/qt_scheduler.h"

using namespace tw;
using namespace tw::desktop;

namespace {

template <class T>
void waitFor(const async::Future<T>& f) {
  QElapsedTimer guard;
  guard.start();
  // A safety net against a hang, not a timing assertion.
  while (!f.isReady() && guard.elapsed() < 15000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <class T>
HttpClientException failureOf(const async::Future<T>& f) {
  try {
    f.value();
  } catch (const HttpClientException& e) {
    return e;
  }
  ADD_FAILURE() << "no HttpClientException";
  return HttpClientException(HttpErrorKind::unknown, "none");
}

QByteArray compress(const QByteArray& in, int windowBits) {
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(in.size())) + 32),
                 '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(static_cast<qsizetype>(zs.total_out));
  deflateEnd(&zs);
  return out;
}

struct RequestFixture : ::testing::Test {
  static void SetUpTestSuite() { ensureCoreApplication(); }
  async::QtScheduler scheduler;
  LoopbackHttpServer server;
  LogCapture log;
};

}  // namespace

TEST(DownloadCodecs, UserInfoBecomesBasicAuth) {
  auto t = downloadTarget("https://us%40er:pa%3Ass:x@example.com/sub?x=1");
  EXPECT_EQ(t.uri.toString().toStdString(), "https://example.com/sub?x=1");
  EXPECT_EQ(QByteArray::fromBase64(t.authorization.mid(6)).toStdString(), "us@er:pa:ss:x");
  EXPECT_TRUE(t.authorization.startsWith("Basic "));
  auto u = downloadTarget("https://name@example.com/");
  EXPECT_EQ(QByteArray::fromBase64(u.authorization.mid(6)).toStdString(), "name");
  EXPECT_TRUE(downloadTarget("https://example.com/").authorization.isEmpty());
}

TEST(DownloadCodecs, ContentDisposition) {
  EXPECT_EQ(getFileNameForDisposition(
                "attachment; filename*=UTF-8''my%20file.yaml; filename=\"other.yaml\""),
            "my file.yaml");
  EXPECT_EQ(getFileNameForDisposition("attachment; filename=\"a;b.yaml\""), "a;b.yaml");
  EXPECT_EQ(getFileNameForDisposition("attachment"), std::nullopt);
  EXPECT_EQ(getFileNameForDisposition(std::nullopt), std::nullopt);
  EXPECT_THROW(getFileNameForDisposition("attachment; filename*=UTF-8''bad%zz"),
               std::invalid_argument);
}

TEST(DownloadCodecs, UnlabelledInflation) {
  QByteArray yaml = "proxies:\n  - name: a\n";
  EXPECT_EQ(decompressUnlabeled(compress(yaml, 15 + 16)), yaml);
  EXPECT_EQ(decompressUnlabeled(compress(yaml, 15)), yaml);
  QByteArray lookalike = "x^ not zlib at all";  // 0x78 0x5E is a valid zlib header
  EXPECT_EQ(decompressUnlabeled(lookalike), lookalike);
  QByteArray plain = "xyz: 1\n";
  EXPECT_EQ(decompressUnlabeled(plain), plain);
  QByteArray bomb = compress(QByteArray(1 << 20, 'a'), 15);
  EXPECT_THROW(decompressUnlabeled(bomb, 1000), DownloadTooLargeException);
}

TEST_F(RequestFixture, FetchesWithTheUserAgentAndAuthorization) {
  server.routes["/sub"] = LoopbackHttpServer::answer(
      200, "hello", "Content-Disposition: attachment; filename=a.yaml\r\n");
  Request r;
  r.setUserAgent([] { return std::string("Tarnwick/1.0"); });
  auto url = server.url("/sub");
  url.insert(7, "u:p@");
  auto f = r.getFileResponseForUrl(url);
  waitFor(f);
  ASSERT_TRUE(f.hasValue()) << log.lines.size();
  EXPECT_EQ(f.value().body.toStdString(), "hello");
  EXPECT_EQ(getFileNameForDisposition(f.value().header("content-disposition")), "a.yaml");
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_NE(server.requests[0].find("User-Agent: Tarnwick/1.0"), std::string::npos);
  EXPECT_NE(server.requests[0].find("Authorization: Basic dTpw"), std::string::npos);
}

TEST_F(RequestFixture, RedirectsAreFollowedWithoutResendingCredentialsElsewhere) {
  LoopbackHttpServer other;
  other.routes["/final"] = LoopbackHttpServer::answer(200, "done");
  server.routes["/a"] = LoopbackHttpServer::answer(302, "", "Location: /b\r\n");
  server.routes["/b"] =
      LoopbackHttpServer::answer(301, "", "Location: " + other.url("/final") + "\r\n");
  Request r;
  auto url = server.url("/a");
  url.insert(7, "u:p@");
  auto f = r.getTextResponseForUrl(url);
  waitFor(f);
  ASSERT_TRUE(f.hasValue());
  EXPECT_EQ(f.value().body.toStdString(), "done");
  ASSERT_EQ(server.requests.size(), 2u);
  EXPECT_NE(server.requests[1].find("Authorization: Basic"), std::string::npos);  // same origin
  ASSERT_EQ(other.requests.size(), 1u);
  EXPECT_EQ(other.requests[0].find("Authorization"), std::string::npos);
}

TEST_F(RequestFixture, RedirectLoopIsCut) {
  server.routes["/loop"] = LoopbackHttpServer::answer(302, "", "Location: /loop\r\n");
  Request r;
  auto f = r.getFileResponseForUrl(server.url("/loop"));
  waitFor(f);
  EXPECT_EQ(failureOf(f).kind(), HttpErrorKind::badResponse);
}

TEST_F(RequestFixture, StatusOutside2xxIsABadResponse) {
  server.routes["/gone"] = LoopbackHttpServer::answer(410, "gone");
  Request r;
  auto f = r.getFileResponseForUrl(server.url("/gone"));
  waitFor(f);
  auto e = failureOf(f);
  EXPECT_EQ(e.kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(e.status(), 410);
  EXPECT_TRUE(log.has("getFileResponseForUrl error "));
}

TEST_F(RequestFixture, ASilentServerHitsTheBoundOverTheWholeTransfer) {
  server.routes["/silent"] = "";
  Request r(Request::Options{std::chrono::milliseconds(300), 1 << 20, 5});
  auto f = r.getFileResponseForUrl(server.url("/silent"));
  waitFor(f);
  auto e = failureOf(f);
  EXPECT_EQ(e.kind(), HttpErrorKind::receiveTimeout);
  EXPECT_NE(std::string(e.what()).find(server.url("/silent")), std::string::npos);
}

TEST_F(RequestFixture, BodiesAboveTheCapFail) {
  server.routes["/big"] = LoopbackHttpServer::answer(200, std::string(5000, 'x'));
  Request r(Request::Options{std::chrono::milliseconds(20000), 1000, 5});
  auto f = r.getFileResponseForUrl(server.url("/big"));
  waitFor(f);
  EXPECT_NE(std::string(failureOf(f).what()).find("exceeds"), std::string::npos);
}

// One download's own cap (an icon's): a body that claims more is refused from its head alone,
// without waiting for a byte of it; one that brings more stops at the cap.
TEST_F(RequestFixture, ADownloadsOwnCapRefusesWhatClaimsMoreAndStopsWhatBringsMore) {
  server.routes["/claims"] = "HTTP/1.1 200 OK\r\nContent-Length: 60000000\r\n\r\nabc";
  server.routes["/brings"] = LoopbackHttpServer::answer(200, std::string(5000, 'x'));
  server.routes["/fits"] = LoopbackHttpServer::answer(200, std::string(900, 'x'));
  Request r(Request::Options{std::chrono::milliseconds(5000), 1 << 20, 5});
  for (const char* path : {"/claims", "/brings"}) {
    auto f = r.getFileResponseForUrl(server.url(path), 1000);
    waitFor(f);
    try {
      f.value();
      ADD_FAILURE() << path << " was read whole";
    } catch (const DownloadTooLargeException& e) {
      EXPECT_EQ(e.limit(), 1000u) << path;
    } catch (const std::exception& e) {
      ADD_FAILURE() << path << ": " << e.what();
    }
  }
  auto fits = r.getFileResponseForUrl(server.url("/fits"), 1000);
  waitFor(fits);
  ASSERT_TRUE(fits.hasValue());
  EXPECT_EQ(fits.value().body.size(), 900);
}

// A kept-alive connection the server dropped while the client held it fails the next request
// before any answer: that request goes again, once, on a new connection. A server that keeps
// closing unanswered gets its error, not endless tries.
TEST_F(RequestFixture, AConnectionClosedBeforeAnyAnswerIsTriedOnceMore) {
  server.routes["/kept"] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
  server.keepAliveThenDrop.insert("/kept");
  server.routes["/next"] = LoopbackHttpServer::answer(200, "next");
  server.routes["/dead"] = LoopbackHttpServer::answer(200, "never");
  server.closeUnanswered["/dead"] = 5;
  Request r;
  auto kept = r.getFileResponseForUrl(server.url("/kept"));
  waitFor(kept);
  ASSERT_TRUE(kept.hasValue());
  auto next = r.getFileResponseForUrl(server.url("/next"));
  waitFor(next);
  ASSERT_TRUE(next.hasValue()) << failureOf(next).what();
  EXPECT_EQ(next.value().body.toStdString(), "next");
  auto dead = r.getFileResponseForUrl(server.url("/dead"));
  waitFor(dead);
  EXPECT_EQ(failureOf(dead).kind(), HttpErrorKind::connectionError);
  EXPECT_GT(server.closeUnanswered["/dead"], 0) << "tried without end";
}

TEST_F(RequestFixture, RunningCoreRoutesThroughItsMixedPort) {
  // The server stands in for the core's mixed port: a proxied request carries the absolute URL.
  LoopbackHttpServer mixed;
  mixed.routes["http://example.invalid/x"] = LoopbackHttpServer::answer(200, "via core");
  Request r;
  r.setReader([&] {
    return std::optional<CoreProxyContext>(
        CoreProxyContext{true, false, mixed.port(), false, {}, {}});
  });
  auto f = r.getFileResponseForUrl("http://example.invalid/x");
  waitFor(f);
  ASSERT_TRUE(f.hasValue());
  EXPECT_EQ(f.value().body.toStdString(), "via core");
}

TEST(HttpOverrides, ProxyDirectiveTable) {
  auto ctx = [](bool start, bool suspended, bool auth, std::string user) {
    return ProxyReader([=] {
      return std::optional<CoreProxyContext>(
          CoreProxyContext{start, suspended, 7890, auth, user, "b"});
    });
  };
  const QUrl remote("https://example.com/"), local("http://127.0.0.1:9090/"),
      named("http://localhost/");
  EXPECT_EQ(findProxyForReader(ctx(true, false, false, "a"), remote), "PROXY localhost:7890");
  EXPECT_EQ(findProxyForReader(ctx(true, false, true, "a"), remote), "PROXY a:b@localhost:7890");
  EXPECT_EQ(findProxyForReader(ctx(true, false, true, ""), remote), "PROXY localhost:7890");
  EXPECT_EQ(findProxyForReader(ctx(true, false, false, ""), local), "DIRECT");
  EXPECT_EQ(findProxyForReader(ctx(true, false, false, ""), named), "PROXY localhost:7890");
  EXPECT_EQ(findProxyForReader(ctx(true, true, false, ""), remote), "DIRECT");
  EXPECT_EQ(findProxyForReader(ctx(false, false, false, ""), remote), "DIRECT");
  EXPECT_EQ(findProxyForReader(ProxyReader(), remote), "DIRECT");
  EXPECT_EQ(redactDirective("PROXY a:b@localhost:7890"), "PROXY ***@localhost:7890");
  EXPECT_EQ(proxyForReader(ProxyReader(), remote).type(), QNetworkProxy::NoProxy);
  auto p = proxyForReader(ctx(true, false, true, "a"), remote);
  EXPECT_EQ(p.user().toStdString(), "a");
  EXPECT_EQ(p.port(), 7890);
}

TEST(HttpOverrides, BadCertificateOnlyWhenCheckingIsOff) {
  LogCapture log;
  EXPECT_FALSE(allowBadCertificateForReader(true, QSslCertificate(), "h", 443));
  EXPECT_TRUE(allowBadCertificateForReader(false, QSslCertificate(), "h", 443));
  EXPECT_TRUE(log.has("untrusted certificate for h:443 issued by "));
  EXPECT_TRUE(log.has("check: false"));
}
