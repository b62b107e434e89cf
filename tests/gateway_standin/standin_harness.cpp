/*
 * Runs the gateway binary as a child process and talks to it over TLS on the loopback address,
 * with requests signed by an Ed25519 key per device. Standin starts the process, waits for
 * gateway.json in its state folder and keeps the content in info_, from which the port, the CA
 * file, the control token and the signing key are read; an exchange therefore needs a finished
 * start(). TestDevice builds the body, nonce and canonical text, signs them and hands the request
 * to Standin::send(). A successful login stores the device id and tokens that later authorized
 * calls send.
 */
#include "standin_harness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace gwtest {
namespace {

std::string randomBytes(size_t n) {
  std::string out(n, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n));
  return out;
}

// Expects text without padding, as b64url() produces it. Text that cannot be decoded gives an
// empty string, which ed25519Verify() then rejects by its length.
std::string unb64url(const std::string& text) {
  std::string s = text;
  std::replace(s.begin(), s.end(), '-', '+');
  std::replace(s.begin(), s.end(), '_', '/');
  while (s.size() % 4) s += '=';
  std::string out(s.size(), '\0');
  const int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
  if (n < 0) return {};
  // EVP_DecodeBlock counts padding as zero bytes, so they are cut off here. A 43-character key is
  // padded to 44, decodes to 33 bytes and loses 1; an 86-character signature decodes to 66 bytes
  // and loses 2.
  out.resize(static_cast<size_t>(n) - (text.size() % 4 == 2 ? 2 : text.size() % 4 == 3 ? 1 : 0));
  return out;
}

std::string lower(std::string s) {
  // The cast matters: std::tolower is undefined for a negative char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Query escaping the way a device sends it: unreserved bytes stay, the rest as %XX.
std::string esc(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned so that c >> 4 stays within 0 to 15. The byte C3 becomes %C3, and a space
  // becomes %20 rather than a plus sign.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
      out += static_cast<char>(c);
    else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A percent sign with fewer than two characters after it is kept, so "100%" comes back unchanged.
// If the next character cannot start a hex number, std::stoi throws.
std::string formDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+')
      out += ' ';
    else if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else
      out += s[i];
  }
  return out;
}

}  // namespace

std::string b64url(const std::string& bytes) {
  // Four characters for every started group of three bytes, plus the NUL that EVP_EncodeBlock
  // writes. A 16-byte nonce needs 25 bytes, encodes to 24 characters and keeps 22 once its two
  // padding signs are gone.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  while (!out.empty() && out.back() == '=') out.pop_back();
  std::replace(out.begin(), out.end(), '+', '-');
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

std::string sha256hex(const std::string& bytes) {
  unsigned char d[32];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d);
  std::ostringstream o;
  for (unsigned char b : d) {
    static const char* hex = "0123456789abcdef";
    o << hex[b >> 4] << hex[b & 15];
  }
  return o.str();
}

bool ed25519Verify(const std::string& publicKeyB64, const std::string& message,
                   const std::string& sigB64) {
  const std::string pub = unb64url(publicKeyB64), sig = unb64url(sigB64);
  // Checked before the raw pointers are used, because the calls below are told to read exactly 32
  // and 64 bytes.
  if (pub.size() != 32 || sig.size() != 64) return false;
  EVP_PKEY* key = EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(pub.data()), 32);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // No digest is named because Ed25519 does its own hashing and takes the message in one call. A
  // key that could not be built ends the chain, and both free functions accept null.
  const bool ok =
      key && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
      EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), 64,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return ok;
}

// Decodes the query, sorts it by name and then value, and escapes it again, so that different
// spellings of one query sign alike. "b=2&a=x+y&&c" becomes "a=x%20y&b=2&c=". A request without a
// body still contributes the hash of the empty string.
std::string canonicalFor(const std::string& method, const std::string& path,
                         const std::string& query, const std::string& ts, const std::string& nonce,
                         const std::string& body) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::istringstream in(query);
  std::string part;
  while (std::getline(in, part, '&')) {
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    // A part without an equals sign is a name with an empty value. It needs its own case, because
    // npos + 1 wraps to 0 and would make the whole part the value as well.
    pairs.emplace_back(formDecode(part.substr(0, eq)),
                       eq == std::string::npos ? "" : formDecode(part.substr(eq + 1)));
  }
  std::sort(pairs.begin(), pairs.end());
  std::string q;
  for (const auto& [n, v] : pairs) q += (q.empty() ? "" : "&") + esc(n) + "=" + esc(v);
  return method + "\n" + path + "\n" + q + "\n" + ts + "\n" + nonce + "\n" + sha256hex(body);
}

