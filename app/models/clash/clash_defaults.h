// Built-in values shared by several core configuration records.
#pragma once

namespace tw {

// The connectivity-check URL: the patch's default test URL and a provider health check's fallback.
inline constexpr const char* kDefaultTestUrl = "https://www.gstatic.com/generate_204";

}  // namespace tw
