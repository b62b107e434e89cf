// Sign-in, refresh, profile with ETag and device-code login over real HTTPS against a loopback
// gateway.
#include "test_tls.h"

#include "gateway/device_key.h"
#include "gateway/gateway_client.h"
#include "gateway/io_gateway_transport.h"
#include "gateway/json_read.h"
#include "gateway/canonical_request.h"

#include "platform/async/qt_scheduler.h"
#include "platform/secure_storage/fake_secure_storage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tw::gateway {
namespace {

// An in-memory store for the end-to-end clients.
class MapStore final : public GatewayStore {
 public:
  // A key missing from the map reads as nullopt, so a stored empty string stays distinct from no
  // entry.
  std::map<std::string, std::string> entries;
  // The future is complete on return, so reading the store takes no turn of the event loop.
  async::Future<std::optional<std::string>> read(std::string key) override {
    const auto it = entries.find(key);
    return async::makeReadyFuture(it == entries.end() ? std::optional<std::string>()
                                                      : std::optional(it->second));
  }
  // A nullopt value means removal. Erasing a key that was never stored changes nothing and still
  // succeeds.
  async::Future<void> write(std::string key, std::optional<std::string> value) override {
    if (value)
      entries[key] = *value;
    else
      entries.erase(key);
    return async::makeReadyFuture();
  }
};

// One parsed request. serve() splits target at the first '?' into path and query, because
// signatureHolds() passes the two parts separately to the canonical request.
struct HttpRequest {
  std::string method, target, path, query;
  std::map<std::string, std::string> headers;  // lower-cased names
  std::string body;
  // The name is looked up as given, so callers must pass it in lower case, the form in which
  // serve() stores it.
  std::optional<std::string> header(const std::string& n) const {
    const auto it = headers.find(n);
    return it == headers.end() ? std::nullopt : std::optional(it->second);
  }
};

// What a handler returns and respond() turns into bytes. With the defaults it is a signed 200
// whose JSON object holds nothing but the echoed nonce.
struct HttpAnswer {
  int status = 200;
  Json body = Json::object();
  std::vector<std::pair<std::string, std::string>> headers;
  // When set, these bytes are sent exactly as they are and body is ignored, whatever the status.
  std::optional<std::string> raw;
  // False leaves out both the key id and the signature header.
  bool sign = true;
};

// A minimal HTTPS/1.1 gateway on 127.0.0.1: one request per connection, answers signed with its
// key.
class LoopbackGateway : public QObject {
 public:
  // Made afresh for each gateway. A client accepts its answers because clientOptions() hands over
  // the matching public key.
  DeviceKey key = DeviceKey::generate();
  // Must be set before a request arrives, since calling an empty std::function throws. SetUp()
  // does this, and a test may replace it later.
  std::function<HttpAnswer(const HttpRequest&)> handler;
  // Complete requests in order of arrival, including those the handler goes on to refuse. A
  // connection that fails in the TLS handshake adds nothing here.
  std::vector<HttpRequest> seen;

