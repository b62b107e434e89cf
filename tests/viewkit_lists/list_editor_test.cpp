// The typed list editor: the working list's steps against the list it started with, the entry
// dialog's single and batch rules, and the editor page's paths (add, edit, delete, reorder,
// reset, batch add, Back) with its questions answered through the dialog port's double.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/recording_dialogs.h"
#include "l10n/app_localizations.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "ui/form/edit_list.h"
#include "ui/form/list_entry_form.h"
#include "viewkit/list_editor.h"
#include "viewkit/texts_locale_feed.h"

namespace tw::ui {
namespace {

using Texts = std::vector<std::string>;
using test::RecordingDialogs;

// The second argument gives an entry's id. Here the text is its own id, so edits and toggles name
// entries by their text.
EditList<std::string> abc() {
  return EditList<std::string>({"a", "b", "c"}, [](const std::string& e) { return e; });
}

TEST(EditList, ChangedFollowsTheListElementByElement) {
  struct Case {
    const char* what;
    std::function<void(EditList<std::string>&)> steps;
    Texts entries;
    bool changed;
  };
  // Whether a list counts as changed is decided by comparing its content with the start, not by
  // recording steps, so undoing an edit by hand makes it unchanged again. In reorder the second
  // index is the place in the resulting list: moving 0 to 2 turns a, b, c into b, c, a. An index
  // of 3 is out of range for three entries and does nothing.
  const Case cases[] = {
      {"nothing done", [](auto&) {}, {"a", "b", "c"}, false},
      {"added",
       [](auto& l) {
         l.add({"d", "e"});
       },
       {"a", "b", "c", "d", "e"},
       true},
      {"the editor returned nothing", [](auto& l) { l.add({}); }, {"a", "b", "c"}, false},
      {"edited in place", [](auto& l) { l.edit("b", {"x"}); }, {"a", "x", "c"}, true},
      {"an edit undone by hand",
       [](auto& l) { l.edit("b", {"x"}), l.edit("x", {"b"}); },
       {"a", "b", "c"},
       false},
      {"an edit that returned nothing", [](auto& l) { l.edit("b", {}); }, {"a", "b", "c"}, false},
      {"reordered alone", [](auto& l) { l.reorder(0, 2); }, {"b", "c", "a"}, true},
      {"reordered and moved back",
       [](auto& l) { l.reorder(0, 2), l.reorder(2, 0); },
       {"a", "b", "c"},
       false},
      {"a move out of range", [](auto& l) { l.reorder(0, 3); }, {"a", "b", "c"}, false},
      {"two deleted",
       [](auto& l) { l.toggle("a"), l.toggle("c"), l.deleteSelected(); },
       {"b"},
       true},
      {"reset after changes",
       [](auto& l) { l.add({"d"}), l.reorder(0, 1), l.reset(); },
       {"a", "b", "c"},
       false},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, since the steps change it in place.
    auto list = abc();
    c.steps(list);
    EXPECT_EQ(list.entries(), c.entries) << c.what;
    EXPECT_EQ(list.changed(), c.changed) << c.what;
    EXPECT_EQ(list.initial(), (Texts{"a", "b", "c"})) << c.what << ": the start stays";
  }
}

TEST(EditList, AnEditReplacesEveryEntryOfTheIdAndDeleteClearsTheSelection) {
  EditList<std::string> list({"a", "b", "a"}, [](const std::string& e) { return e; });
  // Both entries with the id "a" are replaced, each by the first text returned; the second text is
  // not used. Since the two now share the id "z", one toggle selects both and the delete removes
  // both.
  list.edit("a", {"z", "ignored"});
  EXPECT_EQ(list.entries(), (Texts{"z", "b", "z"}));
  list.toggle("z");
  list.deleteSelected();
  EXPECT_EQ(list.entries(), (Texts{"b"}));
  EXPECT_FALSE(list.selecting());
}

TEST(EditList, SelectAllTogglesAndBackClearsASelectionBeforeAskingToSave) {
  auto list = abc();
  // Nothing is selected and nothing has changed, so Back may close at once.
  EXPECT_EQ(list.back(), EditBack::close);
  list.toggle("b");
  list.selectAll();
  // The selection comes out in list order, although "b" was picked first.
  EXPECT_EQ(list.selection(), (Texts{"a", "b", "c"})) << "some selected: all";
  list.selectAll();
  EXPECT_TRUE(list.selection().empty()) << "all selected: none";
  list.toggle("b");
  list.toggle("b");
  EXPECT_FALSE(list.selecting()) << "a second toggle unselects";
  // Makes the list changed as well as selected, to show which comes first: Back clears the
  // selection, and only the next Back asks to save.
  list.reorder(1, 0);
  list.toggle("a");
  EXPECT_EQ(list.back(), EditBack::clearSelection);
  list.clearSelection();
  EXPECT_EQ(list.back(), EditBack::askToSave);
}

// The tests below compare English texts, so the locale is loaded and fed to the texts before each
// of them.
struct Localized : ::testing::Test {
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    feedTextsFromGlobalState();
  }
};

using ListEntryFormTest = Localized;

// An item check returns the message to show when it refuses a value, and nullopt when the value
// passes.
ListEntryForm::ItemCheck refusingBad() {
  return [](const std::string& v) -> std::optional<QString> {
    if (v == "bad") return QStringLiteral("Not a good value");
    return std::nullopt;
  };
}

TEST_F(ListEntryFormTest, TheSingleValueIsHeldToTheListsRules) {
  struct Case {
    std::optional<std::string> editing;
    int maxLength;
    QString text;
    QString problem;  // empty: passes
    Texts stored;
  };
  // The list holds "a" and "b". Editing "a" into itself passes because an entry does not clash
  // with its own old value, while "b" clashes with the other one. "x, y" is refused as more than
  // one item, yet "DOMAIN-KEYWORD,ads" passes whole, so a comma alone does not split a value.
  // Outer spaces and quotes are removed before storing.
  const Case cases[] = {
      {std::nullopt, 20, "", "Value cannot be empty", {}},
      {std::nullopt, 20, "  ", "Value cannot be empty", {}},
      {std::nullopt, 20, "x, y", "Value must be a single item", {}},
      {std::nullopt, 20, "DOMAIN-KEYWORD,ads", "", {"DOMAIN-KEYWORD,ads"}},
      {std::nullopt, 5, "toolong", "Value must be at most 5 characters", {}},
      {std::nullopt, 20, "a", "Value already exists", {}},
      {"a", 20, "a", "", {"a"}},
      {"a", 20, "b", "Value already exists", {}},
      {std::nullopt, 20, "bad", "Not a good value", {}},
      {std::nullopt, 20, " 'quoted' ", "", {"quoted"}},
  };
  for (const Case& c : cases) {
    ListEntryForm form({{"a", "b"}, c.editing, c.maxLength, "Hosts", refusingBad()});
    form.setText(c.text);
    // The problem can be read before a submit. The error text is compared after it, and a refused
    // submit leaves the result empty.
    EXPECT_EQ(form.singleProblem().value_or(QString()), c.problem) << c.text.toStdString();
    EXPECT_EQ(form.submit(), c.problem.isEmpty()) << c.text.toStdString();
    EXPECT_EQ(form.result(), c.stored) << c.text.toStdString();
    EXPECT_EQ(form.errorText(), c.problem) << "shown once tried: " << c.text.toStdString();
  }
}

TEST_F(ListEntryFormTest, BatchModeCountsWhatItAddsAndHoldsBackLinesWithProblems) {
  ListEntryForm form({{"b"}, std::nullopt, 5, "Hosts", refusingBad()});
  ASSERT_TRUE(form.batchOffered());
  EXPECT_EQ(form.title(), "Add");
  form.setText("  seed ");
  form.toggleBatch();
  EXPECT_EQ(form.title(), "Batch add");
  EXPECT_EQ(form.toggleTip(), "Single add");
  EXPECT_EQ(form.batchText(), "seed") << "the single text, trimmed, into an empty batch field";

  // "b" is in the list already and is the one skipped. The first "a" is the one to add, and its
  // repeat is in neither number.
  form.setBatchText("a\nb\na");
  EXPECT_EQ(form.batchHelper(), "1 to add, 1 skipped as existing") << "the repeat counts nowhere";
  EXPECT_TRUE(form.batchError().isEmpty());
  ASSERT_TRUE(form.canSubmit());

  form.setBatchText("ok\ntoolong\nok2\n\nbad\nx\ntoolong2\n\nlongest9");
  EXPECT_EQ(form.batchError(),
            "Line 2: Value must be at most 5 characters\nLine 5: Not a good value\n"
            "Line 7: Value must be at most 5 characters")
      << "the first three problems only";
  EXPECT_FALSE(form.canSubmit());
  EXPECT_FALSE(form.submit());

  // Spaces alone count as no input, so the helper returns to its hint in place of a count.
  form.setBatchText("  ");
  EXPECT_EQ(form.batchHelper(), "One item per line, or separated by commas");
  EXPECT_FALSE(form.canSubmit()) << "nothing to add";

  // A comma separates entries within one line, just as a line break does.
  form.setBatchText("c, d");
  ASSERT_TRUE(form.submit());
  EXPECT_EQ(form.result(), (Texts{"c", "d"}));

  // Back to single and again: the batch text stays as it is.
  form.toggleBatch();
  // The batch field still holds "c, d", and the single text is carried over only into an empty
  // field, so "other" must not replace it.
  form.setText("other");
  form.toggleBatch();
  EXPECT_EQ(form.batchText(), "c, d");
}

TEST_F(ListEntryFormTest, EditingOffersNoBatchMode) {
  // The second value is the entry being edited. It puts the form in edit mode and fills the text,
  // and toggling to batch then has no effect.
  ListEntryForm form({{"a"}, "a", 20, "Hosts", {}});
  EXPECT_FALSE(form.batchOffered());
  EXPECT_EQ(form.title(), "Edit");
  EXPECT_EQ(form.text(), "a");
  EXPECT_TRUE(form.toggleTip().isEmpty());
  form.toggleBatch();
  EXPECT_FALSE(form.batchMode());
}

// Runs the editor against a double of the dialog port: a question opens in the recorder, the test
// answers it, and the scheduler carries the answer back to the editor.
struct ListEditorTest : Localized {
  async::VirtualScheduler scheduler;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  state::Container container{{RecordingDialogs::in(dialogs)}, scheduler};
  std::unique_ptr<ListEditor> editor;

