/*
 * Reports a key that two rows share: a warning in the tarnwick.rows category first, then the hook
 * if one is set, held in an atomic so it can be swapped during a report.
 */
#include "ui/kit/typed_list_model.h"

#include <QLoggingCategory>
#include <atomic>

namespace tw::ui::typed_rows {

namespace {

Q_LOGGING_CATEGORY(lcRows, "tarnwick.rows")

std::atomic<DuplicateKeyHook> hook{nullptr};

}  // namespace

void duplicateKey(std::string_view record, const std::string& key) {
  qCWarning(lcRows, "two %.*s rows share the key \"%s\"; the list keeps both",
            static_cast<int>(record.size()), record.data(), key.c_str());
  if (const DuplicateKeyHook told = hook.load()) told(record, key);
}

DuplicateKeyHook setDuplicateKeyHook(DuplicateKeyHook next) { return hook.exchange(next); }

}  // namespace tw::ui::typed_rows
