/*
 * Lays out a settings page in the constructor and ties each link row to one of the methods below.
 * The developer-mode flag makes a round trip: the setter writes only the app setting, and the
 * subscription brings the value back into the member. Clearing data passes through a dialog first,
 * while pruning starts at once; both end in a call on the store action's notifier.
 */
#include "views/preferences/developer_view_model.h"

#include <QPointer>

#include "actions/store_action.h"
#include "base/unique_id.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "models/app/log_entry.h"
#include "providers/app/list_holders.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"

namespace tw::preferences {

std::vector<std::pair<MessageLevel, std::string>> messageTestTexts(const AppLocalizations& l10n) {
  const std::string tip = l10n.messageTestTip().toStdString();
  std::vector<std::pair<MessageLevel, std::string>> out;
  // Walking the enum's values gives a newly added level its own message without a change here.
  for (MessageLevel level : Enum<MessageLevel>::values())
    out.emplace_back(level, std::string(Enum<MessageLevel>::name(level)) + ": " + tip);
  return out;
}

std::string logTestPayload(int i) { return "[" + std::to_string(i) + "]" + generateRandomString(); }

DeveloperViewModel::DeveloperViewModel(QObject* parent) : DeveloperViewModel(nullptr, parent) {}

DeveloperViewModel::DeveloperViewModel(state::Container* c, QObject* parent)
    : SettingsPage(c, parent) {
  section("");
  fields(appSettingProvider, {"developerMode"});
  section("options");
  link("messageTest", "messageTest", {}, [this] { messageTest(); });
  link("logsTest", "logsTest", {}, [this] { logsTest(); });
  link("clearData", "clearData", {}, [this] { askClearData(); });
  link("pruneCache", "pruneCache", {}, [this] { pruneCache(); });
  finish();
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.developerMode; },
      [this](bool on) { assign(developerMode_, on, &DeveloperViewModel::changed); });
}

void DeveloperViewModel::setDeveloperMode(bool on) {
  // The whole record is passed in and returned with one field changed, so the other settings keep
  // their values.
  container().notifier(appSettingProvider).update([on](AppSettingProps p) {
    p.developerMode = on;
    return p;
  });
}

void DeveloperViewModel::messageTest() {
  const auto l10n = currentAppLocalizations();
  UserMessenger* messenger = globalState().messenger;
  if (!l10n || !messenger) return;
  for (const auto& [level, text] : messageTestTexts(*l10n)) messenger->showMessage(text, level);
}

void DeveloperViewModel::logsTest() {
  auto& logs = container().notifier(logsProvider);
  // The index runs from 0, so the payloads start with "[0]" and end with "[999]".
  for (int i = 0; i < kLogTestEntries; ++i) logs.add(Log::app(logTestPayload(i)));
}

void DeveloperViewModel::askClearData() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  // The answer may come after the page is gone; the QPointer is null by then and a yes clears
  // nothing.
  dialogs()
      ->ask({l10n->tip(), l10n->confirmClearAllData(), l10n->clearData(), true})
      .then([self = QPointer<DeveloperViewModel>(this)](const bool& yes) {
        if (self && yes) self->clearData();
      })
      .ignore();
}

void DeveloperViewModel::clearData() {
  // The task captures the container pointer instead of this, so it does not touch the page object.
  state::Container* c = &container();
  run([c] { return c->notifier(storeActionProvider).handleClear(); });
}

void DeveloperViewModel::pruneCache() {
  state::Container* c = &container();
  run([c] { return c->notifier(storeActionProvider).shakingStore(); });
}

}  // namespace tw::preferences

#include "moc_developer_view_model.cpp"
