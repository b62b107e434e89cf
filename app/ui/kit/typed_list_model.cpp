#include "ui/kit/typed_list_model.h"

#include <QLoggingCategory>

namespace tw::ui::typed_rows {

namespace {

Q_LOGGING_CATEGORY(lcRows, "tarnwick.rows")

}  // namespace

void duplicateKey(std::string_view record, const std::string& key) {
  qCWarning(lcRows, "two %.*s rows share the key \"%s\"; the list keeps both",
            static_cast<int>(record.size()), record.data(), key.c_str());
}

}  // namespace tw::ui::typed_rows
