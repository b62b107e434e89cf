# Deployment values of the gateway, overridable at build time (comma-separated lists).
set(TW_GATEWAY_HOSTS "" CACHE STRING "Gateway hosts, comma-separated (empty: the built-in hosts)")
set(TW_GATEWAY_KEYS "" CACHE STRING "Gateway answer keys as id=base64url, comma-separated (empty: built-in)")
set_source_files_properties(${TW_MODULE_DIR}/gateway_deployment.cpp PROPERTIES COMPILE_DEFINITIONS
  "TW_GATEWAY_HOSTS=\"${TW_GATEWAY_HOSTS}\";TW_GATEWAY_KEYS=\"${TW_GATEWAY_KEYS}\"")
