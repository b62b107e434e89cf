// Small records the screens exchange: the entry dialog's field and a failed item of a batch update.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tw {

// The single input of an entry dialog.
struct InputField {
  std::string label;
  std::string value;
  // An error text for an unacceptable input, none for an acceptable one.
  std::function<std::optional<std::string>(const std::optional<std::string>&)> validator;
};

struct UpdatingMessage {
  std::string label;
  std::string message;
  bool operator==(const UpdatingMessage&) const = default;
};

}  // namespace tw
