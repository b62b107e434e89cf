// Test double of the gateway: answers requests from a handler, signs them with its own key, records
// them.
#pragma once

#include "gateway/canonical_request.h"
#include "gateway/device_key.h"
#include "gateway/gateway_client.h"
#include "gateway/json_read.h"
#include "gateway/response_verifier.h"

#include "platform/async/virtual_scheduler.h"
#include "platform/secure_storage/fake_secure_storage.h"

#include <QUrl>
#include <QUrlQuery>

#include <deque>
#include <map>
#include <set>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tw::gateway::testing {

// The defaults describe an answer that passes the client's checks even for a signed call, so a
// test sets just the part that should differ.
struct FakeAnswer {
  int status = 200;
  Json body = Json::object();
  HeaderList headers;
  bool sign = true;                    // signed with the gateway key
  bool echoNonce = true;               // "request_nonce" added to an object body
  std::optional<std::string> rawBody;  // sent instead of body when set
  std::optional<std::string> fail;     // the send fails with this text
};

// A request as the fake saw it, with the host and path split out.
struct SeenRequest {
  // Kept as the client passed it, so headers and exact body bytes can be checked. The path and
  // query beside it stay percent-encoded.
  GatewayRequest request;
  std::string host;
  std::string path;
  std::string query;
  Json body;
};

// Answers within send itself unless hold is set, and logs requests before answering, so failed
// sends are in seen too.
class FakeGateway final : public GatewayTransport {
 public:
  DeviceKey key = DeviceKey::generate();
  std::function<FakeAnswer(const SeenRequest&)> handler;
  std::vector<SeenRequest> seen;
  // Answers held back until released (to interleave concurrent calls).
  bool hold = false;
  // The stored promise is tied to the future that send already returned, so answering it later
  // completes the waiting call.
  std::deque<std::pair<SeenRequest, async::Promise<GatewayResponse>>> held;

  // Derived from the key itself, so the id in the answer headers matches the one given to the
  // client through publicKey.
  std::string keyId() const { return gatewayKeyIdOf(key.publicKey()); }
  GatewayPublicKey publicKey() const { return {keyId(), key.publicKeyBase64()}; }

  async::Future<GatewayResponse> send(GatewayRequest request) override {
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(request.url));
    SeenRequest s;
    // The authority includes the port, so a handler sees "ip.test:8443" for such an address and
    // plain "a.test" otherwise.
    s.host = url.authority().toStdString();
    // Full encoding keeps %2F apart from a real slash, which signature checks and path comparisons
    // rely on.
    s.path = url.path(QUrl::FullyEncoded).toStdString();
    s.query = url.query(QUrl::FullyEncoded).toStdString();
    // A missing or unreadable body is recorded as JSON null rather than failing the send.
    if (request.body) s.body = decodeJson(*request.body).value_or(Json());
    s.request = request;
    seen.push_back(s);
    async::Promise<GatewayResponse> promise;
    auto future = promise.future();
    if (hold)
      held.emplace_back(s, promise);
    else
      answer(s, promise);
    return future;
  }

  void releaseAll() {
    // Takes the queue out first, because an answer can trigger a new request. With hold still set,
    // that one goes into the fresh queue and not into the one being walked.
    auto pending = std::move(held);
    held.clear();
    for (auto& [s, p] : pending) answer(s, p);
  }

  // True when the request's signature verifies against its device key.
  static bool signatureHolds(const SeenRequest& s, const std::string& publicKeyBase64) {
    const auto sig = s.request.header("X-TW-Sig");
    const auto ts = s.request.header("X-TW-Ts");
    const auto nonce = s.request.header("X-TW-Nonce");
    // A request lacking one of the three headers counts as unsigned.
    if (!sig || !ts || !nonce) return false;
    const std::string canonical = canonicalRequest(s.request.body.value_or(""), s.request.method,
                                                   *nonce, s.path, s.query, *ts);
    return ed25519Verify(*decodeBase64Url(publicKeyBase64), canonical, *decodeBase64Url(*sig));
  }

 private:
  void answer(const SeenRequest& s, async::Promise<GatewayResponse>& promise) {
    FakeAnswer a;
    // Without a handler the gateway still gives a signed answer, a 404.
    if (handler) {
      a = handler(s);
    } else {
      a.status = 404;
      a.body = Json{{"code", "NOT_FOUND"}};
    }
    // Checked before the rest of the answer is built: a failed send has no status, headers or
    // body.
    if (a.fail) {
      promise.setException(std::runtime_error(*a.fail));
      return;
    }
    // Has to happen before the body is written out, so the signature covers the nonce. A nonce set
    // by the handler is overwritten, and rawBody is never changed.
    if (a.echoNonce && a.body.is_object())
      if (auto n = s.request.header("X-TW-Nonce")) a.body["request_nonce"] = *n;
    // The raw body wins even for a 304, which is otherwise sent empty.
    const std::string body =
        a.rawBody ? *a.rawBody : (a.status == 304 ? std::string() : a.body.dump());
    HeaderList headers = a.headers;
    if (a.sign) {
      headers.emplace_back("X-TW-Key-Id", keyId());
      // Signs exactly the bytes that are sent; even a difference in spacing would break the check.
      headers.emplace_back("X-TW-Signature", key.sign(body));
    }
    promise.setValue(GatewayResponse(a.status, headers, body));
  }
};

