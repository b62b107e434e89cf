// ProxyEditorViewModel: the editor of one custom proxy of the pool, field by field for its type.
// The proxy lives in customProxyProvider, seeded in the editor's own scope (the pages it opens run
// there too); the typed proxy form gives the rows and turns each edit into the next proxy. The
// core checks the definition 400 ms after its last change; the save checks the names, asks the
// core once more and stores the proxy in the pool.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/custom_proxy.h"
#include "providers/custom_profile/editor_providers.h"
#include "providers/custom_profile/proxy_check.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/edited_record.h"
#include "viewkit/proxy_form.h"
#include "viewkit/view_model.h"

namespace tw::views {

class ProxyEditorViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The stored proxy to edit; empty (set so) for a new one. Set once.
  Q_PROPERTY(QString proxyId READ proxyId WRITE setProxyId NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool isNew READ isNew NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString issues READ issues NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
  // The text rows take the held values afresh when this changes (a share link replaced them).
  Q_PROPERTY(int formGeneration READ formGeneration NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  // The editor's scope, for the pages it opens.
  Q_PROPERTY(tw::ui::ScopedContainer* scope READ scope NOTIFY changed FINAL)

 public:
  using RowModel = ui::TypedListModel<ui::ProxyFormRow>;

  explicit ProxyEditorViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString proxyId() const { return proxyId_; }
  void setProxyId(const QString& id);
  // The pool's proxy `id`, or a new one ({"name": "", "type": "ss"}) without.
  void edit(std::optional<int64_t> id);
  bool loaded() const { return record_.seeded(); }
  bool isNew() const { return isNew_; }
  QString title() const;
  QString issues() const;
  bool saving() const { return saving_; }
  int formGeneration() const { return generation_; }
  QAbstractItemModel* rows() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }
  ui::ScopedContainer* scope() const { return record_.scope(); }
  // The held proxy; a default one until loaded.
  CustomProxy held() const;
  std::vector<CustomIssue> shownIssues() const;

  Q_INVOKABLE void setText(const QString& key, const QString& text);
  Q_INVOKABLE void setToggle(const QString& key, bool on);
  Q_INVOKABLE void toggleRevealed(const QString& key);
  // The type or a choice field: asks for one of its choices.
  Q_INVOKABLE void pick(const QString& key);
  // "Add setting": asks for one of the options not shown.
  Q_INVOKABLE void addSetting();
  Q_INVOKABLE void removeOption(const QString& key);
  // Refused saves show "Can't save" with the issues; a stored proxy emits saved().
  Q_INVOKABLE void save();
  Q_INVOKABLE void askDelete();
  // The held proxy as one share link: the core encodes it, the dialog takes the edited link and
  // the core reads it back; a link that reads as one proxy replaces the form.
  Q_INVOKABLE void quickEdit();
  // A list or map row: its page over the held proxy, pushed in the editor.
  Q_INVOKABLE void openValues(const QString& key);

  // A proxy read from a share link replaces the held one: it keeps the held id, order and name
  // (when it has none, else the link's name made free), and the rows follow it.
  void fill(const Json& definition);

 signals:
  void changed();
  // The proxy was stored, or deleted: the editor closes.
  void saved();
  void deleted();

 private:
  void seed(CustomProxy proxy);
  void heldChanged(const CustomProxy& proxy);
  void rebuild();
  void hold(CustomProxy proxy);
  void saveRun();
  void finishSave(const CustomProxy& checked, const std::string& coreAnswer);
  std::vector<CustomIssue> localIssues(const CustomProxy& proxy) const;
  void askLink(std::string start);

  QString proxyId_;
  std::optional<int64_t> wanted_;
  bool started_ = false;
  bool isNew_ = false;
  bool saveAttempted_ = false;
  bool saving_ = false;
  bool saveWaiting_ = false;
  int generation_ = 0;
  std::string coreError_;
  std::optional<Json> checkedDefinition_;
  ui::EditedRecord<CustomProxyProvider> record_{customProxyProvider};
  std::optional<ui::ProxyForm> form_;
  state::Subscription heldSub_;
  std::unique_ptr<ProxyCheck> check_;
  std::optional<std::vector<CustomProxy>> pool_;
  std::optional<std::unordered_set<std::string>> groupNames_;
  RowModel rows_{&ui::ProxyFormRow::key};
};

}  // namespace tw::views
