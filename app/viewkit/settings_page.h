// SettingsPage: the view model of a settings page built from the settings schema. A page lists
// its rows by field name, section by section; each row shows its field's value from the holder
// and writes through it, with the kind's checks and the catalog's error texts. What a page's
// Part makes special is written by hand: a row of kind `link` that the page opens itself, or a
// write hook that changes more than the one field. A page over a section of chosen keys hands in
// its own source (SectionSettings): a key's row shows while the key is chosen, with a remove
// button, and the keys not chosen are the `addable` rows its add sheet offers. A page's own
// rows (swatches, a preview, a slider) stand among the kit's as `custom` rows, which its view
// draws (SettingsList's customRows).
//
//   class GeneralSettings : public SettingsPage {
//     GeneralSettings(QObject* parent = nullptr) : SettingsPage(parent) {
//       section("startupAndBackground", {"silentLaunchDesc", "autoRunDesc"});
//       fields(appSettingProvider, {"autoLaunch", "silentLaunch", "autoRun"});
//       link("onDemand", "onDemand");
//       finish();
//     }
//   };
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/kit/typed_list_model.h"
#include "viewkit/list_editor.h"
#include "viewkit/map_editor.h"
#include "viewkit/settings_rows.h"
#include "viewkit/settings_source.h"
#include "viewkit/view_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::viewkit {

