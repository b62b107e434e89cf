/*
 * Turns an exception into the user's error text through userFacingError.
 */
#include "viewkit/async_state.h"

#include "providers/global_state.h"

namespace tw::ui {

QString AsyncState::describeError(const std::exception_ptr& error) {
  return QString::fromStdString(userFacingError(error));
}

}  // namespace tw::ui

#include "moc_async_state.cpp"
