// UserAgentsViewModel: the User-Agent page over the list page: "Default" first, then the user's
// User-Agent texts with the chosen one checked; a tap chooses, the pencil and the row's menu
// edit or delete, the sort mode moves them. The list is the application settings' userAgents,
// the choice the global patch's global-ua (none for "Default").
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/record.h"
#include "viewkit/list_page.h"
#include "viewkit/view_model.h"

namespace tw::resources {

// One row; "Default" has no text.
struct UserAgentRow {
  std::string text;
  bool chosen = false;
  bool isDefault = false;
  bool operator==(const UserAgentRow&) const = default;

  static constexpr std::string_view recordName = "UserAgentRow";
  template <class Self = UserAgentRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("text", &Self::text), field("chosen", &Self::chosen),
                        field("isDefault", &Self::isDefault));
    return table;
  }
};

// The texts shown: the list's distinct texts in their first order, then the choice when the
// list lacks it.
std::vector<std::string> shownUserAgents(const std::vector<std::string>& list,
                                         const std::optional<std::string>& choice);
// One line: line breaks and other control characters removed, trimmed.
std::string normalizedUserAgent(const QString& text);
// "User-Agent cannot be empty", "User-Agent already exists" (another shown text), or none.
std::optional<QString> userAgentProblem(const QString& text, const std::vector<std::string>& shown,
                                        const std::optional<std::string>& editing);

class UserAgentsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)

 public:
  static constexpr int kLimit = 512;
  // "Default" is an entry of its own: no text.
  using Entry = std::optional<std::string>;
  using Page = ui::ListPage<Entry, std::string, UserAgentRow>;

  explicit UserAgentsViewModel(QObject* parent = nullptr);
  explicit UserAgentsViewModel(state::Container* container, QObject* parent = nullptr);

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }
  const std::vector<std::string>& shown() const { return shown_; }
  const std::optional<std::string>& choice() const { return choice_; }

  // A tap chooses the row's text ("Default": none).
  Q_INVOKABLE void tap(const QString& key);
  // The row's pencil.
  Q_INVOKABLE void editKey(const QString& key);

  void add();
  void edit(const std::string& text);
  void askDelete(const std::string& text);
  void choose(const std::optional<std::string>& text);

 private:
  Page::Config config();
  void rebuild();
  void save(std::vector<std::string> list);
  async::Future<std::optional<std::string>> ask(std::optional<std::string> value);

  std::vector<std::string> stored_;
  std::optional<std::string> choice_;
  std::vector<std::string> shown_;
  std::shared_ptr<const std::vector<Entry>> entries_;
  Page* page_ = nullptr;
};

}  // namespace tw::resources
