/*
 * Passes a JSON or YAML value to the shared worker pool, where writeYaml turns it into text, and
 * returns a future for that text.
 */
#include "common/yaml_tasks.h"

#include "yaml/yaml_writer.h"
#include "platform/async/worker_pool.h"

namespace tw {

async::Future<std::string> encodeYamlTask(Json value) {
  return async::WorkerPool::shared().run([](const Json& v) { return writeYaml(v); },
                                         std::move(value));
}

async::Future<std::string> encodeYamlTask(YamlValue value) {
  return async::WorkerPool::shared().run([](const YamlValue& v) { return writeYaml(v); },
                                         std::move(value));
}

}  // namespace tw
