#include "views/resources/user_agents_view_model.h"

#include <QPointer>
#include <algorithm>
#include <set>
#include <utility>

#include "base/header_text.h"
#include "base/text_ext.h"
#include "providers/config/settings_providers.h"
#include "ui/form/form_messages.h"
#include "viewkit/dialog_port.h"

namespace tw::resources {
namespace {

constexpr char kDefaultKey[] = "default";
constexpr char kTextPrefix[] = "ua:";

std::string keyOf(const UserAgentsViewModel::Entry& e) {
  return e ? kTextPrefix + *e : std::string(kDefaultKey);
}

std::optional<std::string> textOfKey(const QString& key) {
  const std::string k = key.toStdString();
  if (!k.starts_with(kTextPrefix)) return std::nullopt;
  return k.substr(sizeof(kTextPrefix) - 1);
}

}  // namespace

std::vector<std::string> shownUserAgents(const std::vector<std::string>& list,
                                         const std::optional<std::string>& choice) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const std::string& ua : list)
    if (seen.insert(ua).second) out.push_back(ua);
  if (choice && !seen.contains(*choice)) out.push_back(*choice);
  return out;
}

std::string normalizedUserAgent(const QString& text) {
  std::string one = headerText(text.toStdString());
  const QString cut = QString::fromStdString(one).left(UserAgentsViewModel::kLimit);
  return cut.trimmed().toStdString();
}

std::optional<QString> userAgentProblem(const QString& text, const std::vector<std::string>& shown,
                                        const std::optional<std::string>& editing) {
  const std::string value = normalizedUserAgent(text);
  const QString field = ui::form::text("userAgent");
  if (value.empty()) return ui::form::emptyTip(field);
  if (value != editing && std::find(shown.begin(), shown.end(), value) != shown.end())
    return ui::form::existsTip(field);
  return std::nullopt;
}

UserAgentsViewModel::UserAgentsViewModel(QObject* parent) : UserAgentsViewModel(nullptr, parent) {}

UserAgentsViewModel::UserAgentsViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  page_ = new Page(this, config());
  select(
      appSettingProvider, [](const AppSettingProps& a) { return a.userAgents; },
      [this](const std::vector<std::string>& list) {
        stored_ = list;
        rebuild();
      });
  select(
      patchClashConfigProvider, [](const PatchClashConfig& p) { return p.globalUa; },
      [this](const std::optional<std::string>& ua) {
        choice_ = ua;
        rebuild();
      });
}

UserAgentsViewModel::Page::Config UserAgentsViewModel::config() {
  Page::Config c;
  c.title = ui::form::text("userAgent");
  c.items = [this] { return entries_; };
  c.keyOf = [](const Entry& e) { return keyOf(e); };
  c.row = [this](const Entry& e, Page::RowState) {
    UserAgentRow row;
    row.isDefault = !e;
    row.text = e ? *e : ui::form::text("defaultText").toStdString();
    row.chosen = e == choice_;
    return row;
  };
  c.add = [this] { add(); };
  c.reorder = [this](int from, int to) {
    // "Default" stays first: a drag onto or from its place is put back.
    if (from <= 0 || to <= 0 || from > static_cast<int>(shown_.size()) ||
        to > static_cast<int>(shown_.size())) {
      page_->refreshRows();
      return;
    }
    std::vector<std::string> next = shown_;
    std::string moved = next[static_cast<size_t>(from - 1)];
    next.erase(next.begin() + (from - 1));
    next.insert(next.begin() + (to - 1), std::move(moved));
    save(std::move(next));
  };
  c.rowMenu = [this](const Entry& e) {
    std::vector<ui::ListPageModel::MenuItem> out;
    if (!e) return out;
    const std::string text = *e;
    out.push_back({ui::form::text("edit"), [this, text] { edit(text); }});
    out.push_back({ui::form::text("delete"), [this, text] { askDelete(text); }, true});
    return out;
  };
  return c;
}

void UserAgentsViewModel::rebuild() {
  shown_ = shownUserAgents(stored_, choice_);
  auto entries = std::make_shared<std::vector<Entry>>();
  entries->push_back(std::nullopt);
  for (const std::string& ua : shown_) entries->push_back(ua);
  entries_ = std::move(entries);
  // The check marks follow the choice: every row is built again.
  page_->refreshRows();
}

void UserAgentsViewModel::save(std::vector<std::string> list) {
  container().notifier(appSettingProvider).update([&](AppSettingProps a) {
    a.userAgents = std::move(list);
    return a;
  });
}

void UserAgentsViewModel::choose(const std::optional<std::string>& text) {
  container().notifier(patchClashConfigProvider).update([&](PatchClashConfig p) {
    p.globalUa = text;
    return p;
  });
}

void UserAgentsViewModel::tap(const QString& key) {
  if (key.toStdString() == kDefaultKey) {
    choose(std::nullopt);
    return;
  }
  if (const auto text = textOfKey(key)) choose(*text);
}

void UserAgentsViewModel::editKey(const QString& key) {
  if (const auto text = textOfKey(key)) edit(*text);
}

async::Future<std::optional<std::string>> UserAgentsViewModel::ask(
    std::optional<std::string> value) {
  ui::InputRequest request;
  request.title = ui::form::text(value ? "edit" : "add");
  request.value = value ? QString::fromStdString(*value) : QString();
  request.hint = ui::form::text("userAgent");
  request.maxLength = kLimit;
  request.inputMethodHints = Qt::ImhNoAutoUppercase;
  request.validator = [shown = shown_, value](const QString& text) {
    return userAgentProblem(text, shown, value).value_or(QString());
  };
  return dialogs()->input(request).then([](const std::optional<QString>& text) {
    std::optional<std::string> out;
    if (text) out = normalizedUserAgent(*text);
    return out;
  });
}

void UserAgentsViewModel::add() {
  QPointer<UserAgentsViewModel> self(this);
  ask(std::nullopt)
      .then([self](const std::optional<std::string>& text) {
        if (!self || !text || text->empty()) return;
        std::vector<std::string> next = self->shown_;
        next.push_back(*text);
        self->save(std::move(next));
      })
      .ignore();
}

void UserAgentsViewModel::edit(const std::string& old) {
  QPointer<UserAgentsViewModel> self(this);
  ask(old)
      .then([self, old](const std::optional<std::string>& text) {
        if (!self || !text || text->empty() || *text == old) return;
        std::vector<std::string> next = self->shown_;
        std::replace(next.begin(), next.end(), old, *text);
        const bool wasChosen = self->choice_ == old;
        self->save(std::move(next));
        if (wasChosen) self->choose(*text);
      })
      .ignore();
}

void UserAgentsViewModel::askDelete(const std::string& text) {
  const ui::TextArg args[] = {ui::form::text("userAgent")};
  QPointer<UserAgentsViewModel> self(this);
  dialogs()
      ->ask({ui::form::text("tip"), ui::form::text("deleteTip", args), ui::form::text("delete"),
             true})
      .then([self, text](const bool& yes) {
        if (!yes || !self) return;
        std::vector<std::string> next = self->shown_;
        const auto it = std::find(next.begin(), next.end(), text);
        if (it != next.end()) next.erase(it);
        const bool wasChosen = self->choice_ == text;
        self->save(std::move(next));
        if (wasChosen) self->choose(std::nullopt);
      })
      .ignore();
}

}  // namespace tw::resources

#include "moc_user_agents_view_model.cpp"
