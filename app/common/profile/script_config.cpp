#include "common/profile/script_config.h"

#include "common/message_exception.h"
#include "common/yaml/yaml_json.h"

namespace tw {

YamlValue scriptConfig(const YamlValue& coreConfig, const std::string& script,
                       const ScriptEvaluator& evaluate) {
  Json config = coreConfig.isMap() ? yamlToJson(coreConfig) : Json::object();
  if (!config.contains("proxy-providers")) config["proxy-providers"] = Json::object();
  Json out = evaluate(script, config);
  if (!out.is_object()) throw MessageException("script did not return a configuration object");
  return jsonToYaml(out);
}

}  // namespace tw
