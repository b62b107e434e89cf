# Script evaluation runs in QJSEngine inside libquor_api.
target_link_libraries(quor_api PRIVATE Qt6::Qml)
