# Links of the loopback gateway: OpenSSL for TLS, certificates and Ed25519; JSON for every answer.
target_link_libraries(tarnwick_gateway_standin PRIVATE OpenSSL::SSL OpenSSL::Crypto nlohmann_json::nlohmann_json)
target_compile_features(tarnwick_gateway_standin PRIVATE cxx_std_20)
