/*
 * Sends failed checks to a logging category of their own, so logging rules can filter them apart
 * from other warnings.
 */
#include "ui/kit/soft_assert.h"

#include <QLoggingCategory>

namespace tw::ui::detail {

namespace {

Q_LOGGING_CATEGORY(lcAssert, "tarnwick.assert")

}  // namespace

void softAssertFailed(const char* condition, const char* file, int line) {
  qCWarning(lcAssert, "soft assert \"%s\" failed at %s:%d", condition, file, line);
}

}  // namespace tw::ui::detail
