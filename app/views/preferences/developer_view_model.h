// DeveloperViewModel: the developer page, a settings page: the developer-mode switch, then the
// toast and log tests, clearing all data (asked first, through the dialog port) and pruning files
// nothing refers to.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "enum/view_enums.h"
#include "viewkit/settings_page.h"

namespace tw {
class AppLocalizations;
}

namespace tw::preferences {

// The four texts of the message test, levels info, success, warning, error in that order:
// "<level>: " and the translated tip.
std::vector<std::pair<MessageLevel, std::string>> messageTestTexts(const AppLocalizations& l10n);
// The payload of log test entry i: "[i]" and a random text, no space between.
std::string logTestPayload(int i);

class DeveloperViewModel : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool developerMode READ developerMode NOTIFY changed FINAL)

 public:
  static constexpr int kLogTestEntries = 1000;

  explicit DeveloperViewModel(QObject* parent = nullptr);
  explicit DeveloperViewModel(state::Container* container, QObject* parent = nullptr);

  bool developerMode() const { return developerMode_; }

  Q_INVOKABLE void setDeveloperMode(bool on);
  Q_INVOKABLE void messageTest();
  Q_INVOKABLE void logsTest();
  // The clear-data row: asks, and clears only on a confirmation.
  Q_INVOKABLE void askClearData();
  // The data goes and the client exits.
  Q_INVOKABLE void clearData();
  Q_INVOKABLE void pruneCache();

 signals:
  void changed();

 private:
  bool developerMode_ = false;
};

}  // namespace tw::preferences