  // Some tests call this again for each case. It replaces the editor but keeps the container and
  // the dialog recorder, so a case must leave no question open, and the record of shown dialogs
  // keeps growing until it is cleared.
  void SetUp() override {
    Localized::SetUp();
    editor = std::make_unique<ListEditor>(&container);
    editor->configure({"Hosts", {"a", "b", "c"}, 10, refusingBad(), {}});
  }
  void settle() { scheduler.runUntilIdle(); }
  Texts keys() const {
    Texts out;
    for (const auto& r : editor->rowModel().rows()) out.push_back(r.key);
    return out;
  }
  // The entry dialog the editor opened last, as its QML would drive it.
  ListEntryForm* form() const {
    // Looks up the most recently opened entry dialog at each call, so fetch it again after opening
    // another one.
    return dialogs->lastForm<ListEntryForm>(RecordingDialogs::Kind::listEntry);
  }
};

TEST_F(ListEditorTest, EachPathChangesTheRowsAsTheListDoes) {
  struct Case {
    const char* what;
    std::function<void(ListEditorTest&)> steps;
    Texts entries;
    ListEditor::State state;
  };
  // The order in these steps matters: submit() stores the form's result, and the answer then
  // closes the dialog and lets the editor take that result. An answer without a value stands for a
  // dismissal and changes nothing.
  const Case cases[] = {
      {"add one",
       [](ListEditorTest& t) {
         t.editor->add();
         t.form()->setText("d");
         t.form()->submit();
         t.dialogs->answer(true);
       },
       {"a", "b", "c", "d"},
       ListEditor::Changed},
      {"batch add",
       [](ListEditorTest& t) {
         t.editor->add();
         t.form()->toggleBatch();
         // Splits at the line break and at the comma into d, e and a. The "a" is in the list
         // already, so two entries are added.
         t.form()->setBatchText("d\ne, a");
         t.form()->submit();
         t.dialogs->answer(true);
       },
       {"a", "b", "c", "d", "e"},
       ListEditor::Changed},
      {"add dismissed",
       [](ListEditorTest& t) {
         t.editor->add();
         t.form()->setText("d");
         t.dialogs->answer();
       },
       {"a", "b", "c"},
       ListEditor::Unchanged},
      {"edit by a tap",
       [](ListEditorTest& t) {
         // With nothing selected, a tap opens the entry dialog on the row at that index.
         t.editor->tap(1);
         EXPECT_EQ(t.form()->text(), "b");
         t.form()->setText("x");
         t.form()->submit();
         t.dialogs->answer(true);
       },
       {"a", "x", "c"},
       ListEditor::Changed},
      {"delete confirmed",
       [](ListEditorTest& t) {
         t.editor->toggle(0);
         t.editor->tap(2);  // a tap toggles while something is selected
         t.editor->deleteSelected();
         t.dialogs->answer(true);
       },
       {"b"},
       ListEditor::Changed},
      {"delete cancelled",
       [](ListEditorTest& t) {
         // Cancelling keeps the selection, so the state stays Selecting although the entries are
         // untouched.
         t.editor->selectAll();
         t.editor->deleteSelected();
         t.dialogs->answer(false);
       },
       {"a", "b", "c"},
       ListEditor::Selecting},
      {"reorder",
       [](ListEditorTest& t) { t.editor->reorder(2, 0); },
       {"c", "a", "b"},
       ListEditor::Changed},
      {"reset confirmed",
       [](ListEditorTest& t) {
         t.editor->reorder(2, 0);
         t.editor->reset();
         t.dialogs->answer(true);
       },
       {"a", "b", "c"},
       ListEditor::Unchanged},
      {"reset cancelled",
       [](ListEditorTest& t) {
         t.editor->reorder(2, 0);
         t.editor->reset();
         t.dialogs->answer(false);
       },
       {"c", "a", "b"},
       ListEditor::Changed},
  };
  for (const Case& c : cases) {
    SetUp();
    c.steps(*this);
    // The answer reaches the editor through the scheduler, so the result is read only after
    // settling.
    settle();
    EXPECT_EQ(editor->result(), c.entries) << c.what;
    EXPECT_EQ(keys(), c.entries) << c.what << ": the rows follow";
    EXPECT_EQ(editor->state(), c.state) << c.what;
    EXPECT_EQ(dialogs->openCount(), 0) << c.what;
  }
}

TEST_F(ListEditorTest, QuestionsCarryTheirTextsAndRowsTheirPlacesAndProblems) {
  editor->toggle(1);
  editor->deleteSelected();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text, "Are you sure you want to delete the selected Hosts?");
  EXPECT_EQ(dialogs->shown[0].confirm, "Delete");
  EXPECT_TRUE(dialogs->shown[0].destructive);
  dialogs->answer(false);
  settle();
  // Refusing the delete leaves the row selected, so the user can try again without picking it
  // anew.
  EXPECT_TRUE(editor->rowModel().at(1).selected);
  EXPECT_EQ(editor->rowModel().at(0).position, 0);
  EXPECT_EQ(editor->rowModel().at(1).position, 1);
  EXPECT_EQ(editor->rowModel().at(2).position, 2);

