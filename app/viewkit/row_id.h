// The stored id a row key names: rows of stored records are keyed by their id's decimal text.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tw::ui {

inline std::optional<int64_t> rowIdOf(const QString& key) {
  bool ok = false;
  const qlonglong id = key.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}

}  // namespace tw::ui
