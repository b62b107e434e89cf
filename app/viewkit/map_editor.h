// MapEditor: the editor page of a map of texts (a key and its value per row) that hands its
// entries back on save. Adding and editing go through the entry dialog (MapEntryForm), which
// refuses an empty part and a key the map has already; deleting and resetting ask first; Back
// clears a selection, then asks to save changes. saved() or cancelled() tells the owner how the
// editing ended and closeRequested() asks the page to go; its QML binds and forwards taps only.
//
//   editor->reopen({.title = "Nameserver Policy", .entries = policyEntries,
//                   .keyMaxLength = 512, .valueMaxLength = 2048});
#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/record.h"
#include "ui/form/edit_list.h"
#include "ui/form/parsed_input.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/editor_route.h"
#include "viewkit/map_entry_form.h"

namespace tw::ui {

struct MapEditorRow {
  std::string key;  // the entry's key, also its title
  std::string title;
  std::string subtitle;  // the value
  bool selected = false;
  int position = 0;  // ItemPosition in the list
  bool operator==(const MapEditorRow&) const = default;

  static constexpr std::string_view recordName = "MapEditorRow";
  template <class Self = MapEditorRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("title", &Self::title), field("subtitle", &Self::subtitle),
                        field("selected", &Self::selected), field("position", &Self::position));
    return table;
  }
};

class MapEditor : public EditorRoute {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the settings page that opens it")
  Q_PROPERTY(QString title READ title NOTIFY configChanged FINAL)
  // Roles: key, title, subtitle, selected, position.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // The page's entry dialog: a CommonDialog taking `form` (a MapEntryForm) that closes with true
  // once the form accepted.
  Q_PROPERTY(QQmlComponent* entryDialog MEMBER entryDialog_ NOTIFY configChanged FINAL)

 public:
  // Which app-bar actions show: Delete and Select all; Add; or Reset, Add and Save.
  enum State { Selecting, Unchanged, Changed };
  Q_ENUM(State)

  struct Config {
    QString title;
    std::vector<MapEntry> entries;
    int keyMaxLength = 0;
    int valueMaxLength = 0;
  };

  explicit MapEditor(state::Container* container, QObject* parent = nullptr);
  ~MapEditor() override;

  // Starts a new editing over `config`; answers still due to an earlier one are ignored.
  void reopen(Config config);

  QString title() const { return config_.title; }
  QAbstractItemModel* rows() const { return rows_.get(); }
  const TypedListModel<MapEditorRow>& rowModel() const { return *rows_; }
  State state() const;
  int count() const { return static_cast<int>(list_.entries().size()); }
  // The working map, in its order.
  const std::vector<MapEntry>& result() const { return list_.entries(); }

  // A row tapped: edits its entry while nothing is selected, else toggles it.
  Q_INVOKABLE void tap(int row);
  Q_INVOKABLE void toggle(int row);
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void add();
  Q_INVOKABLE void edit(int row);
  // Asks, then deletes the selected entries.
  Q_INVOKABLE void deleteSelected();
  // `to` is the moved row's final index.
  Q_INVOKABLE void reorder(int from, int to);
  // Asks, then goes back to the starting map.
  Q_INVOKABLE void reset();
  // As the list editor's Back: true when the page may go now.
  Q_INVOKABLE bool back();

  // The entry dialog's answer to an add (none) or an edit (the entry); none when dismissed.
  using EntryAsk = std::function<async::Future<std::optional<std::vector<MapEntry>>>(
      const MapEntryForm::Config&)>;
  // Replaces the dialog port's entry dialog (a test).
  void setEntryAsk(EntryAsk ask) { entryAsk_ = std::move(ask); }

 signals:
  void configChanged();
  void changed();

 private:
  void publish();
  async::Future<std::optional<std::vector<MapEntry>>> askEntry(std::optional<MapEntry> entry);

  Config config_;
  EditList<MapEntry> list_{{}, [](const MapEntry& e) { return e.first; }};
  std::unique_ptr<TypedListModel<MapEditorRow>> rows_;
  QPointer<QQmlComponent> entryDialog_;
  EntryAsk entryAsk_;
};

}  // namespace tw::ui
