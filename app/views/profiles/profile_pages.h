// ProfilePages: which of the profile views' neighbour pages are built. The views offer no entry
// to a page that is not; the page's own work turns its flag on here.
#pragma once

#include "platform/state/provider.h"

namespace tw::views {

struct ProfilePages {
  bool customEditor = true;  // the custom-profile editor
  bool scripts = false;      // the scripts page
  bool configEditor = true;  // the configuration editor of a profile's file
  bool ruleForm = false;     // the rule form and its presets
  bool globalRules = false;  // the global added-rules page
};

extern const state::Provider<ProfilePages> profilePagesProvider;

}  // namespace tw::views
