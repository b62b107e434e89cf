// The map editor: its entry dialog's rules (a key and a value, keys unique as typed, the limits,
// batch lines) and the page's paths (add, edit a value or a key, delete, Back, reopen), with its
// questions answered through the dialog port's double.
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
#include "viewkit/map_editor.h"
#include "viewkit/map_entry_form.h"
#include "viewkit/texts_locale_feed.h"

namespace tw::ui {
namespace {

using Entries = std::vector<MapEntry>;
using test::RecordingDialogs;

// Covers the entry form by itself and then the editor that opens it, both starting from one
// two-entry map. The form tests type text in, compare the errors, submit, and read the result. The
// editor tests act on the page, reach the form it opened through the recorded dialogs, answer it,
// and run the scheduler until idle before they look at the rows. The order of this map matters:
// the taps and the reorder below go by index, with "+.lan" at 0 and "geosite:cn" at 1.
const Entries kPolicy{{"+.lan", "10.0.0.1"}, {"geosite:cn", "223.5.5.5, 119.29.29.29"}};

struct MapEntryFormTest : ::testing::Test {
  // The English texts are loaded before they are fed on, because the tests compare errors and
  // titles as literal English strings.
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    feedTextsFromGlobalState();
  }
};

TEST_F(MapEntryFormTest, AKeyAndItsValueAreHeldToTheMapsRules) {
  struct Case {
    const char* what;
    std::optional<MapEntry> editing;
    const char* key;
    const char* value;
    const char* keyError;
    const char* valueError;
    // Does two jobs: one entry means the form must accept the input and give exactly this back,
    // and an empty list means it must refuse.
    Entries result;
  };
  // The limits passed below are 10 for a key and 20 for a value, so "abcdefghijk" (11) and the
  // 21-character value are each one over. The first row also shows trimming: " +.home " is stored
  // as "+.home", and for the same reason a key of two spaces counts as empty.
  const Case cases[] = {
      {"a new key", {}, " +.home ", " 1.1.1.1 ", "", "", {{"+.home", "1.1.1.1"}}},
      {"a key the map has", {}, "+.lan", "1.1.1.1", "Key already exists", "", {}},
      {"letter case makes another key", {}, "+.LAN", "1.1.1.1", "", "", {{"+.LAN", "1.1.1.1"}}},
      {"an empty key", {}, "  ", "1.1.1.1", "Key cannot be empty", "", {}},
      {"an empty value", {}, "+.home", " ", "", "Value cannot be empty", {}},
      {"a key too long", {}, "abcdefghijk", "x", "Key must be at most 10 characters", "", {}},
      {"a value too long",
       {},
       "k",
       "0123456789abcdefghijk",
       "",
       "Value must be at most 20 characters",
       {}},
      {"editing keeps its own key",
       kPolicy[0],
       "+.lan",
       "10.0.0.2",
       "",
       "",
       {{"+.lan", "10.0.0.2"}}},
      {"editing onto another key", kPolicy[0], "geosite:cn", "x", "Key already exists", "", {}},
  };
  for (const Case& c : cases) {
    MapEntryForm form({kPolicy, c.editing, 10, 20, "Nameserver Policy"});
    QSignalSpy accepted(&form, &MapEntryForm::accepted);
    form.setKey(c.key);
    form.setValue(c.value);
    // Both errors are compared before submit(), so setting the text has to be enough to bring them
    // up.
    EXPECT_EQ(form.keyError(), c.keyError) << c.what;
    EXPECT_EQ(form.valueError(), c.valueError) << c.what;
    const bool passes = c.result.size() == 1;
    EXPECT_EQ(form.submit(), passes) << c.what;
    // The signal must agree with the return value: one emission for an accepted entry, none for a
    // refused one.
    EXPECT_EQ(accepted.count(), passes ? 1 : 0) << c.what;
    if (passes) EXPECT_EQ(form.result(), c.result) << c.what;
  }
  // Untouched fields say nothing until a submit.
  MapEntryForm fresh({kPolicy, {}, 10, 20, "Nameserver Policy"});
  EXPECT_TRUE(fresh.keyError().isEmpty());
  EXPECT_FALSE(fresh.submit());
  EXPECT_EQ(fresh.keyError(), "Key cannot be empty");
  EXPECT_EQ(fresh.valueError(), "Value cannot be empty");
  EXPECT_EQ(fresh.title(), "Add");
  // The title follows from whether an entry to edit was given, here the second member of the
  // config.
  EXPECT_EQ(MapEntryForm({kPolicy, kPolicy[0], 10, 20, {}}).title(), "Edit");
}

TEST_F(MapEntryFormTest, BatchLinesSkipKnownKeysAndHoldBackLinesWithProblems) {
  MapEntryForm form({kPolicy, {}, 10, 20, "Nameserver Policy"});
  ASSERT_TRUE(form.batchOffered());
  form.setKey("+.home");
  form.setValue("1.1.1.1");
  // Switching modes carries over what was typed, with key and value joined by one space.
  form.toggleBatch();
  EXPECT_TRUE(form.batchMode());
  EXPECT_EQ(form.batchText(), "+.home 1.1.1.1") << "the single entry moves over";
  // The last line parts key and value with "=" where the others use a space, and both forms are
  // read. Traced: "+.home" is new and taken, "+.lan" is in the map, the second "+.home" repeats
  // line one, and "router" is new, which leaves two entries.
  form.setBatchText("+.home 1.1.1.1\n+.lan 9.9.9.9\n+.home 8.8.8.8\nrouter=192.168.1.1");
  // Skipped lines are not problems: two of the four are dropped here, yet there is no error and
  // the form can be submitted.
  EXPECT_TRUE(form.batchError().isEmpty());
  EXPECT_TRUE(form.canSubmit());
  ASSERT_TRUE(form.submit());
  EXPECT_EQ(form.result(), (Entries{{"+.home", "1.1.1.1"}, {"router", "192.168.1.1"}}))
      << "a key the map has is skipped, and of a repeat the first is taken";

  // One problem to a line: "nothing" has no separator, so it is all key and lacks a value; the
  // next key has 11 characters; the last value has 21. The errors number the lines from 1, and a
  // single bad line would be enough to hold back the batch.
  form.setBatchText("nothing\nabcdefghijk x\nk 0123456789abcdefghijk");
  EXPECT_FALSE(form.canSubmit());
  EXPECT_EQ(form.batchError(),
            "Line 1: Value cannot be empty\nLine 2: Key must be at most 10 characters\n"
            "Line 3: Value must be at most 20 characters");
  EXPECT_FALSE(form.submit());
  // Batch entry is for adding; a form opened on an existing entry does not offer it.
  EXPECT_FALSE(MapEntryForm({kPolicy, kPolicy[0], 10, 20, {}}).batchOffered());
}

// A proxy's header map: keys compare ignoring letter case, and keys its sub-fields own ("Host")
// are taken although the map lists no entry for them.
TEST_F(MapEntryFormTest, HeaderKeysCompareIgnoringCaseAndSubFieldKeysAreTaken) {
  const Entries headers{{"User-Agent", "curl"}};
  struct Case {
    const char* what;
    bool ignoreCase;
    std::optional<MapEntry> editing;
    const char* key;
    bool taken;
  };
  // The last two rows are the subtle pair. An edited entry may keep its key exactly as it was, but
  // with case ignored, another spelling of that same key counts as taken. "Host" is refused in the
  // exact comparison too, since it is in the extra taken keys.
  const Case cases[] = {
      {"another case of a listed key", true, {}, "user-agent", true},
      {"another case of a sub-field's key", true, {}, "HOST", true},
      {"the sub-field's key as it is", false, {}, "Host", true},
      {"another case, compared exactly", false, {}, "user-agent", false},
      {"a free key", true, {}, "Accept", false},
      {"the edited entry's own key", true, headers[0], "User-Agent", false},
      {"the edited entry's key in another case", true, headers[0], "USER-AGENT", true},
  };
  for (const Case& c : cases) {
    MapEntryForm::Config config{headers, c.editing, 64, 512, "WebSocket Headers"};
    // Taken without being an entry: "Host" blocks a key here although the headers list holds just
    // "User-Agent".
    config.moreTaken = {"Host"};
    config.ignoreKeyCase = c.ignoreCase;
    MapEntryForm form(config);
    form.setKey(c.key);
    form.setValue("x");
    EXPECT_EQ(form.keyError(), c.taken ? "Key already exists" : "") << c.what;
    EXPECT_EQ(form.submit(), !c.taken) << c.what;
  }
  MapEntryForm::Config config{headers, {}, 64, 512, "WebSocket Headers"};
  config.moreTaken = {"Host"};
  config.ignoreKeyCase = true;
  MapEntryForm batch(config);
  batch.toggleBatch();
  // "host" meets the extra taken key and "USER-AGENT" the listed one, both through the ignored
  // case, so one line is left to add and two are counted as skipped.
  batch.setBatchText("host example.com\nUSER-AGENT wget\nAccept */*");
  ASSERT_TRUE(batch.submit());
  EXPECT_EQ(batch.result(), (Entries{{"Accept", "*/*"}})) << "taken keys in any case are skipped";
  EXPECT_EQ(batch.batchHelper(), "1 to add, 2 skipped as existing");
}

// Adds a live editor to the form fixture. The member order matters: the container is built from
// the dialogs and the scheduler, and the editor holds a pointer to the container, so each must be
// declared after what it uses. Destruction then runs in reverse, and the editor goes first.
struct MapEditorTest : MapEntryFormTest {
  async::VirtualScheduler scheduler;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  state::Container container{{RecordingDialogs::in(dialogs)}, scheduler};
  std::unique_ptr<MapEditor> editor;

