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
  bool error = false;    // a value is never a problem: the row shapes share their roles
  bool selected = false;
  int position = 0;  // ItemPosition in the list
  bool operator==(const MapEditorRow&) const = default;

  static constexpr std::string_view recordName = "MapEditorRow";
  template <class Self = MapEditorRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("title", &Self::title), field("subtitle", &Self::subtitle),
                        field("error", &Self::error), field("selected", &Self::selected),
                        field("position", &Self::position));
    return table;
  }
};

class MapEditor : public EditorRoute {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the settings page that opens it")

 public:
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

  QString title() const override { return config_.title; }
  void setTitle(const QString& title) override;
  QAbstractItemModel* rows() const override { return rows_.get(); }
  const TypedListModel<MapEditorRow>& rowModel() const { return *rows_; }
  State state() const override;
  int count() const override { return static_cast<int>(list_.entries().size()); }
  RowShape rowShape() const override { return KeyValue; }
  // The working map, in its order.
  const std::vector<MapEntry>& result() const { return list_.entries(); }

  void tap(int row) override;
  void toggle(int row) override;
  void selectAll() override;
  void add() override;
  void edit(int row) override;
  void deleteSelected() override;
  void reorder(int from, int to) override;
  void reset() override;
  bool back() override;

  // The entry dialog's answer to an add (none) or an edit (the entry); none when dismissed.
  using EntryAsk = std::function<async::Future<std::optional<std::vector<MapEntry>>>(
      const MapEntryForm::Config&)>;
  // Replaces the dialog port's entry dialog (a test).
  void setEntryAsk(EntryAsk ask) { entryAsk_ = std::move(ask); }

 private:
  void publish();
  async::Future<std::optional<std::vector<MapEntry>>> askEntry(std::optional<MapEntry> entry);

  Config config_;
  EditList<MapEntry> list_{{}, [](const MapEntry& e) { return e.first; }};
  std::unique_ptr<TypedListModel<MapEditorRow>> rows_;
  EntryAsk entryAsk_;
};

}  // namespace tw::ui