// Parsing does not throw: a body that is not JSON gives a discarded value.
Json Response::json() const { return Json::parse(body, nullptr, false); }

std::string Response::header(const std::string& name) const {
  const auto it = headers.find(lower(name));
  return it == headers.end() ? std::string() : it->second;
}

Standin::Standin() {
  ::signal(SIGPIPE, SIG_IGN);  // a peer that hangs up must fail a write, not end the test
  char pattern[] = "/tmp/gwstandin-test-XXXXXX";
  dir_ = ::mkdtemp(pattern);
  start();
}

void Standin::restart() {
  stop();
  start();
}

void Standin::start() {
  const std::string state = dir_ + "/state";
  info_ = Json();
  // A restart must wait for the new announcement, not read the last run's.
  std::remove((state + "/gateway.json").c_str());
  pid_ = ::fork();
  // The child leaves this branch only by becoming the gateway or through _exit, which skips the
  // exit handlers and buffered output copied from the test process.
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // no orphaned gateway when a test dies
    const std::string out = dir_ + "/stdout.txt";
    FILE* f = std::freopen(out.c_str(), "w", stdout);
    (void)f;
    ::execl(TW_BIN_DIR "/tarnwick_gateway_standin", "tarnwick_gateway_standin", "--state-dir",
            state.c_str(), "--port", "0", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Bounded wait for the announcement: the file appears once the server listens.
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(state + "/gateway.json");
    if (in) {
      // A file caught half written does not parse to an object, so the loop tries again. With 1000
      // rounds of 10 ms the wait is about ten seconds.
      info_ = Json::parse(in, nullptr, false);
      if (info_.is_object()) return;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has already reaped the child, so the pid is forgotten; otherwise stop() could
      // signal an unrelated process that was given the same number.
      pid_ = -1;
      throw std::runtime_error("the gateway stand-in exited at start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("the gateway stand-in did not announce itself");
}

Standin::~Standin() {
  // The process has to end before its folder is removed, or it could still write there.
  stop();
  std::string cmd = "rm -rf '" + dir_ + "'";
  if (std::system(cmd.c_str()) != 0) {
  }
}

void Standin::stop() {
  // The guard matters because kill(-1, ...) would signal every process the user may signal. It
  // also makes a second stop() harmless. The child gets about ten seconds to end by itself before
  // it is killed, and both ways reap it.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    bool done = false;
    for (int i = 0; i < 1000 && !done; ++i) {
      done = ::waitpid(pid_, &status, WNOHANG) == pid_;
      if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!done) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  pid_ = -1;
}

Response Standin::send(const std::string& method, const std::string& target, const Headers& headers,
                       const std::string& body, int timeoutMs) const {
  Response r;
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL_CTX_load_verify_locations(ctx, info_["ca_cert"].get<std::string>().c_str(), nullptr);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // 1500 ms becomes 1 s and 500000 µs. The limit applies to each receive, not to the whole
  // exchange, and 0 would mean waiting without limit.
  timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  SSL* ssl = SSL_new(ctx);
  // Has to be set before the handshake, which then also requires the certificate to be issued for
  // this address and not merely signed by the CA.
  X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), "127.0.0.1");
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("cannot connect");
  SSL_set_fd(ssl, fd);
  if (SSL_connect(ssl) != 1) throw std::runtime_error("TLS handshake or certificate check failed");
  std::string req =
      method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port()) + "\r\n";
  for (const auto& [n, v] : headers) req += n + ": " + v + "\r\n";
  // A POST without a body still announces a length of 0, while a GET without one sends no length.
  if (!body.empty() || method == "POST")
    req += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  // Asking the server to close lets the loop below read until the end of the stream instead of
  // tracking the length.
  req += "Connection: close\r\n\r\n" + body;
  SSL_write(ssl, req.data(), static_cast<int>(req.size()));
  std::string data;
  char buf[65536];
  for (;;) {
    const int n = SSL_read(ssl, buf, sizeof buf);
    // Close, timeout and error all end the loop here. timedOut is set if nothing arrived, and
    // below if the headers are incomplete, so it means "no usable answer" rather than strictly a
    // timeout.
    if (n <= 0) {
      if (data.empty()) r.timedOut = true;
      break;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  SSL_free(ssl);
  ::close(fd);
  SSL_CTX_free(ctx);
  const size_t end = data.find("\r\n\r\n");
  if (end == std::string::npos) {
    r.timedOut = true;
    return r;
  }
  std::istringstream head(data.substr(0, end));
  std::string line;
  std::getline(head, line);
  // In "HTTP/1.1 200 OK" the status starts at index 9.
  r.status = std::stoi(line.substr(9, 3));
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon != std::string::npos)
      r.headers[lower(line.substr(0, colon))] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  r.body = data.substr(end + 4);
  return r;
}

// Throws on any status but 200, so a setup step that failed stops the test at once instead of
// surfacing as a puzzling expectation later.
Json Standin::control(const std::string& path, const Json& body, const std::string& method) const {
  const Response r = send(method, "/_control" + path,
                          {{"X-Control-Token", info_["control_token"].get<std::string>()}},
                          method == "GET" ? std::string() : body.dump());
  if (r.status != 200)
    throw std::runtime_error("control " + path + " answered " + std::to_string(r.status) + ": " +
                             r.body);
  return r.json();
}

// The signature is checked over the body exactly as received; JSON that was parsed and written
// again could differ in its bytes.
bool Standin::signedByGateway(const Response& r) const {
  return r.header("x-tw-key-id") == info_["key_id"].get<std::string>() &&
         ed25519Verify(info_["public_key"].get<std::string>(), r.body, r.header("x-tw-signature"));
}

TestDevice::TestDevice(std::string category)
    : seed_(randomBytes(32)), category_(std::move(category)) {}

std::string TestDevice::publicKey() const {
  EVP_PKEY* key = EVP_PKEY_new_raw_private_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(seed_.data()), 32);
  unsigned char pub[32];
  size_t len = 32;
  EVP_PKEY_get_raw_public_key(key, pub, &len);
  EVP_PKEY_free(key);
  return b64url(std::string(reinterpret_cast<char*>(pub), 32));
}

