// ListEditor: the editor page of a list of texts that hands its entries back on save. The rows
// are typed (ListEditorRow) and change only where a step touched them; adding and editing go
// through the entry dialog (ListEntryForm), deleting and resetting ask first, and Back clears a
// selection, then asks to save changes, then closes. Dialogs go through the dialog port, so a
// test answers them. How the page ends is decided here: saved() or cancelled() tells the owner,
// and closeRequested() asks the page to go; its QML binds and forwards taps only.
//
//   editor->reopen({.title = l10n->fakeipFilter(), .entries = dns.fakeIpFilter,
//                   .maxLength = 512});
//   connect(editor, &ListEditor::saved, ...);  // the caller stores editor->result()
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/record.h"
#include "ui/form/edit_list.h"
#include "ui/form/list_entry_form.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/editor_route.h"

namespace tw::ui {

struct ListEditorRow {
  std::string key;  // the entry, with a repeat's number after it
  std::string entry;
  std::string title;
  std::string subtitle;  // the item check's message for an entry loaded from elsewhere
  bool error = false;    // the subtitle is a problem
  bool selected = false;
  int position = 0;  // ItemPosition in the list
  bool operator==(const ListEditorRow&) const = default;

  static constexpr std::string_view recordName = "ListEditorRow";
  template <class Self = ListEditorRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("entry", &Self::entry), field("title", &Self::title),
                        field("subtitle", &Self::subtitle), field("error", &Self::error),
                        field("selected", &Self::selected), field("position", &Self::position));
    return table;
  }
};

class ListEditor : public EditorRoute {
  Q_OBJECT
  QML_ELEMENT
  // Set in QML (with the title) before the page completes, or by configure() from C++.
  Q_PROPERTY(QStringList initialEntries READ initialEntries WRITE setInitialEntries NOTIFY
                 configChanged FINAL)
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY configChanged FINAL)

 public:
  struct Config {
    QString title;
    std::vector<std::string> entries;
    int maxLength = 0;
    ListEntryForm::ItemCheck itemCheck;
    // How an entry is shown; unset: as it is.
    std::function<std::string(const std::string&)> titleOf;
  };

  explicit ListEditor(QObject* parent = nullptr);
  explicit ListEditor(state::Container* container, QObject* parent = nullptr);
  ~ListEditor() override;

  // Starts the page over its list; once (a page made in QML configures itself).
  void configure(Config config);
  // Starts a new editing over `config`, whatever the last one left: one editor serves every
  // opening of its row. Answers still due to an earlier opening are ignored.
  void reopen(Config config);

  QString title() const override { return config_.title; }
  void setTitle(const QString& title) override;
  QStringList initialEntries() const;
  void setInitialEntries(const QStringList& entries);
  int maxLength() const { return config_.maxLength; }
  void setMaxLength(int maxLength);
  void componentComplete() override;
  QAbstractItemModel* rows() const override { return rows_.get(); }
  const TypedListModel<ListEditorRow>& rowModel() const { return *rows_; }
  State state() const override;
  int count() const override { return static_cast<int>(list_.entries().size()); }
  RowShape rowShape() const override { return Entry; }
  const EditList<std::string>& list() const { return list_; }
  // What save handed back: the working list.
  const std::vector<std::string>& result() const { return list_.entries(); }

  void tap(int row) override;
  void toggle(int row) override;
  void selectAll() override;
  void add() override;
  void edit(int row) override;
  void deleteSelected() override;
  void reorder(int from, int to) override;
  void reset() override;
  bool back() override;
  // The working list.
  QStringList entries() const;

  // The entry dialog's answer to an add (none) or an edit (the entry); none when dismissed.
  using EntryAsk = std::function<async::Future<std::optional<std::vector<std::string>>>(
      const ListEntryForm::Config&)>;
  // Replaces the dialog port's entry dialog (a page of its own, or a test).
  void setEntryAsk(EntryAsk ask) { entryAsk_ = std::move(ask); }

 private:
  void publish();
  async::Future<std::optional<std::vector<std::string>>> askEntry(std::optional<std::string> value);

  Config config_;
  bool configured_ = false;
  EditList<std::string> list_{{}, [](const std::string& e) { return e; }};
  std::unique_ptr<TypedListModel<ListEditorRow>> rows_;
  EntryAsk entryAsk_;
};

}  // namespace tw::ui