  explicit LoopbackGateway(const testing::TestTls& tls) {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(tls.server);
    conf.setPrivateKey(tls.serverKey);
    // The gateway asks its clients for no certificate; devices prove themselves by request
    // signatures instead.
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(conf);
    // One signal may stand for several queued connections, so the loop drains the queue until
    // nextPendingConnection() gives null.
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection()))
        serve(socket);
    });
    // Port 0 lets the system choose a free port, so parallel runs don't collide. host() is
    // meaningful only once this has succeeded.
    if (!server_.listen(QHostAddress::LocalHost, 0))
      throw std::runtime_error("cannot listen on 127.0.0.1");
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }
  // The id is derived by the same function as the x-tw-key-id header in respond(), so the two
  // match.
  GatewayPublicKey publicKey() const {
    return {gatewayKeyIdOf(key.publicKey()), key.publicKeyBase64()};
  }

 private:
  // Collects bytes until a whole request has arrived, then answers it once. The buffer is shared
  // with the lambda because readyRead may fire many times for one request; each time parsing
  // starts again from the first byte.
  void serve(QSslSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const auto end = buffer->indexOf("\r\n\r\n");
      // The blank line that ends the headers has not arrived yet; wait for more.
      if (end < 0) return;
      HttpRequest r;
      // Splitting at '\n' leaves a '\r' at the end of each line, which the trimmed() calls remove.
      const QList<QByteArray> lines = buffer->left(end).split('\n');
      const QList<QByteArray> first = lines[0].trimmed().split(' ');
      // value() gives an empty array where a part is missing, so a short request line does not
      // read out of range.
      r.method = first.value(0).toStdString();
      r.target = first.value(1).toStdString();
      const auto q = r.target.find('?');
      // Without a '?', q is npos and substr takes the whole target. "/a?b=1" gives path "/a" and
      // query "b=1".
      r.path = r.target.substr(0, q);
      r.query = q == std::string::npos ? "" : r.target.substr(q + 1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto colon = lines[i].indexOf(':');
        if (colon > 0)
          r.headers[lines[i].left(colon).trimmed().toLower().toStdString()] =
              lines[i].mid(colon + 1).trimmed().toStdString();
      }
      // No content-length header counts as an empty body.
      const auto length =
          static_cast<qsizetype>(std::stoll(r.header("content-length").value_or("0")));
      // The 4 is the length of the blank-line marker. With the headers ending at 100 and a length
      // of 20, parsing waits until 124 bytes are there.
      if (buffer->size() < end + 4 + length) return;
      r.body = buffer->mid(end + 4, length).toStdString();
      // Recorded before the handler runs, so a test can look at the request whatever the answer
      // was.
      seen.push_back(r);
      respond(socket, r, handler(r));
    });
    // The lambda above has the socket as its context, so deleting the socket also drops the
    // connection and its buffer.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  }

  // The order matters: the nonce goes into the body, the body is turned into text, and that text
  // is signed. The answer is taken by value because the nonce is written into it.
  void respond(QSslSocket* socket, const HttpRequest& r, HttpAnswer a) {
    // The client's nonce is echoed only in a JSON object. It has no effect on what is sent when
    // raw is set.
    if (a.body.is_object())
      if (auto nonce = r.header("x-tw-nonce")) a.body["request_nonce"] = *nonce;
    // raw comes first, then the rule that a 304 has no body. Content-Length and the signature
    // below are both taken from this one string.
    const std::string body = a.raw ? *a.raw : (a.status == 304 ? std::string() : a.body.dump());
    std::string out = "HTTP/1.1 " + std::to_string(a.status) +
                      " X\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n";
    // The signature covers exactly the body bytes sent, not the status or the headers. Building
    // the JSON text a second time for signing could break the match.
    if (a.sign)
      out += "x-tw-key-id: " + gatewayKeyIdOf(key.publicKey()) +
             "\r\nx-tw-signature: " + key.sign(body) + "\r\n";
    for (const auto& [n, v] : a.headers) out += n + ": " + v + "\r\n";
    out += "\r\n" + body;
    socket->write(out.data(), static_cast<qint64>(out.size()));
    // Qt closes the connection only after the pending bytes are written, so the answer is not cut
    // off.
    socket->disconnectFromHost();
  }

  // Declared last and so destroyed first, together with the sockets it owns, while the handler and
  // the request list their lambdas use still exist.
  QSslServer server_;
};

// The gateway's side of the protocol for the flows under test, checking every device signature.
struct GatewayState {
  // Filled when a login succeeds or a device code is approved. Later calls are checked against the
  // key stored here, not one sent along.
  std::map<std::string, std::string> devicePublicKeys;  // device id -> key
  // issue() only adds tokens, so an earlier one is still accepted after a refresh.
  std::map<std::string, std::string> accessTokens;      // token -> device id
  std::map<std::string, std::string> refreshTokens;
  std::map<std::string, std::string> pendingCodes;  // device code -> public key
  // Holds device codes, not user codes: approval inserts "dc-1", the value the waiting device
  // polls with.
  std::set<std::string> approvedCodes;
  // Numbers the tokens so that each pair is distinct.
  int issued = 0;
  int refreshes = 0;

  // True only when all three signature headers are present, key and signature decode as base64url,
  // and the signature fits the request rebuilt from its parts. Anything missing or undecodable
  // counts as a bad signature rather than an error.
  static bool signatureHolds(const HttpRequest& r, const std::string& publicKey) {
    const auto sig = r.header("x-tw-sig"), ts = r.header("x-tw-ts"), nonce = r.header("x-tw-nonce");
    const auto raw = decodeBase64Url(publicKey);
    if (!sig || !ts || !nonce || !raw) return false;
    const auto sigBytes = decodeBase64Url(*sig);
    return sigBytes &&
           ed25519Verify(*raw, canonicalRequest(r.body, r.method, *nonce, r.path, r.query, *ts),
                         *sigBytes);
  }