  // The base set-up runs first so that the texts are in place before an editor exists. The limits
  // of 512 and 2048 are far above anything typed in these tests, so length plays no part in them.
  void SetUp() override {
    MapEntryFormTest::SetUp();
    editor = std::make_unique<MapEditor>(&container);
    editor->reopen({"Nameserver Policy", kPolicy, 512, 2048});
  }
  // Runs the work that an answer leaves on the virtual scheduler. Call it after answering and
  // before checking the editor.
  void settle() { scheduler.runUntilIdle(); }
  // Looks the form up anew on each call, so after another add() or tap() it gives the form of the
  // latest entry dialog. Do not keep the pointer across dialogs.
  MapEntryForm* form() const {
    return dialogs->lastForm<MapEntryForm>(RecordingDialogs::Kind::mapEntry);
  }
  // Fills the open entry dialog and confirms it as its QML would.
  void enter(const char* key, const char* value) {
    // A failed ASSERT leaves enter() but not the test that called it, so the checks after the call
    // still run.
    ASSERT_TRUE(form());
    form()->setKey(key);
    form()->setValue(value);
    // The answer is a bare true and carries no entry. The entry is in the form, so it has to be
    // submitted before the dialog is answered.
    ASSERT_TRUE(form()->submit());
    dialogs->answer(true);
    settle();
  }
};

TEST_F(MapEditorTest, AddEditAndDeleteChangeTheRowsAndSaveHandsTheMapBack) {
  EXPECT_EQ(editor->rowModel().at(1).title, "geosite:cn");
  EXPECT_EQ(editor->rowModel().at(1).subtitle, "223.5.5.5, 119.29.29.29");
  EXPECT_EQ(editor->state(), MapEditor::Unchanged);

  editor->add();
  // A key the map has is refused in the dialog's words, and nothing is added.
  form()->setKey("+.lan");
  form()->setValue("1.1.1.1");
  EXPECT_FALSE(form()->submit());
  EXPECT_EQ(form()->keyError(), "Key already exists");
  // An invalid QVariant stands for a dialog closed without confirming.
  dialogs->answer(QVariant());
  settle();
  EXPECT_EQ(editor->result(), kPolicy);

  // A new entry goes to the end of the map, so indexes 1 and 0 in the taps below still mean
  // "geosite:cn" and "+.lan".
  editor->add();
  enter("+.home", "192.168.1.1");
  editor->tap(1);  // edits the values of geosite:cn
  EXPECT_EQ(form()->value(), "223.5.5.5, 119.29.29.29");
  enter("geosite:cn", "1.1.1.1;8.8.8.8");
  editor->tap(0);  // renames a key in its place
  enter("+.local", "10.0.0.1");
  EXPECT_EQ(editor->result(), (Entries{{"+.local", "10.0.0.1"},
                                       {"geosite:cn", "1.1.1.1;8.8.8.8"},
                                       {"+.home", "192.168.1.1"}}));
  EXPECT_EQ(editor->state(), MapEditor::Changed);

  // Index 2 is "+.home", the entry added above. Selecting a row takes the place of Changed as the
  // reported state.
  editor->toggle(2);
  EXPECT_EQ(editor->state(), MapEditor::Selecting);
  editor->deleteSelected();
  // The entry dialogs before this were all answered, so the one still open is the question about
  // deleting.
  ASSERT_EQ(dialogs->openCount(), 1) << "deleting asks first";
  dialogs->answer(true);
  settle();
  EXPECT_EQ(editor->count(), 2);

  // The spies are attached after the edits and just before save(), so they count what save()
  // emits.
  QSignalSpy saved(editor.get(), &MapEditor::saved);
  QSignalSpy close(editor.get(), &MapEditor::closeRequested);
  editor->save();
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(close.count(), 1);
  EXPECT_FALSE(editor->editing());
  EXPECT_EQ(editor->result(),
            (Entries{{"+.local", "10.0.0.1"}, {"geosite:cn", "1.1.1.1;8.8.8.8"}}));
}

TEST_F(MapEditorTest, BackAsksToSaveAndAReopeningStartsOver) {
  QSignalSpy cancelled(editor.get(), &MapEditor::cancelled);
  EXPECT_TRUE(editor->back()) << "nothing changed: the page goes";
  EXPECT_EQ(cancelled.count(), 1);

  // The page goes while its question and an entry dialog are still open; the next opening
  // starts over, and the late answers do nothing to it.
  editor->reopen({"Nameserver Policy", kPolicy, 512, 2048});
  // Moving a row is a change in itself, although no key or value differs. That is why back() now
  // returns false and asks.
  editor->reorder(0, 1);
  EXPECT_FALSE(editor->back());
  ASSERT_EQ(dialogs->shown.back().title, "Save the changes?");
  editor->add();
  form()->setKey("late");
  form()->setValue("1.1.1.1");
  // The late entry is valid and submitted, so nothing but the reopening can keep it out of the
  // map.
  ASSERT_TRUE(form()->submit());
  editor->reopen({"Nameserver Policy", {{"a", "b"}}, 512, 2048});
  // Answers go to the dialogs in the order they were opened: the question came first, then the
  // entry dialog.
  dialogs->answer(1);     // Cancel, to the question
  dialogs->answer(true);  // the entry dialog
  settle();
  // The one cancel is from the first back() in this test. A late Cancel that still reached the
  // editor would make it two and end the editing.
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_TRUE(editor->editing());
  EXPECT_EQ(editor->result(), (Entries{{"a", "b"}}));
  EXPECT_EQ(editor->state(), MapEditor::Unchanged);
}

}  // namespace
}  // namespace tw::ui
