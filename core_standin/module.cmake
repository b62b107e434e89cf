# The stand-in shares the socket framing header with libquor_api.
target_include_directories(TarnwickCore PRIVATE ${PROJECT_SOURCE_DIR}/quor_api/include)
target_link_libraries(TarnwickCore PRIVATE nlohmann_json::nlohmann_json)
