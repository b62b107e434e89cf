# The stand-in shares the socket framing header with libquor_api, reads profiles with the
# client's YAML reader (tw_models), and verifies its own HTTPS fetches with OpenSSL.
target_include_directories(tw_core_standin PUBLIC ${PROJECT_SOURCE_DIR}/quor_api/include ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tw_core_standin PUBLIC nlohmann_json::nlohmann_json tw_models OpenSSL::SSL OpenSSL::Crypto)
