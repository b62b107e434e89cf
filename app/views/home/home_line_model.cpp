/*
 * Works out which line the home page names: it picks the group that is followed, finds that
 * group's current node and labels it. One recompute does this from the mode and the inherited line
 * data, and announces only a changed result.
 */
#include "views/home/home_line_model.h"

#include "enum/view_enums.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "views/shared/line_labels.h"
#include "views/shared/node_picker.h"

namespace tw::home {

HomeLineModel::HomeLineModel(QObject* parent) : HomeLineModel(nullptr, parent) {}

HomeLineModel::HomeLineModel(state::Container* c, QObject* parent) : LineChoiceModel(c, parent) {
  select(
      patchClashConfigProvider, [](const PatchClashConfig& p) { return p.mode == Mode::global; },
      [this](bool global) {
        global_ = global;
        recompute();
      });
  watchLineChoice();
}

void HomeLineModel::recompute() {
  std::optional<std::string> followed;
  // In global mode the match target is not consulted. Otherwise there may be no group to follow,
  // and title and group then stay empty.
  if (global_) {
    followed = lines::kGlobalGroup;
  } else if (auto picker = lines::nodePickerOf(groups(), matchTarget())) {
    followed = picker->group.name;
  }
  std::optional<lines::CurrentNode> node;
  if (followed) node = lines::currentNodeOf(*followed, groups(), selections());

  QString title;
  if (node) {
    const auto& list = gatewayLines();
    const gateway::GatewayLine* line = list ? list->byProxyName(node->name) : nullptr;
    // A node that the gateway's list does not contain keeps its own name, as does any node while
    // there is no list.
    title = QString::fromStdString(line ? lines::lineLabelOf(*line) : node->name);
  }
  QString group = followed ? QString::fromStdString(*followed) : QString();
  QString url;
  if (followed) {
    if (const Group* g = getGroup(groups(), *followed); g && g->testUrl) {
      url = QString::fromStdString(*g->testUrl);
    }
  }
  const bool automatic = node && node->automatic;
  // The delay only shows with a node.
  if (!node) group.clear();
  // Compared after the group name was cleared, so a followed group without a node counts as empty
  // each time and a repeat announces nothing.
  if (title == title_ && automatic == automatic_ && group == groupName_ && url == testUrl_) return;
  title_ = title;
  automatic_ = automatic;
  groupName_ = group;
  testUrl_ = url;
  emit changed();
}

void HomeLineModel::openLines() {
  container().notifier(currentPageLabelProvider).setValue(PageLabel::proxies);
}

}  // namespace tw::home

#include "moc_home_line_model.cpp"
