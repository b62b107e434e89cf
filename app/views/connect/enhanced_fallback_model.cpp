/*
 * Mirrors the fallback flag into shown for the banner, and sends its retry through
 * setEnhancedMode, which clears that flag again.
 */
#include "views/connect/enhanced_fallback_model.h"

#include "providers/app/runtime_providers.h"
#include "views/connect/enhanced_mode.h"
#include "views/connect/tip_prompts.h"

namespace tw::connect {

EnhancedFallbackModel::EnhancedFallbackModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  watch(tunFallbackProvider, [this](const bool& fallback) {
    assign(shown_, fallback, &EnhancedFallbackModel::shownChanged);
  });
}

void EnhancedFallbackModel::setDialogs(TipDialog* dialogs) {
  if (dialogs_ == dialogs) return;
  dialogs_ = dialogs;
  emit dialogsChanged();
}

void EnhancedFallbackModel::retry() {
  // Container and ask are copied into the task, so the running operation does not reach back
  // through this model.
  state::Container* c = &container();
  auto ask = tipAsk(dialogs_);
  run([c, ask] { return setEnhancedMode(*c, true, ask); });
}

}  // namespace tw::connect

#include "moc_enhanced_fallback_model.cpp"