  // Registers a new token pair for the device; the first call yields "twa_access1" and
  // "twr_refresh1". expiresIn is in seconds. The device's public key must be stored by the caller,
  // or its next request fails the signature check.
  Json issue(const std::string& deviceId, long long expiresIn) {
    ++issued;
    const std::string access = "twa_access" + std::to_string(issued);
    const std::string refresh = "twr_refresh" + std::to_string(issued);
    accessTokens[access] = deviceId;
    refreshTokens[refresh] = deviceId;
    return Json{{"device_id", deviceId},
                {"access_token", access},
                {"refresh_token", refresh},
                {"expires_in", expiresIn},
                {"account", {{"id", "acc-1"}, {"username", "mia"}}}};
  }

  // sign keeps its default, so refusals are signed like any other answer.
  static HttpAnswer error(int status, const char* code) {
    HttpAnswer a;
    a.status = status;
    a.body = Json{{"code", code}};
    return a;
  }

  // The order of the checks follows what is known about the caller: first the routes where the key
  // comes with the request, then polling with the key kept for the code, then calls by a
  // registered device, and last those that also need an access token.
  HttpAnswer handle(const HttpRequest& r) {
    const Json body = decodeJson(r.body).value_or(Json::object());
    if (r.path == "/v1/auth/login" || r.path == "/v1/auth/device-code") {
      const std::string pub = body["device"]["public_key"].get<std::string>();
      // No device is registered yet, so the signature is checked against the key in the same body.
      // That proves the sender holds its private half.
      if (!signatureHolds(r, pub)) return error(401, "INVALID_SIGNATURE");
      if (r.path == "/v1/auth/device-code") {
        // There is one fixed device code, so a second start replaces the key of the first.
        pendingCodes["dc-1"] = pub;
        HttpAnswer a;
        a.body = Json{{"device_code", "dc-1"},
                      {"user_code", "ABCDEFGH"},
                      {"expires_in", 600},
                      {"interval", 1}};
        return a;
      }
      if (body["identifier"] != "mia" || body["password"] != "pw") return error(401, "AUTH_FAILED");
      // Stored only after the password check, so a refused login registers no device.
      devicePublicKeys["dev-phone"] = pub;
      HttpAnswer a;
      a.body = issue("dev-phone", 30);  // inside the 60 s window: the next call refreshes first
      return a;
    }
    if (r.path == "/v1/auth/device-code/poll") {
      const std::string code = body["device_code"].get<std::string>();
      // count() comes first so that an unknown code is refused before operator[] could add an
      // empty entry for it.
      if (!pendingCodes.count(code) || !signatureHolds(r, pendingCodes[code]))
        return error(401, "INVALID_SIGNATURE");
      HttpAnswer a;
      // Until approval the same code may be polled any number of times.
      if (!approvedCodes.count(code)) {
        a.body = Json{{"status", "pending"}, {"interval", 1}};
        return a;
      }
      // The key that started the flow now becomes the key of "dev-tv". The 3600 s token spares
      // this device the refresh that the phone needs.
      devicePublicKeys["dev-tv"] = pendingCodes[code];
      a.body = issue("dev-tv", 3600);
      a.body["status"] = "approved";
      return a;
    }
    // Everything else acts for a device.
    const auto device = r.header("x-tw-device").value_or("");
    // A missing device header becomes "", which is never registered, so it ends here as well.
    if (!devicePublicKeys.count(device) || !signatureHolds(r, devicePublicKeys[device]))
      return error(401, "INVALID_SIGNATURE");
    // Comes before the access token check, because a device refreshes just when that token is
    // running out.
    if (r.path == "/v1/auth/refresh") {
      if (!refreshTokens.count(body.value("refresh_token", ""))) return error(401, "TOKEN_EXPIRED");
      ++refreshes;
      HttpAnswer a;
      a.body = issue(device, 3600);
      return a;
    }
    const auto auth = r.header("authorization").value_or("");
    // rfind(..., 0) tests for the prefix, and 7 is the length of "Bearer ". The prefix must be
    // tested first, as substr(7) throws on a shorter string. An unknown token maps to "", which no
    // registered device has as its id.
    if (auth.rfind("Bearer ", 0) != 0 || accessTokens[auth.substr(7)] != device)
      return error(401, "TOKEN_EXPIRED");
    if (r.path == "/v1/profile") {
      HttpAnswer a;
      // Without the header the optional is empty and the comparison false, so the full profile is
      // sent.
      if (r.header("if-none-match") == "\"p1\"") {
        a.status = 304;
        a.sign = false;
        return a;
      }
      // The profile is not JSON, so it goes out as raw bytes and carries no echoed nonce.
      a.raw = "proxies: []\n";
      a.headers = {{"ETag", "\"p1\""},
                   {"profile-update-interval", "24"},
                   {"subscription-userinfo", "upload=1; total=9"}};
      return a;
    }
    if (r.path == "/v1/auth/device-code/approve") {
      // The code is expected with its dash here, although the device-code answer above carries it
      // without one.
      if (body["user_code"] != "ABCD-EFGH") return error(400, "CODE_EXPIRED");
      approvedCodes.insert("dc-1");
      HttpAnswer a;
      a.body = Json{{"device", {{"id", "dev-tv"}, {"category", "tv"}}}};
      return a;
    }
    if (r.path == "/v1/redirect") {
      HttpAnswer a;
      a.status = 302;
      // Points to a route that exists, so a client that followed it would show up as one more
      // request in seen.
      a.headers = {{"Location", "/v1/profile"}};
      a.body = Json::object();
      return a;
    }
    return error(404, "NOT_FOUND");
  }
};

// QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these can't
// be locals of the setup function.
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

class HttpsEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app_ = new QCoreApplication(argc, argv); }

  async::QtScheduler scheduler;
  testing::TestTls tls = testing::makeTestTls();
  // Members are initialised in the order they are declared, so tls has to stand above the server
  // that takes its certificate and key.
  LoopbackGateway server{tls};
  GatewayState state;

  void SetUp() override {
    // The handler works on the fixture's own state, which lets a test read counters such as
    // refreshes afterwards.
    server.handler = [this](const HttpRequest& r) { return state.handle(r); };
  }

  // Each call builds a client with a store of its own, so two clients of one test act as two
  // devices. With trustTestCa false the test CA is not added, and the loopback certificate should
  // be refused.
  std::unique_ptr<GatewayClient> makeClient(
      bool trustTestCa = true, std::size_t maxBytes = kMaxGatewayAnswerBytes,
      std::optional<async::Future<void>> trustReady = std::nullopt) {
    IoGatewayTransportOptions t;
    t.userAgent = "Tarnwick/v1.0.0 devod-azovi Platform/macos";
    if (trustTestCa) t.extraCaCertificates = {tls.ca};
    t.maxAnswerBytes = maxBytes;
    t.trustReady = std::move(trustReady);
    return std::make_unique<GatewayClient>(clientOptions(t));
  }

  // A client of the loopback gateway over a transport with these options.
  GatewayClientOptions clientOptions(const IoGatewayTransportOptions& t) {
    GatewayClientOptions o;
    o.clientHeader = gatewayClientHeader("1.0.0");
    // With a single host, a failed call reports a single attempt, which the tests rely on when
    // they read attempts()[0].
    o.hosts = {server.host()};
    o.store = std::make_shared<MapStore>();
    o.transport = std::make_shared<IoGatewayTransport>(t);
    o.keys = {server.publicKey()};
    return o;
  }

  // Runs the event loop until the future is done; the guard only keeps a broken build from hanging.
  template <class T>
  T wait(async::Future<T> f) {
    // The gateway runs on this very thread, so blocking on the future would keep it from ever
    // answering. Running the loop lets it serve the request meanwhile.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    while (!f.isReady() && guard.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A timeout throws another type than the GatewayUnreachableException the tests catch, so a
    // hang can't pass for an expected refusal.
    if (!f.isReady()) throw std::logic_error("no answer from the loopback gateway");
    // value() rethrows the error of a failed future; that is how the tests get to see refusals.
    if constexpr (std::is_void_v<T>)
      f.value();
    else
      return f.value();
  }

  static QCoreApplication* app_;
};

QCoreApplication* HttpsEndToEnd::app_ = nullptr;

