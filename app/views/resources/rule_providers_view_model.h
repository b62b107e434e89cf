// RuleProvidersViewModel: the rule-provider page over the list page: the stored providers with
// their kind, origin and file age; a new one written in the editor or imported from a file or
// from URLs (one, or a batch of them); a local one edited, any one previewed, a remote one
// fetched again; renaming and re-pointing in the options form; reordering and deleting with the
// warning about the profiles that still use it. Every store goes through the providers action
// under the rule providers' loading flag.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "platform/async/future.h"
#include "viewkit/list_page.h"
#include "viewkit/view_model.h"
#include "views/resources/rule_provider_rows.h"

namespace tw::resources {

class RuleProvidersViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)
  // A store, import or fetch is running: the scaffold's progress bar.
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

 public:
  using Page = ui::ListPage<ClashProvider, int64_t, RuleProviderRow>;

  explicit RuleProvidersViewModel(QObject* parent = nullptr);
  explicit RuleProvidersViewModel(state::Container* container, QObject* parent = nullptr);

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }
  bool busy() const { return busy_; }
  // The stored providers in list order; empty while they load.
  const std::vector<ClashProvider>& providers() const;

  // A tap: toggles while selecting, else edits a local provider or previews any other.
  Q_INVOKABLE void tap(const QString& key);

  void edit(const std::optional<ClashProvider>& provider);
  void preview(const ClashProvider& provider);
  void sync(const ClashProvider& provider);
  void options(const ClashProvider& provider);
  void askDelete(const ClashProvider& provider);
  void importFromFile();
  void importFromUrl();

  // The editor's save: asks for a name when the title is empty, refuses a taken one, then
  // stores the text. True once stored (the editor then closes).
  async::Future<bool> storeEdited(QString title, std::string text,
                                  std::optional<ClashProvider> provider);
  // Through the providers action under the loading flag, a failure shown as an alert titled
  // with the label; true once stored.
  async::Future<bool> put(ClashProvider provider, std::optional<std::string> content = {},
                          std::optional<ClashProvider> previous = {}, bool refresh = false);

 signals:
  void changed();

 private:
  Page::Config config();
  RuleProviderRow rowOf(const ClashProvider& p, Page::RowState s) const;
  std::vector<ui::ListPageModel::MenuItem> menuOf(const ClashProvider& p);
  const ClashProvider* find(int64_t id) const;
  async::Future<QString> deleteText(std::vector<ClashProvider> providers);

  std::shared_ptr<const std::vector<ClashProvider>> providers_;
  bool busy_ = false;
  Page* page_ = nullptr;
};

}  // namespace tw::resources
