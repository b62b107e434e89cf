// YAML encoding on the shared worker pool, for documents too large to write on the event loop.
#pragma once

#include <string>

#include "yaml/yaml_value.h"
#include "record/json.h"
#include "platform/async/future.h"

namespace tw {

// writeYaml of the value on a worker; the value is moved to the worker. Never fails on a value.
async::Future<std::string> encodeYamlTask(Json value);
async::Future<std::string> encodeYamlTask(YamlValue value);

}  // namespace tw