class SettingsPage : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a settings page's own view model derives from it")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  // Roles: key, value (the setting's key), label, subtitle (its description), section: the keys
  // offered but not chosen, in the page's order.
  Q_PROPERTY(QAbstractItemModel* addable READ addable CONSTANT FINAL)
  // The page's keys to choose (the first source of chosen keys it lists), in the user's language:
  // the add action's text, the note under the rows and in the empty state, the issues banner.
  Q_PROPERTY(QString addTitle READ addTitle NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString note READ note NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString issues READ issues NOTIFY stateChanged FINAL)
  // No key chosen: the page shows its empty state ("No settings yet", the note, an add button).
  Q_PROPERTY(bool empty READ empty NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY stateChanged FINAL)
  // Some key is left to choose: the add action is enabled.
  Q_PROPERTY(bool canAdd READ canAdd NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool quickEditOffered READ quickEditOffered NOTIFY stateChanged FINAL)
  // The chosen keys' section has its own add row (addRow): the page has no add action of its own.
  Q_PROPERTY(bool addsInSection READ addsInSection CONSTANT FINAL)

 public:
  explicit SettingsPage(state::Container* container = nullptr, QObject* parent = nullptr);
  ~SettingsPage() override;

  QAbstractItemModel* rows() const { return rows_.get(); }
  SettingsRows& rowModel() const { return *rows_; }
  QAbstractItemModel* addable() const { return addable_.get(); }
  const ui::TypedListModel<AddableSetting>& addableModel() const { return *addable_; }

  QString addTitle() const { return addTitle_; }
  QString note() const { return note_; }
  QString issues() const { return issues_; }
  bool empty() const { return empty_; }
  QString emptyTitle() const { return emptyTitle_; }
  bool canAdd() const { return addable_->count() > 0; }
  bool addsInSection() const { return addsInSection_; }
  bool quickEditOffered() const { return static_cast<bool>(quickEdit_); }

  // The add sheet's entries: the addable keys as they are now, kept while the sheet is open so a
  // chosen key leaves it by its own animation rather than by the page's change. Its picks go to
  // add().
  Q_INVOKABLE QAbstractItemModel* addSheet();
  // Opens the page's quick edit (a page without one offers none).
  Q_INVOKABLE void quickEdit();

  // Switches a toggle row.
  Q_INVOKABLE void toggle(int row, bool on);
  // Picks option `option` of a choice row.
  Q_INVOKABLE void choose(int row, int option);
  // The error text for an entry of a text or number row ("" when it passes); stores nothing.
  Q_INVOKABLE QString check(int row, const QString& text) const;
  // Stores an entry that passes (normalised); returns the error text otherwise, storing nothing.
  Q_INVOKABLE QString submit(int row, const QString& text);
  // A text or number row was tapped: asks for its entry through the dialog port, held to the
  // row's checks, and stores what is confirmed.
  Q_INVOKABLE void input(int row);
  // Stores a list row's new entries when they differ from the current ones.
  Q_INVOKABLE void setItems(int row, const QStringList& items);
  // The editor page's model for a list row, started over the row's current entries; what it
  // saves is stored as setItems stores it. Null for a row that is no list. Each row has one
  // editor, made at its first opening and freed with this page.
  Q_INVOKABLE tw::ui::ListEditor* listEditor(int row);
  // The same for a map row: its editor page's model, one per row, over the row's current map.
  // What it saves is stored unless it holds the same entries.
  Q_INVOKABLE tw::ui::MapEditor* mapEditor(int row);
  // A list or a map row was tapped: its editor's page opens (through the settings pages' port).
  Q_INVOKABLE void openEditor(int row);
  // The add action: the sheet of the keys to add opens.
  Q_INVOKABLE void openAddSheet();
  // A link row was tapped: the page's own handler runs.
  Q_INVOKABLE void open(int row);
  // Shows a secret row's text (or masks it again); the page forgets it with the page.
  Q_INVOKABLE void reveal(int row, bool shown);
  // The text an entry dialog of the row starts from: a masked secret starts empty, so opening
  // the dialog does not show it.
  Q_INVOKABLE QString entryText(int row) const;
  // Unchooses a removable row's key: its value goes back to the default and the row leaves.
  Q_INVOKABLE void remove(int row);
  // Chooses an addable key at its default.
  Q_INVOKABLE void add(const QString& key);

 signals:
  // A link row without a handler of its own: the view opens what `key` names.
  void opened(const QString& key);
  void stateChanged();

 protected:
  // Starts a section (titled by a catalog key, or untitled) with footer lines (catalog keys).
  void section(std::string_view title, std::vector<std::string_view> footers = {});
  // Rows for fields of the record of `provider`, in the order given.
  template <class P>
  void fields(const P& provider, std::initializer_list<std::string_view> keys) {
    auto source = sourceFor(provider);
    for (auto key : keys) addField(source, key);
  }
  // Rows of a source the page made (a section of chosen keys): the keys given, or every key it
  // offers. The source reads and writes on the container it was given.
  void fields(const std::shared_ptr<SettingsSource>& source, std::vector<std::string> keys = {});
  // A row written by hand that opens something: title and value text come from the functions.
  void link(std::string key, std::string_view title, std::function<QString()> valueText = {},
            std::function<void()> onOpen = {});
  // The row of a key of kind page (SectionSettings::offerPage): its second line is `summary` of
  // the key's value, and a tap runs `onOpen`.
  void opensPage(std::string key, std::function<QString(const Json&)> summary,
                 std::function<void()> onOpen);
  // Closes the section of chosen keys just given with their add row (while keys are left to
  // add) and their note in the section's footer, for a page whose other sections are its own:
  // the note then no longer closes the page.
  void addRow();
  // A row the page's view draws itself, among the others of its section; the title (a catalog
  // key) names it for screen readers, the value text is the second line it may show.
  void custom(std::string key, std::string_view title = {},
              std::function<QString()> valueText = {});
  // Writes of this field go through `write` instead of the plain field write.
  using WriteHook = std::function<void(SettingsSource&, const Json&)>;
  template <class P>
  void writeWith(const P& provider, std::string_view key, WriteHook write) {
    hooks_.push_back({sourceFor(provider).get(), std::string(key), std::move(write)});
  }
  // The page's quick edit of its keys as text (see views/shared/section_quick_edit.h).
  void quickEditWith(std::function<void()> open) {
    quickEdit_ = std::move(open);
    emit stateChanged();
  }
  // Starts following the holders once the page has its container; call once the rows are listed.
  void finish();

 private:
  struct Entry;
  struct Hook {
    SettingsSource* source;
    std::string key;
    WriteHook write;
  };
  struct PageRow {
    std::function<QString(const Json&)> summary;
    std::function<void()> onOpen;
  };
  template <class P>
  std::shared_ptr<SettingsSource> sourceFor(const P& provider) {
    for (const auto& [p, s] : sources_)
      if (p == &provider) return s;
    // Read and written on the page's container, known once the page is bound.
    auto s = settingsOf([this]() -> state::Container& { return container(); }, provider);
    sources_.emplace_back(&provider, s);
    return s;
  }
  void addField(const std::shared_ptr<SettingsSource>& source, std::string_view key);
  void writeField(const Entry& entry, const Json& value);
  void storeItems(const Entry& entry, const QStringList& items);
  void storeMap(const Entry& entry, const std::vector<MapEntry>& entries);
  const Entry* entryAt(int row) const;
  const Entry* entryOf(const std::string& key) const;
  // The row showing `key` now; -1 when none does.
  int rowOf(const std::string& key) const;
  void refresh();
  void refreshState(const AppLocalizations* c);

  std::unique_ptr<SettingsRows> rows_;
  std::unique_ptr<ui::TypedListModel<AddableSetting>> addable_;
  std::unique_ptr<ui::TypedListModel<AddableSetting>> addSheet_;
  std::function<void()> quickEdit_;
  QString addTitle_;
  QString note_;
  QString issues_;
  QString emptyTitle_;
  bool empty_ = false;
  bool lastCanAdd_ = false;
  bool addsInSection_ = false;
  std::vector<Entry> entries_;
  std::vector<std::pair<const void*, std::shared_ptr<SettingsSource>>> sources_;
  std::vector<Hook> hooks_;
  std::map<std::string, PageRow> pages_;
  // By row key; children of this page.
  std::map<std::string, ui::ListEditor*> listEditors_;
  std::map<std::string, ui::MapEditor*> mapEditors_;
  std::vector<state::Subscription> subscriptions_;
  std::set<std::string> revealed_;
  std::string section_;
  std::vector<std::string_view> footers_;
  int sectionCount_ = 0;
};

}  // namespace tw::viewkit