  // An entry loaded from elsewhere that the item check refuses says so under its row, and a
  // repeated one is a row of its own.
  ListEditor loaded(&container);
  // Loading does not filter: the refused entry and the repeated one stay in the list and are shown
  // as rows, with the problem marked on the refused one.
  loaded.configure({"Hosts", {"bad", "a", "a"}, 10, refusingBad(), {}});
  EXPECT_EQ(loaded.rowModel().at(0).subtitle, "Not a good value");
  EXPECT_TRUE(loaded.rowModel().at(0).error) << "drawn as an error";
  EXPECT_FALSE(loaded.rowModel().at(1).error);
  EXPECT_EQ(loaded.rowModel().count(), 3);
  EXPECT_EQ(loaded.rowModel().at(2).entry, "a");
}

TEST_F(ListEditorTest, BackClearsTheSelectionThenAsksToSaveWhereCancelLeavesAndDismissStays) {
  struct Case {
    const char* what;
    QVariant answer;  // to "Save the changes?"
    bool saved;
    bool cancelled;
  };
  // The answer is an index into the options shown: 0 is Confirm and 1 is Cancel. An invalid
  // QVariant is a dismissal, which fires neither signal and leaves the editor open.
  const Case cases[] = {
      {"confirm saves", 0, true, false},
      {"cancel leaves without the changes", 1, false, true},
      {"dismissed stays", QVariant(), false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    QSignalSpy saved(editor.get(), &ListEditor::saved);
    QSignalSpy cancelled(editor.get(), &ListEditor::cancelled);
    QSignalSpy close(editor.get(), &ListEditor::closeRequested);
    // Leaves the list both changed and selected, so two Backs are needed: one for the selection
    // and one that raises the question.
    editor->reorder(0, 1);
    editor->toggle(0);
    EXPECT_FALSE(editor->back());
    settle();
    EXPECT_EQ(editor->state(), ListEditor::Changed) << c.what << ": the first Back clears";
    EXPECT_TRUE(dialogs->shown.empty()) << c.what;
    // The question opens within this call, so it can be counted without settling first.
    EXPECT_FALSE(editor->back()) << c.what << ": the page stays while it asks";
    ASSERT_EQ(dialogs->openCount(), 1) << c.what;
    EXPECT_EQ(dialogs->shown.back().title, "Save the changes?");
    EXPECT_EQ(dialogs->shown.back().options, (QStringList{"Confirm", "Cancel"}));
    dialogs->answer(c.answer);
    settle();
    EXPECT_EQ(saved.count(), c.saved ? 1 : 0) << c.what;
    EXPECT_EQ(cancelled.count(), c.cancelled ? 1 : 0) << c.what;
    // The editor ends the page itself once the question is answered either way.
    EXPECT_EQ(close.count(), c.saved || c.cancelled ? 1 : 0) << c.what;
    EXPECT_EQ(editor->editing(), !(c.saved || c.cancelled)) << c.what;
    if (c.saved) EXPECT_EQ(editor->result(), (Texts{"b", "a", "c"}));
    if (c.saved || c.cancelled)
      EXPECT_TRUE(editor->back()) << c.what << ": the pop that follows goes";
    EXPECT_EQ(dialogs->openCount(), 0) << c.what;
    // The recorder outlives the next SetUp(), and the next case expects an empty record after its
    // first Back.
    dialogs->shown.clear();
  }
  // An unchanged list goes at once: a cancel, without a request since Back is popping already;
  // an answer that comes after the page went is ignored.
  SetUp();
  // SetUp() has just replaced the editor, so new spies are needed on the new object.
  QSignalSpy cancelled(editor.get(), &ListEditor::cancelled);
  QSignalSpy close(editor.get(), &ListEditor::closeRequested);
  editor->add();
  form()->setText("late");
  // The entry is submitted but its dialog not yet answered, so the list itself is still unchanged
  // and Back returns true.
  form()->submit();
  EXPECT_TRUE(editor->back());
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(close.count(), 0) << "the pop is under way already";
  // Arrives after the editing has ended. Taking it would add "late" to a list that was already
  // handed back as cancelled.
  dialogs->answer(true);
  settle();
  EXPECT_EQ(editor->result(), (Texts{"a", "b", "c"}));
}

TEST_F(ListEditorTest, AReopenedEditorStartsOverAndIgnoresTheLastOpeningsAnswers) {
  QSignalSpy saved(editor.get(), &ListEditor::saved);
  // Leaves changes, a selection and an open question behind, so the reopening has all three to
  // discard.
  editor->reorder(0, 2);
  editor->toggle(0);
  editor->deleteSelected();  // its question is still open when the page goes
  ASSERT_EQ(dialogs->openCount(), 1);
  // Reopens the same object, so the spy on saved stays connected across both openings.
  editor->reopen({"Hosts", {"x", "y"}, 10, refusingBad(), {}});
  EXPECT_TRUE(editor->editing());
  EXPECT_EQ(editor->state(), ListEditor::Unchanged);
  EXPECT_EQ(editor->result(), (Texts{"x", "y"}));
  EXPECT_EQ(keys(), (Texts{"x", "y"}));
  // Confirms the delete asked in the first opening. The editor has to tell that the question
  // belongs to an earlier opening, since the dialog itself is still there to be answered.
  dialogs->answer(true);
  settle();
  EXPECT_EQ(editor->result(), (Texts{"x", "y"})) << "the earlier opening's delete does nothing";
  editor->reorder(0, 1);
  editor->save();
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(editor->result(), (Texts{"y", "x"}));
  // The first save ended this opening, so a repeat must not emit the signal twice.
  editor->save();
  EXPECT_EQ(saved.count(), 1) << "a second save of one opening says nothing";
}

}  // namespace
}  // namespace tw::ui
