// ProfileStandardViewModel: the standard extension of a profile: its added rules with their
// selection, the MATCH target and its choices, and the switches of the global added rules.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/search_query.h"
#include "models/clash/clash_config.h"
#include "models/clash/rule.h"
#include "platform/state/subscription.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/shared/choice_row.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

// A target that names nothing the configuration knows (nor a built-in one) is missing; with no
// known configuration nothing is missing.
bool matchTargetMissing(const std::optional<std::string>& target, const ClashConfig* config);

struct TargetEntry {
  std::string value;
  std::string label;
  std::string subtitle;
  bool operator==(const TargetEntry&) const = default;
};
struct TargetSection {
  std::string title;
  std::vector<TargetEntry> entries;
  bool operator==(const TargetSection&) const = default;
};
// Follow profile; the basic strategies not shadowed by a group; the groups; the proxies.
std::vector<TargetSection> matchTargetSections(const AppLocalizations& l10n,
                                               const ClashConfig* config);

std::vector<ChoiceRow> targetRowsOf(const std::vector<TargetSection>& sections);

// An added rule of the profile with its selection.
struct StandardRuleRow {
  int64_t id = 0;
  std::string text;  // the rule as written
  bool selected = false;

  bool operator==(const StandardRuleRow&) const = default;
  static constexpr std::string_view recordName = "StandardRuleRow";
  template <class Self = StandardRuleRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("text", &Self::text),
                                              field("selected", &Self::selected));
    return table;
  }
};

// A global added rule as the switches page shows it: on or off for this profile.
struct GlobalRuleRow {
  int64_t id = 0;
  std::string rule;     // the rule as written
  bool applies = true;  // not switched off for this profile

  bool operator==(const GlobalRuleRow&) const = default;
  static constexpr std::string_view recordName = "GlobalRuleRow";
  template <class Self = GlobalRuleRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("rule", &Self::rule),
                                              field("applies", &Self::applies));
    return table;
  }
};

class ProfileStandardViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileChanged FINAL)
  // The profile's added rules in their order, keyed by id: StandardRuleRow's roles.
  Q_PROPERTY(QAbstractItemModel* rules READ rulesModel CONSTANT FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY rulesChanged FINAL)
  Q_PROPERTY(QString matchTarget READ matchTarget NOTIFY matchChanged FINAL)
  Q_PROPERTY(QString matchTargetText READ matchTargetText NOTIFY matchChanged FINAL)
  Q_PROPERTY(bool matchTargetMissing READ isMatchTargetMissing NOTIFY matchChanged FINAL)
  // The target choices section by section: ChoiceRow's roles.
  Q_PROPERTY(QAbstractItemModel* targets READ targetsModel CONSTANT FINAL)
  // The global rules the query matches, keyed by id: GlobalRuleRow's roles.
  Q_PROPERTY(QAbstractItemModel* globalRules READ globalRulesModel CONSTANT FINAL)
  Q_PROPERTY(bool globalEmpty READ globalEmpty NOTIFY globalChanged FINAL)
  Q_PROPERTY(bool globalLoading READ globalLoading NOTIFY globalChanged FINAL)
  Q_PROPERTY(bool globalFiltered READ globalFiltered NOTIFY globalChanged FINAL)

 public:
  explicit ProfileStandardViewModel(state::Container* container = nullptr,
                                    QObject* parent = nullptr);
  ~ProfileStandardViewModel() override;

  QString profileId() const;
  void setProfileId(const QString& id);
  QAbstractItemModel* rulesModel() const { return ruleRows_; }
  const std::vector<StandardRuleRow>& rules() const { return ruleRows_->rows(); }
  int selectedCount() const { return static_cast<int>(selected_.size()); }
  QString matchTarget() const;
  QString matchTargetText() const;
  bool isMatchTargetMissing() const;
  QAbstractItemModel* targetsModel() const { return targetRows_; }
  const std::vector<ChoiceRow>& targets() const { return targetRows_->rows(); }
  QAbstractItemModel* globalRulesModel() const { return globalRows_; }
  const std::vector<GlobalRuleRow>& globalRules() const { return globalRows_->rows(); }
  bool globalEmpty() const { return globalRows_->rows().empty(); }
  bool globalLoading() const { return !globalRules_ || !disabled_; }
  bool globalFiltered() const { return query_.hasTerms(); }

  Q_INVOKABLE void toggleSelected(const QString& id);
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void clearSelection();
  Q_INVOKABLE void deleteSelected();
  // Asks first; only a confirmation deletes the selection.
  Q_INVOKABLE void askDeleteSelected();
  Q_INVOKABLE void moveRule(int from, int to);
  // The empty value follows the profile (stores no target).
  Q_INVOKABLE void setMatchTarget(const QString& value);
  Q_INVOKABLE void setQuery(const QString& text);
  Q_INVOKABLE void setGlobalRuleEnabled(const QString& id, bool enabled);
  // The MATCH target's sheet over this model, and the switches of the global added rules for
  // this profile.
  Q_INVOKABLE void openTargets();
  Q_INVOKABLE void openGlobalRules();
  // The rule form for a new added rule, or (a tap while nothing is selected) for the tapped one;
  // a tap while something is selected toggles the rule.
  Q_INVOKABLE void addRule();
  Q_INVOKABLE void tapRule(const QString& id);
  // The presets' sheet, whose confirm puts the ticked presets' rules first.
  Q_INVOKABLE void quickActions();
  // The global added rules themselves.
  Q_INVOKABLE void openAddedRules();

 signals:
  void profileChanged();
  void rulesChanged();
  void matchChanged();
  void globalChanged();

 private:
  // The profile's rules, switches, target and configuration on `c`.
  void listen(state::Container& c);
  // Applies the matching global rules to their model, then announces globalChanged.
  void refreshGlobal();
  // Applies the rules with their selection to their model, then announces rulesChanged.
  void refreshRules();
  // Applies the target choices to their model, then announces matchChanged.
  void refreshMatch();

  std::optional<int64_t> id_;
  std::string selectionKey_;
  std::vector<Rule> rules_;
  std::vector<std::string> selected_;
  std::optional<std::string> target_;
  std::optional<ClashConfig> config_;
  std::optional<std::vector<Rule>> globalRules_;
  ui::TypedListModel<StandardRuleRow>* ruleRows_ =
      new ui::TypedListModel<StandardRuleRow>(&StandardRuleRow::id, this);
  ui::TypedListModel<ChoiceRow>* targetRows_ =
      new ui::TypedListModel<ChoiceRow>(ChoiceRow::keyOf, this);
  ui::TypedListModel<GlobalRuleRow>* globalRows_ =
      new ui::TypedListModel<GlobalRuleRow>(&GlobalRuleRow::id, this);
  std::optional<std::vector<int64_t>> disabled_;
  SearchQuery query_;
  std::vector<state::Subscription> watches_;
};

}  // namespace tw::views