TEST_F(HttpsEndToEnd, SignInRefreshAndProfileWithEntityTag) {
  auto client = makeClient();
  const LoginResult login = wait(client->login(DeviceRegistration{}, "mia", "pw"));
  EXPECT_EQ(login.account.displayName(), "mia");

  const ProfileDownload first = wait(client->fetchProfile(true));
  EXPECT_EQ(state.refreshes, 1);  // the 30 s token was refreshed before the call
  EXPECT_EQ(first.bytes, "proxies: []\n");
  // The header says 24 and is read as hours: 24 * 3600 seconds.
  EXPECT_EQ(first.updateInterval, Seconds(24 * 3600));
  EXPECT_EQ(first.subscriptionUserInfo, "upload=1; total=9");
  // The refresh went out earlier, so the last request seen is the one for the profile.
  EXPECT_EQ(server.seen.back().header("user-agent"), "Tarnwick/v1.0.0 devod-azovi Platform/macos");
  EXPECT_EQ(server.seen.back().header("x-tw-client"), "macos/1.0.0 core/1.19.33");

  const ProfileDownload second = wait(client->fetchProfile(true));
  // The gateway answered 304, which leaves the download without bytes.
  EXPECT_FALSE(second.bytes);
  EXPECT_EQ(server.seen.back().header("if-none-match"), "\"p1\"");
  // The refreshed token lasts 3600 s, well outside the window, so the second fetch needs no
  // refresh.
  EXPECT_EQ(state.refreshes, 1);
}

TEST_F(HttpsEndToEnd, DeviceCodeLoginApprovedFromASignedInDevice) {
  auto phone = makeClient();
  auto tv = makeClient();
  wait(phone->login(DeviceRegistration{}, "mia", "pw"));
  DeviceRegistration tvRegistration;
  tvRegistration.category = DeviceCategory::tv;
  const DeviceCodeGrant grant = wait(tv->startDeviceCode(tvRegistration));
  // The gateway sent only the user code; the link is put together by the client.
  EXPECT_EQ(grant.verificationUri, "tarnwick://device-login?code=ABCDEFGH");
  EXPECT_TRUE(
      std::holds_alternative<DeviceCodePending>(wait(tv->pollDeviceCode(grant.deviceCode))));
  EXPECT_EQ(wait(phone->approveDeviceCode("ABCD-EFGH")).id, "dev-tv");
  const auto approved = wait(tv->pollDeviceCode(grant.deviceCode));
  ASSERT_TRUE(std::holds_alternative<DeviceCodeApproved>(approved));
  EXPECT_TRUE(tv->isSignedIn());
  EXPECT_EQ(tv->tokens()->deviceId, "dev-tv");
  // Works only if the key that signed the polls also signs this call, since that is the one stored
  // for "dev-tv".
  EXPECT_EQ(wait(tv->fetchProfile(false)).bytes, "proxies: []\n");
}

TEST_F(HttpsEndToEnd, AnUntrustedCertificateIsRefused) {
  auto client = makeClient(false);
  try {
    wait(client->login(DeviceRegistration{}, "mia", "pw"));
    // Without this, a login that wrongly succeeds would go unnoticed.
    FAIL();
  } catch (const GatewayUnreachableException& e) {
    ASSERT_EQ(e.attempts().size(), 1u);
    // Only the start of the text is compared, because the TLS error after the host depends on the
    // back end.
    EXPECT_EQ(attemptText(e.attempts()[0]).rfind(server.host() + ": ", 0), 0u);
  }
  // The handshake failed before any HTTP was sent, so the password never left the client.
  EXPECT_TRUE(server.seen.empty());
}

// The start adds the core's roots to the default set after its first frame: a request sent
// before then waits, and is verified against the roots as they are once it goes out.
TEST_F(HttpsEndToEnd, ASendWaitsForTheRootsAndIsVerifiedAgainstThem) {
  async::Promise<void> trusted;
  auto client = makeClient(false, kMaxGatewayAnswerBytes, trusted.future());
  auto login = client->login(DeviceRegistration{}, "mia", "pw");
  QEventLoop loop;
  // Up to about 200 ms of event handling gives a request sent too early the time to show itself.
  for (int i = 0; i < 20; ++i) loop.processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(login.isReady());
  EXPECT_TRUE(server.seen.empty());

  // The default configuration belongs to the whole process. It is put back below so that later
  // tests don't trust this CA too.
  const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
  QSslConfiguration withCa = before;
  withCa.addCaCertificate(tls.ca);
  QSslConfiguration::setDefaultConfiguration(withCa);
  // The CA must be in the default set before this line, because it releases the waiting send.
  trusted.setValue();
  const LoginResult result = wait(login);
  QSslConfiguration::setDefaultConfiguration(before);
  EXPECT_EQ(result.account.displayName(), "mia");
  EXPECT_FALSE(server.seen.empty());
}

