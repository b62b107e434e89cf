// FilterForm: the form of one filter (a label and a regular expression over proxy names) in its
// sheet. Problems show after the first submit; a submit that passes the local checks asks the
// core to check the expression and closes only on its acceptance (or when the core cannot be
// asked). Typing in the expression removes the core's complaint until the next submit.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "models/app/app_setting_props.h"
#include "platform/async/future.h"

namespace tw::resources {

class FilterForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the filters page")
  // "Add" or "Edit".
  Q_PROPERTY(QString title READ title CONSTANT FINAL)
  Q_PROPERTY(bool adding READ adding CONSTANT FINAL)
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString regex READ regex WRITE setRegex NOTIFY changed FINAL)
  // The current problem once shown: the banner's text, and which row it marks.
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(bool labelError READ labelError NOTIFY changed FINAL)
  Q_PROPERTY(bool regexError READ regexError NOTIFY changed FINAL)
  Q_PROPERTY(bool submitting READ submitting NOTIFY changed FINAL)

 public:
  static constexpr int kLabelLimit = 64;
  static constexpr int kRegexLimit = 1024;
  // The core's complaint about an expression, none when it accepts it or cannot be asked.
  using Check = std::function<async::Future<std::optional<QString>>(std::string regex)>;
  struct Config {
    std::optional<Filter> editing;
    std::set<std::string> taken;  // the other filters' labels
    Check check;
  };
  enum class Field { label, regex };
  struct Issue {
    Field field;
    QString text;
  };

  explicit FilterForm(Config config, QObject* parent = nullptr);

  // Label empty, label taken, regex empty, the core's complaint; in that order.
  static std::optional<Issue> issueOf(const QString& label, const QString& regex,
                                      const std::set<std::string>& taken,
                                      const std::optional<QString>& complaint);

  QString title() const;
  bool adding() const { return !config_.editing; }
  QString label() const { return label_; }
  void setLabel(const QString& text);
  QString regex() const { return regex_; }
  void setRegex(const QString& text);
  QString errorText() const;
  bool labelError() const;
  bool regexError() const;
  bool submitting() const { return submitting_; }

  Q_INVOKABLE void submit();
  // The accepted filter, trimmed.
  const Filter& result() const { return result_; }

 signals:
  void changed();
  void accepted();

 private:
  std::optional<Issue> issue() const;

  Config config_;
  QString label_;
  QString regex_;
  std::optional<QString> complaint_;
  bool submitting_ = false;
  bool showIssues_ = false;
  Filter result_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~FilterForm() override { *alive_ = false; }
};

}  // namespace tw::resources
