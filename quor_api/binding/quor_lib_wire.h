// QuorLibWire: the reference-count exports of each handle type, looked up on first use.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bridge_handle.h"
#include "library_loader.h"

namespace tw::quor {

class QuorLibWire {
 public:
  explicit QuorLibWire(std::shared_ptr<QuorLibrary> library) : library_(std::move(library)) {}

  // Exports "nbgen_quor_api_increment_strong_count_" / "..._decrement_..." + the type name;
  // throws std::invalid_argument when the library lacks them.
  std::shared_ptr<const HandleType> handleType(const std::string& name);

 private:
  std::shared_ptr<QuorLibrary> library_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const HandleType>> types_;
};

}  // namespace tw::quor
