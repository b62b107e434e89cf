// The script road's merge step: the core's parse of a profile passed through the user's script.
#pragma once

#include <functional>
#include <string>

#include "yaml/yaml_value.h"
#include "record/json.h"

namespace tw {

// Evaluates `script` over a configuration map and returns what the script returned; the native
// library's engine in the App, a plain function in tests. Throws its own error text.
using ScriptEvaluator = std::function<Json(const std::string& script, const Json& config)>;

// The configuration the script returns, as the processing's raw configuration. An empty
// "proxy-providers" map is added first when missing; a result that is no map fails with
// MessageException "script did not return a configuration object".
YamlValue scriptConfig(const YamlValue& coreConfig, const std::string& script,
                       const ScriptEvaluator& evaluate);

// The two halves of scriptConfig around an asynchronous engine: the map handed to the script
// (an empty "proxy-providers" map added when missing), and what it returned as the raw
// configuration (a result that is no map fails as above).
Json scriptInput(Json coreConfig);
YamlValue scriptOutput(const Json& returned);

}  // namespace tw
