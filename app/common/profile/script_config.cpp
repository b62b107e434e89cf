/*
 * Runs a script over a YAML configuration by turning it into JSON, handing it to the evaluator and
 * turning the answer back into YAML.
 */
#include "common/profile/script_config.h"

#include "base/message_exception.h"
#include "yaml/yaml_json.h"

namespace tw {

Json scriptInput(Json coreConfig) {
  if (!coreConfig.is_object()) coreConfig = Json::object();
  if (!coreConfig.contains("proxy-providers")) coreConfig["proxy-providers"] = Json::object();
  return coreConfig;
}

YamlValue scriptOutput(const Json& returned) {
  if (!returned.is_object()) throw MessageException("script did not return a configuration object");
  return jsonToYaml(returned);
}

YamlValue scriptConfig(const YamlValue& coreConfig, const std::string& script,
                       const ScriptEvaluator& evaluate) {
  // A coreConfig that is not a map reaches the script as an empty object instead of failing.
  const Json config = scriptInput(coreConfig.isMap() ? yamlToJson(coreConfig) : Json::object());
  return scriptOutput(evaluate(script, config));
}

}  // namespace tw
