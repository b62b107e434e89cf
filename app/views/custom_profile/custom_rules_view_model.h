// CustomRulesViewModel: the rule list of one custom profile over the list page: the profile's
// rules as rows checked against the profile, add and edit in the rule editor, copy and delete
// from a row's menu, select and delete, drag, search, the YAML quick edit and the presets. Every
// change goes to the profile's rule list; nothing here applies the profile.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/clash/rule.h"
#include "platform/async/future.h"
#include "providers/database/shared_list.h"
#include "viewkit/shared_list_page.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/rule_row.h"

namespace tw {
class CustomProfileContext;
}

namespace tw::views {

class CustomRulesViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)

 public:
  // The rules by index, not copied: a profile may hold 200,000 of them.
  using Page = ui::SharedListPage<Rule, int64_t, RuleRow>;

  explicit CustomRulesViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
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
  void copy(int64_t ruleId);
  void askDeleteOne(int64_t ruleId);
  void quickEdit();
  void quickActions();
  // What leaving the quick edit with `text` does: true closes the editor. A text whose every
  // rule passes replaces the list; otherwise the first problem is shown with the question
  // whether to drop the changes.
  async::Future<bool> applyQuickEdit(const std::string& start, const std::string& text);

 signals:
  void changed();

 private:
  Page::Config config();
  RuleRow rowOf(const Rule& rule, Page::RowState state) const;
  const Rule* find(int64_t ruleId) const;
  void openEditor(const QString& ruleId);

  std::optional<int64_t> id_;
  std::optional<SharedList<Rule>> rules_;
  std::shared_ptr<const CustomProfileContext> context_;
  Page* page_ = nullptr;
};

}  // namespace tw::views