Json TestDevice::registration() const {
  return {{"public_key", publicKey()}, {"category", category_}, {"platform", "macos"},
          {"os_version", "14.5"},      {"model", "Mac15,3"},    {"app_version", "0.1.0"}};
}

Response TestDevice::call(const Standin& gw, const Call& c) const {
  // Serialized once, so the bytes that are hashed into the signature are the bytes that are sent.
  const std::string body = c.body ? c.body->dump() : std::string();
  Headers h = {{"Accept", "application/json"}, {"X-TW-Client", "macos/0.1.0 core/1.19.33"}};
  for (const auto& e : c.extra) h.push_back(e);
  if (c.body) h.emplace_back("Content-Type", "application/json");
  if (c.authorized) {
    h.emplace_back("X-TW-Device", deviceId);
    h.emplace_back("Authorization", "Bearer " + accessToken);
  }
  if (c.sign) {
    const std::string ts =
        std::to_string(static_cast<long long>(std::time(nullptr)) + c.clockOffset);
    // Remembered so that a test can compare it with the answer. The member is mutable because
    // call() is const, and an unsigned call leaves the previous nonce in place.
    lastNonce_ = c.nonce.empty() ? b64url(randomBytes(16)) : c.nonce;
    std::string canonical = canonicalFor(c.method, c.path, c.query, ts, lastNonce_, body);
    // Changes the signed text and not the signature, which stays well formed at 64 bytes but does
    // not match the request.
    if (c.corruptSignature) canonical += "x";
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(seed_.data()), 32);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char sig[64];
    size_t len = 64;
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(ctx, sig, &len, reinterpret_cast<const unsigned char*>(canonical.data()),
                   canonical.size());
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    h.emplace_back("X-TW-Ts", ts);
    h.emplace_back("X-TW-Nonce", lastNonce_);
    h.emplace_back("X-TW-Sig", b64url(std::string(reinterpret_cast<char*>(sig), len)));
  }
  const std::string target = c.path + (c.query.empty() ? "" : "?" + c.query);
  return gw.send(c.method, target, h, body, c.timeoutMs);
}

// Replaces all three fields: one that is absent from the answer becomes empty instead of keeping
// its old value.
void TestDevice::adopt(const Json& answer) {
  deviceId = answer.value("device_id", "");
  accessToken = answer.value("access_token", "");
  refreshToken = answer.value("refresh_token", "");
}

Response TestDevice::login(const Standin& gw, const std::string& identifier,
                           const std::string& password, const std::string& replace) {
  Json body = {{"identifier", identifier}, {"password", password}, {"device", registration()}};
  if (!replace.empty()) body["replace_device_id"] = replace;
  Call c;
  c.method = "POST";
  c.path = "/v1/auth/login";
  c.body = body;
  Response r = call(gw, c);
  // A refused sign-in leaves the id and tokens of an earlier one untouched.
  if (r.status == 200) adopt(r.json());
  return r;
}

}  // namespace gwtest
