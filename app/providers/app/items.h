// Items: the multi-selection of one list page, keyed by the page's text; gone when the page is.
#pragma once

#include <set>
#include <string>

#include "platform/state/family.h"
#include "platform/state/notifier.h"

namespace tw {

// A page selects its entries by their text keys (an SSID, a rule's id as text).
using ItemSet = std::set<std::string>;

class Items : public state::Notifier<ItemSet> {
 public:
  explicit Items(const std::string& page) : page_(page) {}
  ItemSet build(state::Ref&) override { return {}; }
  const std::string& page() const { return page_; }

 private:
  std::string page_;
};

// Released when unwatched, so leaving a page drops its selection.
extern const state::Family<std::string, state::NotifierProvider<Items>> itemsProvider;

}  // namespace tw
