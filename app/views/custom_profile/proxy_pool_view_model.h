// ProxyPoolViewModel: the pool of custom proxies every custom profile draws from, on the list
// page: search, add and edit in the proxy editor, select and delete (naming the profiles that
// still use them), drag while nothing is searched, and the whole pool as share links in the quick
// edit. Leaving after the pool changed re-applies the running custom profile when one of its
// groups names a proxy shown here.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "platform/async/future.h"
#include "viewkit/list_page.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/proxy_pool_row.h"

namespace tw::views {

class ProxyPoolViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)

 public:
  using Page = ui::ListPage<CustomProxy, int64_t, ProxyPoolRow>;

  explicit ProxyPoolViewModel(state::Container* container = nullptr, QObject* parent = nullptr);
  ~ProxyPoolViewModel() override;

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }

  // A tap: toggles while selecting, else edits the proxy.
  Q_INVOKABLE void tap(const QString& key);
  Q_INVOKABLE void showInfo(const QString& key);
  // Back: clears a selection and answers false (the page stays); else true.
  Q_INVOKABLE bool leave();

  void add();
  void edit(int64_t id);
  // The delete question for these proxies: who still uses them, or `fallback`.
  async::Future<QString> deleteText(std::vector<int64_t> ids, QString fallback);
  void quickEdit();
  // Leaving the quick edit with `text` edited against `links` of `snapshot`: true closes it.
  async::Future<bool> applyLinks(std::vector<CustomProxy> snapshot, std::vector<std::string> links,
                                 std::string start, std::string text);

 private:
  Page::Config config();
  ProxyPoolRow rowOf(const CustomProxy& proxy, Page::RowState state) const;
  void openEditor(const QString& id);
  async::Future<bool> replaceWith(std::vector<CustomProxy> snapshot, std::vector<std::string> links,
                                  std::string text);

  std::shared_ptr<const std::vector<CustomProxy>> pool_;
  std::optional<std::vector<CustomProxy>> first_;
  std::set<std::string> seenNames_;
  std::set<std::string> groupNames_;
  std::unordered_map<int64_t, std::string> issues_;
  Page* page_ = nullptr;
};

}  // namespace tw::views
