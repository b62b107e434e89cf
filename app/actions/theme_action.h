// ThemeAction: records the platform brightness and the view size for the theme and layout state.
#pragma once

#include "actions/action_base.h"
#include "providers/app/runtime_providers.h"

namespace tw {

class ThemeAction : public ActionBase {
 public:
  void updateBrightness();
  void updateViewSize(ViewSize size);

 private:
  void afterFrame(std::function<void()> fn);
};

extern const state::NotifierProvider<ThemeAction> themeActionProvider;

}  // namespace tw
