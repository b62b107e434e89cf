// The loopback test CA and the server certificate it issues for 127.0.0.1.
#pragma once

#include <string>

namespace tw::gateway_standin {

struct TlsFiles {
  std::string caCertPath;      // what clients trust
  std::string serverCertPath;  // leaf certificate for 127.0.0.1 and localhost
  std::string serverKeyPath;
};

// Keeps an existing CA in the folder (so clients trusting it keep working across restarts)
// and issues a fresh server certificate at every start. Key files are owner-only.
TlsFiles prepareTlsFiles(const std::string& dir);

}  // namespace tw::gateway_standin
