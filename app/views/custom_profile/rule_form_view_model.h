// RuleFormViewModel: the rule form of the rules added on top of a profile (the standard
// extension's and the global added rules): type among the 34 offered, content, target among the
// built-in ones, MATCH (shown as MATCH-TARGET) and the current one, and the two switches of the
// types that take them. Problems show only after a failed submit, then follow every edit. A
// submit that passes stores the rule in its list (a profile's, or the global one) and closes.
#pragma once

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/clash/rule.h"
#include "viewkit/view_model.h"
#include "views/shared/view_requests.h"

namespace tw::views {

// The input a form problem belongs to.
enum class RuleFormField { content, target };
struct RuleFormIssue {
  RuleFormField field = RuleFormField::content;
  QString message;
  bool operator==(const RuleFormIssue&) const = default;
};

class RuleFormViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // What the form was opened with: the profile (none: the global rules) and the rule's id
  // (none: a new rule).
  Q_PROPERTY(tw::views::ViewRequest* request READ request WRITE setRequest NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString typeKeyword READ typeKeyword NOTIFY changed FINAL)
  Q_PROPERTY(QString content READ content NOTIFY changed FINAL)
  Q_PROPERTY(QString targetLabel READ targetLabel NOTIFY changed FINAL)
  Q_PROPERTY(bool hasParams READ hasParams NOTIFY changed FINAL)
  Q_PROPERTY(bool noResolve READ noResolve NOTIFY changed FINAL)
  Q_PROPERTY(bool src READ src NOTIFY changed FINAL)
  // The banner: the first problem, once a submit failed.
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(bool contentError READ contentError NOTIFY changed FINAL)

 public:
  explicit RuleFormViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  ViewRequest* request() const { return request_; }
  void setRequest(ViewRequest* request);
  // Without a request: the list and the rule to edit.
  void open(std::optional<int64_t> profile, std::optional<int64_t> ruleId);

  bool loaded() const { return loaded_; }
  QString title() const;
  QString typeKeyword() const;
  QString content() const { return content_; }
  QString target() const { return QString::fromStdString(target_); }
  QString targetLabel() const;
  bool hasParams() const { return ruleActionHasParams(action_); }
  bool noResolve() const { return noResolve_; }
  bool src() const { return src_; }
  QString errorText() const;
  bool contentError() const;

  // The choices, in order: the offered types by keyword; the target names (the current one
  // first when it is none of the others) and their labels.
  static std::vector<RuleAction> offeredTypes() { return addedRuleActions(); }
  std::vector<std::string> targetChoices() const;
  // The first problem, computed afresh; none when the rule would save.
  std::optional<RuleFormIssue> issue() const;

  Q_INVOKABLE void setContent(const QString& text);
  Q_INVOKABLE void setNoResolve(bool on);
  Q_INVOKABLE void setSrc(bool on);
  Q_INVOKABLE void chooseType();
  Q_INVOKABLE void chooseTarget();
  void setType(RuleAction action);
  void setTarget(const std::string& target);
  // Shows the problem, or stores the rule and emits closed().
  Q_INVOKABLE void submit();

 signals:
  void changed();
  void closed();

 private:
  void start(const Rule* rule);
  Rule built() const;

  QPointer<ViewRequest> request_;
  std::optional<int64_t> profile_;
  std::optional<int64_t> ruleId_;
  bool opened_ = false;
  bool loaded_ = false;
  std::optional<Rule> base_;
  RuleAction action_ = RuleAction::DOMAIN;
  std::string target_;
  QString content_;
  bool noResolve_ = false;
  bool src_ = false;
  bool showIssue_ = false;
};

}  // namespace tw::views
