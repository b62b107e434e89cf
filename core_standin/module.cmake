# The stand-in shares the socket framing header with libquor_api and nothing with the client: it
# reads and writes YAML on libyaml itself, so a fault in the client's codecs cannot hide here.
# OpenSSL verifies its own HTTPS fetches and gives the profile digest.
target_include_directories(tw_core_standin PUBLIC ${PROJECT_SOURCE_DIR}/quor_api/include ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tw_core_standin PUBLIC nlohmann_json::nlohmann_json PkgConfig::YAML OpenSSL::SSL OpenSSL::Crypto)
# PCRE2 compiles group filters: subscriptions write inline flags mid-pattern and look-behind,
# which std::regex refuses.
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
target_link_libraries(tw_core_standin PUBLIC PkgConfig::PCRE2)
