// OnDemandViewModel: the on-demand page: the location permission that reading the Wi-Fi name
// needs, with its authorize button, and the excluded SSIDs over the list page (add, edit, select
// and delete, drag). While the computer is on an excluded network the proxy is suspended.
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

struct SsidRow {
  std::string ssid;
  bool selecting = false;
  bool selected = false;
  bool operator==(const SsidRow&) const = default;

  static constexpr std::string_view recordName = "SsidRow";
  template <class Self = SsidRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("ssid", &Self::ssid), field("selecting", &Self::selecting),
                        field("selected", &Self::selected));
    return table;
  }
};

// "SSID cannot be empty", "SSID already exists" (another listed one), or none; the text is taken
// as typed.
std::optional<QString> ssidProblem(const QString& text, const std::vector<std::string>& list,
                                   const std::optional<std::string>& editing);
// The list after an add (no `editing`) or an edit: distinct, without the edited one, the new
// one last.
std::vector<std::string> ssidsWith(const std::vector<std::string>& list,
                                   const std::optional<std::string>& editing,
                                   const std::string& ssid);

class OnDemandViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)
  Q_PROPERTY(bool granted READ granted NOTIFY changed FINAL)

 public:
  static constexpr int kLimit = 32;
  using Page = ui::ListPage<std::string, std::string, SsidRow>;

  explicit OnDemandViewModel(QObject* parent = nullptr);
  explicit OnDemandViewModel(state::Container* container, QObject* parent = nullptr);

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }
  bool granted() const { return granted_; }

  // A tap: toggles while selecting, else edits the SSID.
  Q_INVOKABLE void tap(const QString& key);
  Q_INVOKABLE void authorize();

  void add();
  void edit(const std::string& ssid);

 signals:
  void changed();

 private:
  Page::Config config();
  void askFor(std::optional<std::string> editing);
  void save(std::vector<std::string> list);
  void showGuide();
  void promptSettings();

  std::shared_ptr<const std::vector<std::string>> ssids_;
  bool granted_ = false;
  Page* page_ = nullptr;
};

}  // namespace tw::resources
