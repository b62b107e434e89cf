// The core's own HTTP client: framing, redirects, limits, and TLS that is always verified.

#include <gtest/gtest.h>

#include <filesystem>

#include "http_fetch.h"
#include "http_origin.h"
#include "tls_origin.h"

namespace standin {
namespace {

// One origin serves the scripted answers and the table runs fetch() against them. A row with
// status 0 must throw a FetchError of the row's kind; any other row must return that status and
// body. After the table come requests that must throw because of their own URL or header.
TEST(HttpFetch, ReadsBodiesRedirectsAndLimits) {
  HttpOrigin origin;
  origin.route("/length", HttpOrigin::answer(200, "exactly"));
  // Chunk sizes come before the data: 4 bytes "Wiki", 6 bytes "pedia!", then 0 for the end, so the
  // joined body is "Wikipedia!" with no framing left in it.
  origin.route(
      "/chunked",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n6\r\npedia!\r\n0\r\n\r\n");
  // With neither a length nor chunks, the body ends only when the origin shuts down its sending
  // side, which HttpOrigin does after the answer.
  origin.route("/eof", "HTTP/1.1 200 OK\r\n\r\nuntil the end");
  // The target is relative, so following it means resolving it against the origin's own URL.
  origin.route("/moved", HttpOrigin::answer(301, "", "Location: /length\r\n"));
  origin.route("/big", HttpOrigin::answer(200, std::string(5000, 'x')));
  origin.route("/garbage", "SSH-2.0-nope\r\n\r\n");
  struct Case {
    std::string path;
    bool follow;
    std::size_t maxBody;
    int status;
    std::string body;  // or, with status 0, the expected failure kind below
    FetchError::Kind failure;
  };
  const Case cases[] = {
      {"/length", true, 1 << 20, 200, "exactly", {}},
      {"/chunked", true, 1 << 20, 200, "Wikipedia!", {}},
      {"/eof", true, 1 << 20, 200, "until the end", {}},
      {"/moved", true, 1 << 20, 200, "exactly", {}},
      {"/moved", false, 1 << 20, 301, "", {}},
      {"/big", true, 100, 0, "", FetchError::Kind::tooLarge},
      {"/garbage", true, 1 << 20, 0, "", FetchError::Kind::protocol},
  };
  for (const auto& c : cases) {
    FetchRequest request;
    request.url = origin.url(c.path);
    request.followRedirects = c.follow;
    // Only "/big" exceeds its limit: 5000 bytes against 100. The other rows get 1 << 20, which is
    // 1048576.
    request.maxBodyBytes = c.maxBody;
    request.timeoutMs = 5000;
    if (c.status == 0) {
      try {
        fetch(request);
        ADD_FAILURE() << c.path << " did not fail";
      } catch (const FetchError& e) {
        EXPECT_EQ(e.kind(), c.failure) << c.path << ": " << e.what();
      }
      continue;
    }
    const FetchResponse response = fetch(request);
    EXPECT_EQ(response.status, c.status) << c.path;
    EXPECT_EQ(response.body, c.body) << c.path;
    // A loopback answer can take less than a millisecond, yet it must still be reported as at
    // least 1.
    EXPECT_GE(response.headerMs, 1);
  }
  // In turn: a scheme other than HTTP, an empty host, no scheme at all, and a port above 65535.
  for (const char* url : {"ftp://127.0.0.1/x", "http://", "no scheme", "http://127.0.0.1:99999/"}) {
    FetchRequest request;
    request.url = url;
    EXPECT_THROW(fetch(request), FetchError) << url;
  }
  FetchRequest injected;
  injected.url = origin.url("/length");
  injected.headers = {{"X-Evil", "a\r\nHost: elsewhere"}};
  EXPECT_THROW(fetch(injected), FetchError);  // no header may smuggle a line break
}

TEST(HttpFetch, HttpsTrustsOnlyVerifiedCertificatesForTheRightHost) {
  // The process id keeps test processes that run at the same time from sharing one certificate
  // file.
  const auto caFile =
      (std::filesystem::temp_directory_path() / ("twtls_" + std::to_string(::getpid()) + ".pem"))
          .string();
  TlsOrigin origin(HttpOrigin::answer(200, "secret"), caFile);
  struct Case {
    std::string host;
    bool trustCa;
    bool ok;
  };
  const Case cases[] = {
      {"127.0.0.1", false, false},  // self-signed, unknown to the system
      {"127.0.0.1", true, true},
      {"localhost", true, false},  // trusted, but issued for another name
  };
  for (const auto& c : cases) {
    FetchRequest request;
    request.url = "https://" + c.host + ":" + std::to_string(origin.port()) + "/";
    request.timeoutMs = 5000;
    // Without this the fetch has only the system's trust to go by, which is what the first row
    // needs in order to fail.
    if (c.trustCa) request.extraCaFile = caFile;
    if (c.ok) {
      EXPECT_EQ(fetch(request).body, "secret");
      continue;
    }
    try {
      fetch(request);
      ADD_FAILURE() << c.host << " was trusted";
    } catch (const FetchError& e) {
      // Checking the kind keeps a refused connection or a time-out from passing as a rejected
      // certificate.
      EXPECT_EQ(e.kind(), FetchError::Kind::tls) << e.what();
    }
  }
  std::filesystem::remove(caFile);
}

}  // namespace
}  // namespace standin