// The deployment's CA files are read when the first request goes out, not when the client is
// made or while a send waits for the roots (either would start the TLS back end before the first
// frame), and only once.
TEST_F(HttpsEndToEnd, ExtraRootsAreReadAtTheFirstSendAndTrusted) {
  struct Case {
    const char* name;
    bool readable;  // the reader finds the test CA (a missing file reads as none)
    bool waitsForRoots;
  };
  for (const Case c : {Case{"the CA", true, false}, Case{"no CA", false, false},
                       Case{"the CA after the roots", true, true}}) {
    int reads = 0;
    async::Promise<void> trusted;
    IoGatewayTransportOptions t;
    if (c.waitsForRoots) t.trustReady = trusted.future();
    // The lambda refers to reads and c, which both outlive the client declared after them.
    t.readExtraCaCertificates = [&] {
      ++reads;
      return c.readable ? QList<QSslCertificate>{tls.ca} : QList<QSslCertificate>{};
    };
    GatewayClient client(clientOptions(t));
    EXPECT_EQ(reads, 0) << c.name;

    // The three cases share one server, so the refused case compares with this count instead of
    // expecting an empty list.
    const std::size_t before = server.seen.size();
    if (c.waitsForRoots) {
      auto login = client.login(DeviceRegistration{}, "mia", "pw");
      QEventLoop loop;
      for (int i = 0; i < 10; ++i) loop.processEvents(QEventLoop::AllEvents, 10);
      EXPECT_EQ(reads, 0) << c.name;
      trusted.setValue();
      EXPECT_EQ(wait(login).account.displayName(), "mia");
    } else if (c.readable) {
      EXPECT_EQ(wait(client.login(DeviceRegistration{}, "mia", "pw")).account.displayName(), "mia");
      wait(client.fetchProfile(true));
    } else {
      EXPECT_THROW(wait(client.login(DeviceRegistration{}, "mia", "pw")),
                   GatewayUnreachableException);
      EXPECT_EQ(server.seen.size(), before) << c.name;
    }
    // Still one read, even where login, refresh and profile made several requests, and also where
    // the reader found nothing.
    EXPECT_EQ(reads, 1) << c.name;
  }
}

TEST_F(HttpsEndToEnd, RedirectsAreNotFollowedAndAnswersAreCapped) {
  auto client = makeClient(true, 2000);
  wait(client->login(DeviceRegistration{}, "mia", "pw"));
  GatewayCall redirect;
  redirect.path = "/v1/redirect";
  // Taken after the login, so that only the two requests of the redirect call are counted.
  const std::size_t before = server.seen.size();
  try {
    wait(client->authorized(redirect));
    FAIL();
  } catch (const GatewayUnreachableException& e) {
    EXPECT_EQ(attemptText(e.attempts()[0]), server.host() + ": HTTP 302");
  }
  EXPECT_EQ(server.seen.size(),
            before + 2);  // the refresh and the redirect itself, nothing followed

  // The cap is inclusive: 2000 bytes pass and one more is refused.
  for (const auto& [size, accepted] :
       std::vector<std::pair<std::size_t, bool>>{{2000, true}, {2001, false}}) {
    // Replaces the GatewayState handler, so from here on any path gets a signed body of the chosen
    // size.
    server.handler = [size](const HttpRequest&) {
      HttpAnswer a;
      a.raw = std::string(size, 'x');
      return a;
    };
    GatewayCall plain;
    plain.path = "/v1/bootstrap";
    if (accepted) {
      EXPECT_EQ(wait(client->exchange(plain)).body().size(), size);
    } else {
      try {
        wait(client->exchange(plain));
        FAIL();
      } catch (const GatewayUnreachableException& e) {
        EXPECT_EQ(attemptText(e.attempts()[0]), server.host() + ": gateway response too large");
      }
    }
  }
}

}  // namespace
}  // namespace tw::gateway
