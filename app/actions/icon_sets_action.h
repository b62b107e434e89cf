// IconSetsAction: importing icon sets from a file or a URL, and downloading a set again; edits
// made while a download runs win over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/icon_set.h"
#include "actions/action_base.h"

namespace tw {

class IconSetsAction : public ActionBase {
 public:
  // The set as stored: downloaded again with its icons replaced. A set deleted or given another
  // URL meanwhile is not stored (the given or the changed set comes back).
  async::Future<IconSet> sync(IconSet set);
  // A new local set from a picked file's text; fails with "Not a valid icon set".
  IconSet importContent(const std::string& fileName, const std::string& content);
  // A new set from the URL, or the set that already has it, renamed when a name is given.
  async::Future<IconSet> importUrl(std::string url, std::string name);

 private:
  async::Future<std::optional<IconSet>> stored(int64_t id) const;
  async::Future<ParsedIconSet> download(const std::string& url) const;
  IconSet put(IconSet set);
};

// Runs parseIconSet; any format failure becomes the catalog's "Not a valid icon set".
ParsedIconSet parseIconSetDocument(const std::string& text);
// The first candidate that is not blank, trimmed; the catalog's "Icon sets" when all are.
std::string iconSetName(const std::vector<std::string>& candidates);

extern const state::NotifierProvider<IconSetsAction> iconSetsActionProvider;

}  // namespace tw
