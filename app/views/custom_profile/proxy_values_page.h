// ProxyValuesPage: one setting of the edited proxy that holds several texts, on the list page:
// a value list (a list field, the EasyTier peers and exit nodes) or an entry map (a map field
// such as the request headers). It runs on the proxy editor's scope and writes every change
// straight into the held proxy; the editor's save stores it. Nothing is kept here: each step
// reads the held proxy afresh.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "record/record.h"
#include "viewkit/list_page.h"
#include "viewkit/view_model.h"

namespace tw::views {

struct ProxyValueRow {
  std::string title;  // the value, or the entry's key
  std::string value;  // the entry's value beside its key; empty on a value list
  bool selected = false;
  bool selecting = false;
  bool operator==(const ProxyValueRow&) const = default;
  static constexpr std::string_view recordName = "ProxyValueRow";
  template <class Self = ProxyValueRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("title", &Self::title), field("value", &Self::value),
                        field("selected", &Self::selected), field("selecting", &Self::selecting));
    return table;
  }
};

class ProxyValuesPage : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by the proxy editor")
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)

 public:
  // A value list at `path`, or, with `mapField`, that map field's entries.
  struct Target {
    QString title;
    KeyPath path;
    int maxLength = 0;  // of one value
    std::optional<ProxyField> mapField;
  };
  // A key and its value; on a value list both are the value.
  using Entry = std::pair<std::string, std::string>;
  using Page = ui::ListPage<Entry, std::string, ProxyValueRow>;

  // `scope` holds the edited proxy (customProxyProvider).
  ProxyValuesPage(state::Container& scope, Target target, QObject* parent = nullptr);

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }
  const Target& target() const { return target_; }
  // A tap: toggles while selecting, else edits the value or entry.
  Q_INVOKABLE void tap(const QString& key);
  void add();
  void edit(const std::string& key);

 private:
  CustomProxy held() const;
  std::vector<Entry> entriesOf(const CustomProxy& p) const;
  void save(const std::vector<Entry>& entries);
  void askValues(std::optional<std::string> editing);
  void askEntries(std::optional<Entry> editing);

  Target target_;
  std::shared_ptr<const std::vector<Entry>> entries_;
  Page* page_ = nullptr;
};

}  // namespace tw::views
