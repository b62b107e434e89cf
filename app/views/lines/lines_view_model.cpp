/*
 * Builds the lines page from the node picker, the gateway's line records and the column setting,
 * and publishes it as two row models. Inputs meet in recompute(), which drops a result equal to
 * the shown one and otherwise also renews the delay-test subscriptions. Picking, testing and
 * toggling columns act on shared state through the container, and what they change comes back
 * through the watchers.
 */
#include "views/lines/lines_view_model.h"

#include "enum/view_enums.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "actions/proxies_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/proxies/selection_providers.h"
#include "views/shared/node_choice.h"
#include "views/shared/home_actions.h"
#include "views/shared/line_labels.h"

namespace tw::lines {

int lineColumnsOf(std::int64_t setting, double windowWidth) {
  if (setting == 1 || setting == 2) return static_cast<int>(setting);
  // A setting other than 1 or 2 follows the window: 640 gives two columns, 639 gives one.
  return windowWidth >= 640 ? 2 : 1;
}

LinesPage linesPageOf(const std::vector<Group>& groups,
                      const std::optional<std::string>& matchTarget, const SelectedMap& selections,
                      const std::optional<gateway::LineList>& lines, int columns, bool isTv,
                      const std::string& locale) {
  LinesPage page;
  auto picker = nodePickerOf(groups, matchTarget);
  if (!picker) return page;
  page.hasPicker = true;
  page.group = picker->group.name;
  page.testUrl = picker->group.testUrl.value_or("");
  const std::string selected = picker->selectedIn(selections);
  // A leading tile needs the room of a single column, and TV has none.
  const bool leading = columns == 1 && !isTv;

  auto make = [&](const std::string& name, const std::optional<std::string>& label) {
    LineRow row;
    row.name = name;
    for (const auto& member : picker->group.all) {
      // Without a match the type stays empty.
      if (member.name == name) row.type = member.type;
    }
    const gateway::GatewayLine* line = lines ? lines->byProxyName(name) : nullptr;
    // The automatic row, which is the one with a label, never gets a flag, nor does a name the
    // gateway has no line for.
    const bool flagTile = leading && !label && line && isRegionCode(line->region);
    if (flagTile) row.flag = regionFlagOf(line->region);
    if (label) {
      row.title = *label;
    } else if (line) {
      row.title = lineLabelOf(*line, locale);
      const std::string prefix = regionFlagOf(line->region) + " ";
      // The flag already stands in the tile, so a label that starts with the same flag and a space
      // loses both. The match must be at position 0; a label without the prefix stays whole.
      if (flagTile && row.title.rfind(prefix, 0) == 0) row.title.erase(0, prefix.size());
    } else {
      row.title = name;
    }
    if (!label) row.subtitle = lineDetailsOf(line).value_or("");
    row.automatic = label.has_value();
    row.selected = name == selected;
    // The automatic row is never compact, even in two columns.
    row.compact = columns == 2 && !label;
    return row;
  };

  if (picker->automatic) {
    const auto l10n = currentAppLocalizations();
    page.automatic = make(*picker->automatic, l10n->autoFastest().toStdString());
  }
  for (const auto& name : picker->candidates) page.lines.push_back(make(name, std::nullopt));
  return page;
}

LinesViewModel::LinesViewModel(state::Container* c, QObject* parent) : LineChoiceModel(c, parent) {
  whenBound([this](state::Container& bound) {
    isTv_ = bound.read(home::homeActionsProvider).isTv;
    emit changed();
  });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.lineColumns; },
      [this](std::int64_t columns) {
        setting_ = columns;
        recompute();
      });
  watchLineChoice();
}

void LinesViewModel::setWindowWidth(double width) {
  // An unchanged width stops here, with no signal and no rebuild.
  if (windowWidth_ == width) return;
  windowWidth_ = width;
  emit windowWidthChanged();
  recompute();
}

void LinesViewModel::recompute() {
  // The width arrives from QML before the container does.
  if (!bound()) return;
  const int columns = lineColumnsOf(setting_, windowWidth_);
  auto page = linesPageOf(groups(), matchTarget(), selections(), gatewayLines(), columns, isTv_,
                          l10n::AppLocalizationsBase::localeName());
  // The column count is compared too, since a page without rows is equal for one and two columns.
  if (page == page_ && columns == columns_) return;
  page_ = std::move(page);
  columns_ = columns;
  // A picked line or a new label changes those rows' roles only.
  automatic_.set(page_.automatic ? std::vector<LineRow>{*page_.automatic} : std::vector<LineRow>{});
  lines_.set(page_.lines);
  // Must follow the assignment of page_, whose line names it reads.
  watchTests();
  emit changed();
}

void LinesViewModel::watchTests() {
  std::vector<std::string> names;
  for (const auto& row : page_.lines) names.push_back(row.name);
  // The same names in the same order keep their subscriptions and the running tests; a reordering
  // alone renews them.
  if (names == watchedTests_) return;
  watchedTests_ = names;
  // The old subscriptions go before the set is emptied, so that none of them can add a name no
  // longer watched.
  testSubs_.clear();
  testing_.clear();
  const std::optional<std::string> url =
      page_.testUrl.empty() ? std::nullopt : std::optional(page_.testUrl);
  for (const auto& name : names) {
    testSubs_.push_back(container().listen(
        delayTestPhaseProvider(DelayArg{name, url}),
        [this, name](const std::optional<DelayTestPhase>*,
                     const std::optional<DelayTestPhase>& phase) {
          // testingAll is true while any line is under test, so only the first start and the last
          // finish signal. With two lines running, the end of one changes nothing.
          const bool before = !testing_.empty();
          if (phase) {
            testing_.insert(name);
          } else {
            testing_.erase(name);
          }
          if (before != !testing_.empty()) emit testingChanged();
        },
        true));
  }
  emit testingChanged();
}

void LinesViewModel::testAll() {
  auto picker = nodePickerOf(groups(), matchTarget());
  if (!picker) return;
  std::vector<Proxy> proxies;
  for (const auto& name : picker->candidates) {
    // Candidates are names only; the test needs the group's full records. A name the group does
    // not list is skipped.
    for (const auto& member : picker->group.all) {
      if (member.name == name) {
        proxies.push_back(member);
        break;
      }
    }
  }
  const auto url = picker->group.testUrl;
  auto& c = container();
  run([proxies, url, &c] {
    return c.notifier(proxiesActionProvider).delayTest(proxies, url);
  }).ignore();
}

void LinesViewModel::toggleColumns() {
  // Starts from the columns shown, not the setting: at setting 0 in a wide window showing two, the
  // toggle stores 1, and the width no longer decides.
  const std::int64_t next = columns_ == 2 ? 1 : 2;
  container().notifier(appSettingProvider).update([next](AppSettingProps p) {
    p.lineColumns = next;
    return p;
  });
}

void LinesViewModel::pickLine(const QString& name) {
  if (!page_.hasPicker) return;
  lines::pickLine(container(), page_.group, name.toStdString());
}

void pickLine(state::Container& container, const std::string& groupName,
              const std::string& proxyName) {
  connect::chooseNode(container, groupName, proxyName);
  // The page changes right after the choice is made, without waiting for any outcome.
  container.notifier(currentPageLabelProvider).setValue(PageLabel::dashboard);
}

}  // namespace tw::lines

#include "moc_lines_view_model.cpp"
