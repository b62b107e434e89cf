// What the gateway leaves in its state folder for tests and the client: keys, CA, gateway.json.
#pragma once

#include "crypto.h"
#include "gateway_state.h"
#include "test_ca.h"

#include <cstdint>
#include <string>

namespace tw::gateway_standin {

// The answer-signing key, kept across restarts in "signing_key" (owner-only).
SigningKey loadOrCreateSigningKey(const std::string& dir);

// The sessions, bindings and accounts of earlier runs, from "state.json" in the folder; a missing
// or unreadable file leaves the state as seeded.
void loadGatewayState(const std::string& dir, GatewayState& state);
// Writes "state.json" (owner-only, through a temporary file and a rename) when it changed since
// the last save; the caller holds the state's mutex.
void saveGatewayState(const std::string& dir, GatewayState& state);

struct Announcement {
  std::string dir;
  uint16_t port;
  TlsFiles tls;
  const SigningKey* key;
  std::string controlToken;
  std::string demoPassword;
};

// Writes gateway.json (last, so its appearance means ready) and gateway.env.
void writeAnnouncement(const Announcement& a);

}  // namespace tw::gateway_standin
