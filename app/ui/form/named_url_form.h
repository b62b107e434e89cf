// NamedUrlForm: the form that asks for a name and a URL, or, where batch mode is offered, for
// many URLs one per line, the taken ones dropped and counted. Problems show only after a failed
// submit (batch problems as soon as the text holds them); a passing submit leaves the entries in
// result() and emits accepted(). The sheet that shows it binds and forwards taps only.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/form/parsed_input.h"

namespace tw::ui {

struct NamedUrl {
  QString label;  // trimmed; empty in batch mode
  QString url;    // trimmed
  bool operator==(const NamedUrl&) const = default;
};

class NamedUrlForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page that asks")
  // The caller's title in single mode, "Batch import" in batch mode.
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(bool batchOffered READ batchOffered CONSTANT FINAL)
  Q_PROPERTY(bool batchMode READ batchMode NOTIFY changed FINAL)
  // The mode toggle's text: "Batch import" in single mode, "Single import" in batch mode.
  Q_PROPERTY(QString toggleText READ toggleText NOTIFY changed FINAL)
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY changed FINAL)
  Q_PROPERTY(QString batchText READ batchText WRITE setBatchText NOTIFY changed FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(bool labelError READ labelError NOTIFY changed FINAL)
  Q_PROPERTY(bool urlError READ urlError NOTIFY changed FINAL)
  // Batch mode's footer: how many URLs go in and how many are skipped as present.
  Q_PROPERTY(QString batchPreview READ batchPreview NOTIFY changed FINAL)
  // The name field's hint says "Required" rather than "Optional".
  Q_PROPERTY(bool labelRequired READ labelRequired CONSTANT FINAL)

 public:
  static constexpr int kLabelLimit = 64;
  static constexpr int kUrlLimit = 2048;
  // A problem text in the current language, or none.
  using Validator = std::function<std::optional<QString>(const QString&)>;
  struct Config {
    QString title;
    QString label;
    QString url;
    Validator labelValidator;
    // Not given: any web address (http, https or ftp with a host).
    Validator urlValidator;
    bool allowBatch = false;
    std::set<std::string> takenUrls;
    // The asker's label check refuses an empty name (an existing item's options).
    bool labelRequired = false;
  };

  explicit NamedUrlForm(Config config, QObject* parent = nullptr);

  // The rule providers' check: not empty, and an http or https URI.
  static std::optional<QString> providerUrlProblem(const QString& text);

  QString title() const;
  bool batchOffered() const { return config_.allowBatch; }
  bool labelRequired() const { return config_.labelRequired; }
  bool batchMode() const { return batch_; }
  QString toggleText() const;
  QString label() const { return label_; }
  void setLabel(const QString& text);
  QString url() const { return url_; }
  void setUrl(const QString& text);
  QString batchText() const { return batchText_; }
  void setBatchText(const QString& text);
  QString errorText() const;
  bool labelError() const;
  bool urlError() const;
  QString batchPreview() const;
  const std::optional<ParsedInput<std::string>>& parsed() const { return parsed_; }

  Q_INVOKABLE void toggleBatch();
  // True when the form passes; result() then holds the entries, in input order.
  Q_INVOKABLE bool submit();
  const std::vector<NamedUrl>& result() const { return result_; }

 signals:
  void changed();
  void accepted();

 private:
  enum class Field { label, url };
  struct Problem {
    Field field;
    QString text;
  };
  std::optional<Problem> singleProblem() const;
  std::optional<QString> urlProblem(const QString& text) const;
  std::optional<QString> batchUrlProblem(const QString& token) const;
  void parseBatch();

  Config config_;
  QString label_;
  QString url_;
  QString batchText_;
  bool batch_ = false;
  bool submitted_ = false;
  std::optional<ParsedInput<std::string>> parsed_;
  std::vector<NamedUrl> result_;
};

}  // namespace tw::ui
