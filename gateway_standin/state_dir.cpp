/*
 * Keeps the gateway's signing key and saved state in one folder and writes the files that tell a
 * client how to reach it. Loading and saving share state.savedText, the serialized form of what is
 * on disk, so that a save without changes writes nothing. Each file is written with mode 0600,
 * since the key, the control token and the demo password are among the contents.
 */
#include "state_dir.h"

#include "file_util.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>

namespace tw::gateway_standin {

SigningKey loadOrCreateSigningKey(const std::string& dir) {
  const std::string path = dir + "/signing_key";
  if (auto text = readFile(path)) {
    while (!text->empty() && (text->back() == '\n' || text->back() == ' ')) text->pop_back();
    // A file that does not decode to exactly 32 bytes is treated like a missing one: a new key
    // overwrites it, and clients holding the old public key must get the new one.
    if (auto seed = decodeBase64Url(*text); seed && seed->size() == 32)
      return SigningKey::fromSeed(*seed);
  }
  SigningKey key = SigningKey::fromSeed(randomBytes(32));
  writeFileAtomically(path, encodeBase64Url(key.seed()) + "\n", 0600);
  return key;
}

void loadGatewayState(const std::string& dir, GatewayState& state) {
  const auto text = readFile(dir + "/state.json");
  if (!text) return;
  // The last argument turns off exceptions, so bad JSON comes back as a discarded value to test
  // for.
  const auto saved = nlohmann::json::parse(*text, nullptr, false);
  if (saved.is_discarded()) {
    std::fprintf(stderr, "state.json is not JSON: starting from the seeded state\n");
    return;
  }
  restorePersistentState(state, saved);
  // Serialized again instead of keeping the file's text, which ends in a newline and would never
  // equal the text that saveGatewayState compares.
  state.savedText = persistentState(state).dump();
}

void saveGatewayState(const std::string& dir, GatewayState& state) {
  std::string text = persistentState(state).dump();
  if (text == state.savedText) return;
  writeFileAtomically(dir + "/state.json", text + "\n", 0600);
  // Set only after the write, so if writing throws, the next save still sees a difference and
  // tries again.
  state.savedText = std::move(text);
}

void writeAnnouncement(const Announcement& a) {
  const std::string host = "127.0.0.1:" + std::to_string(a.port);
  const std::string publicKey = encodeBase64Url(a.key->publicKey());
  nlohmann::json j = {{"base_url", "https://" + host},
                      {"host", host},
                      {"port", a.port},
                      {"ca_cert", a.tls.caCertPath},
                      {"key_id", a.key->keyId()},
                      {"public_key", publicKey},
                      {"control_token", a.controlToken},
                      {"request_log", a.dir + "/requests.jsonl"},
                      {"pid", ::getpid()},
                      {"demo",
                       {{"identifier", "demo"},
                        {"email", "demo@tarnwick.test"},
                        {"password", a.demoPassword},
                        {"activation_codes", {"DEMQ2345", "NEWA2345"}}}}};
  const std::string env = "TARNWICK_GATEWAY_HOSTS=" + host +
                          "\nTARNWICK_GATEWAY_KEYS=" + a.key->keyId() + "=" + publicKey +
                          "\nTARNWICK_GATEWAY_CA=" + a.tls.caCertPath + "\n";
  writeFileAtomically(a.dir + "/gateway.env", env, 0600);
  writeFileAtomically(a.dir + "/gateway.json", j.dump(2) + "\n", 0600);
}

}  // namespace tw::gateway_standin
