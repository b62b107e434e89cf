// LineChoiceModel: the base of the view models that follow the home picker's choice of line: the
// groups, the selections, the current profile's MATCH target and the gateway's line list.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_content_records.h"
#include "models/app/group.h"
#include "providers/state/proxies/real_selection.h"
#include "viewkit/view_model.h"

namespace tw::lines {

class LineChoiceModel : public ui::ViewModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using ui::ViewModel::ViewModel;

 protected:
  // Subscribes to the inputs (and the locale, which the labels follow); each change, and the
  // first values at once, end in recompute(). Called last in a subclass's constructor, once the
  // subclass is ready to recompute.
  void watchLineChoice();
  virtual void recompute() = 0;

  const std::vector<Group>& groups() const { return groups_; }
  const SelectedMap& selections() const { return selections_; }
  const std::optional<std::string>& matchTarget() const { return matchTarget_; }
  // None until the gateway's line list has loaded.
  const std::optional<gateway::LineList>& gatewayLines() const { return lines_; }

 private:
  std::vector<Group> groups_;
  SelectedMap selections_;
  std::optional<std::string> matchTarget_;
  std::optional<gateway::LineList> lines_;
};

}  // namespace tw::lines
