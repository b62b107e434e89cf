// AddedRulesViewModel: the global added rules over the list page: search by the action's name
// and the rule's line, add and edit in the rule form, the presets at the top, select and delete
// the visible selection, drag while not searching. Targets are checked only against the
// built-in ones and MATCH (shown as MATCH-TARGET): no profile supplies the others here.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "models/clash/rule.h"
#include "viewkit/list_page.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/rule_row.h"

namespace tw::views {

class AddedRulesViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)

 public:
  using Page = ui::ListPage<Rule, int64_t, RuleRow>;

  explicit AddedRulesViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }

  Q_INVOKABLE static double rowHeight(double bodyLine, double subheadlineLine) {
    return ruleRowHeight(bodyLine, subheadlineLine);
  }
  // A tap: toggles while selecting, else edits the rule.
  Q_INVOKABLE void tap(const QString& key);
  // The row's info button: its problem in an alert.
  Q_INVOKABLE void showInfo(const QString& key);

  void add();
  void edit(int64_t ruleId);
  void quickActions();

 private:
  Page::Config config();
  const Rule* find(int64_t ruleId) const;

  std::shared_ptr<const std::vector<Rule>> rules_;
  Page* page_ = nullptr;
};

}  // namespace tw::views
