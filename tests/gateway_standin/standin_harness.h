// Test side of the loopback gateway: starts the process, speaks HTTPS to it and signs like a
// device.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gwtest {

using Json = nlohmann::json;
using Headers = std::vector<std::pair<std::string, std::string>>;

struct Response {
  int status = 0;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
  bool timedOut = false;

  Json json() const;
  std::string header(const std::string& name) const;
};

std::string b64url(const std::string& bytes);
std::string sha256hex(const std::string& bytes);
// Ed25519 verification with a base64url public key and signature.
bool ed25519Verify(const std::string& publicKeyB64, const std::string& message,
                   const std::string& sigB64);

class Standin {
 public:
  Standin();
  ~Standin();
  Standin(const Standin&) = delete;
  Standin& operator=(const Standin&) = delete;

  const Json& info() const { return info_; }
  const std::string& dir() const { return dir_; }
  int port() const { return info_["port"].get<int>(); }

  // One HTTPS exchange on a fresh connection, checked against the stand-in's CA.
  Response send(const std::string& method, const std::string& target, const Headers& headers = {},
                const std::string& body = {}, int timeoutMs = 10000) const;
  Json control(const std::string& path, const Json& body = Json::object(),
               const std::string& method = "POST") const;
  // Stops the process and starts a new one on the same state folder, as a new run would.
  void restart();
  std::string statePath() const { return dir_ + "/state"; }
  // The answer's key id is the gateway's and its signature covers the body.
  bool signedByGateway(const Response& r) const;
  Json log() const { return control("/log", Json(), "GET")["entries"]; }

 private:
  void start();
  void stop();

  std::string dir_;
  pid_t pid_ = -1;
  Json info_;
};

// A device with its own Ed25519 key that signs requests as the client does.
class TestDevice {
 public:
  explicit TestDevice(std::string category = "pc");
  std::string publicKey() const;
  Json registration() const;

  struct Call {
    std::string method = "GET";
    std::string path;
    std::string query;
    std::optional<Json> body;
    bool sign = true;
    bool authorized = false;
    Headers extra;
    int64_t clockOffset = 0;  // added to the timestamp
    std::string nonce;        // empty: a fresh one
    bool corruptSignature = false;
    int timeoutMs = 10000;
  };
  Response call(const Standin& gw, const Call& c) const;
  std::string lastNonce() const { return lastNonce_; }

  // Signs in with the demo account and keeps the tokens.
  Response login(const Standin& gw, const std::string& identifier = "demo",
                 const std::string& password = "tarnwick-demo", const std::string& replace = {});
  void adopt(const Json& loginAnswer);

  std::string deviceId, accessToken, refreshToken;

 private:
  std::string seed_;
  std::string category_;
  mutable std::string lastNonce_;
};

// The canonical request as the device builds it (own code, not the gateway's).
std::string canonicalFor(const std::string& method, const std::string& path,
                         const std::string& query, const std::string& ts, const std::string& nonce,
                         const std::string& body);

}  // namespace gwtest