// An in-memory gateway store that can fail reads or writes of chosen keys.
class MemoryStore final : public GatewayStore {
 public:
  std::map<std::string, std::string> entries;
  // Fails this many upcoming reads whatever their key, while failReadsOf fails its keys
  // permanently.
  int failNextReads = 0;
  std::set<std::string> failWritesOf;
  std::set<std::string> failReadsOf;
  int reads = 0;

  async::Future<std::optional<std::string>> read(std::string key) override {
    // Counts failed reads as well.
    ++reads;
    if (failNextReads > 0 || failReadsOf.count(key)) {
      if (failNextReads > 0) --failNextReads;
      return async::makeFailedFuture<std::optional<std::string>>(
          std::runtime_error("store read failed"));
    }
    const auto it = entries.find(key);
    // An absent key is a successful read with no value, which callers must be able to tell from a
    // failed read.
    return async::makeReadyFuture(it == entries.end() ? std::optional<std::string>()
                                                      : std::optional(it->second));
  }
  async::Future<void> write(std::string key, std::optional<std::string> value) override {
    // A failed write leaves the old entry as it was.
    if (failWritesOf.count(key))
      return async::makeFailedFuture<void>(std::runtime_error("store write failed"));
    // Writing no value deletes the key.
    if (value)
      entries[key] = *value;
    else
      entries.erase(key);
    return async::makeReadyFuture();
  }
};

// Virtual scheduler, fake gateway and fake keychain around one client.
struct ClientFixture {
  async::VirtualScheduler scheduler;
  // A moment in January 2027. It moves on only with the scheduler, so repeated runs see the same
  // times.
  UtcTime epoch = fromUnixSeconds(1'800'000'000);
  std::shared_ptr<FakeGateway> gateway = std::make_shared<FakeGateway>();
  std::shared_ptr<secure::FakeSecureStorage> keychain =
      std::make_shared<secure::FakeSecureStorage>();
  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
  // Declared last and so destroyed first, while the scheduler, gateway and store it uses still
  // exist.
  std::unique_ptr<GatewayClient> client;

  UtcTime now() const {
    return epoch + std::chrono::duration_cast<std::chrono::microseconds>(scheduler.now() -
                                                                         async::TimePoint{});
  }

  // Can be called again within a test to imitate a restart: the new client has fresh state but
  // finds the same store, gateway key and clock.
  void make(std::vector<std::string> hosts = {"a.test", "b.test"}) {
    GatewayClientOptions o;
    o.clientHeader = "macos/1.0.0 core/1.19.33";
    o.hosts = std::move(hosts);
    o.store = store;
    o.transport = gateway;
    o.keys = {gateway->publicKey()};
    o.clock = [this] { return now(); };
    client = std::make_unique<GatewayClient>(o);
  }

  template <class T>
  T await(async::Future<T> f) {
    scheduler.runUntilIdle();
    // Advances virtual time in small steps and stops once the future is ready, so the clock goes
    // little further than the call needs. The limit turns a future that never completes into an
    // error instead of an endless loop.
    for (int i = 0; i < 1000 && !f.isReady(); ++i) scheduler.advance(async::Duration(1000));
    if (!f.isReady()) throw std::logic_error("future never completed");
    if constexpr (std::is_void_v<T>)
      f.value();
    else
      return f.value();
  }
};

}  // namespace tw::gateway::testing
