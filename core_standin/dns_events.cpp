/*
 * Times one blocking getaddrinfo lookup and pushes its outcome to the state as a single event.
 * Empty names and address literals return before the clock starts. A failed lookup is still
 * reported, with an empty answer list and a response code derived from the getaddrinfo status.
 */
#include "dns_events.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <chrono>

#include "traffic_counters.h"

namespace standin {

namespace {
bool isAddress(const std::string& text) {
  // Sized for the larger IPv6 form, so the same buffer serves both parses; the parsed bytes are
  // discarded.
  unsigned char buffer[sizeof(in6_addr)];
  return ::inet_pton(AF_INET, text.c_str(), buffer) == 1 ||
         ::inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}
}  // namespace

void reportDnsQuery(CoreState& state, const std::string& domain) {
  if (domain.empty() || isAddress(domain)) return;
  const auto begin = std::chrono::steady_clock::now();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Fixing the socket type keeps getaddrinfo from listing each address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int status = ::getaddrinfo(domain.c_str(), nullptr, &hints, &found);
  const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - begin)
                         .count();
  Json answers = Json::array();
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    char text[INET_ADDRSTRLEN] = {};
    // The cast holds because the hints ask for AF_INET alone.
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
      const Json answer = text;
      // Repeated addresses are reported once, in the resolver's order.
      if (std::find(answers.begin(), answers.end(), answer) == answers.end())
        answers.push_back(answer);
    }
  }
  if (found) ::freeaddrinfo(found);
  // An unknown name counts as an answer (NXDOMAIN with an empty error text); other failures become
  // SERVFAIL with the resolver's message.
  const bool missing = status == EAI_NONAME
#ifdef EAI_NODATA
                       || status == EAI_NODATA
#endif
      ;
  state.push("dns", Json{{"domain", domain},
                         {"type", "A"},
                         {"initiator", "rule"},
                         {"upstream", "system"},
                         {"cached", false},
                         {"answers", std::move(answers)},
                         {"rcode", status == 0 ? "NOERROR"
                                   : missing   ? "NXDOMAIN"
                                               : "SERVFAIL"},
                         {"error", status == 0 || missing ? "" : ::gai_strerror(status)},
                         {"delay", delay},
                         {"time", isoUtc(std::chrono::system_clock::now())}});
}

}  // namespace standin
