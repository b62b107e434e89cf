// The map entry form: key rules, batch lines and their problems, the mode switch and results.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "l10n/app_localizations.h"
#include "viewkit/texts_locale_feed.h"
#include "ui/form/map_entry_form_model.h"

namespace tw::ui {
namespace {

// Gives every test here the same English texts, since the expected titles and errors are written
// out as literals.
class MapEntryFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locale is loaded before the feed is installed, so the form's texts come from a loaded
    // language.
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // The form kit reads its texts through the source the app side installs.
    ui::feedTextsFromGlobalState();
  }

  // Builds the map shape that submit() returns for one entry; comparing whole maps also catches an
  // extra or missing field.
  static QVariantMap entry(const QString& key, const QString& value) {
    return {{"key", key}, {"value", value}};
  }
};

TEST_F(MapEntryFormTest, SingleEntryIsTrimmed) {
  MapEntryFormModel form;
  form.setTitle("Hosts");
  // The spaces are dropped in the result only. The field itself keeps them, as the mode switch
  // test checks.
  form.setKeyText("  api ");
  form.setValueText(" 1");
  EXPECT_EQ(form.submit(), (QVariantList{entry("api", "1")}));
}

TEST_F(MapEntryFormTest, SingleEntryRules) {
  struct Case {
    const char* name;
    bool editing;
    // The key the entry had when editing began; it is handed to the form only in the editing
    // cases.
    QString entryKey;
    QStringList taken;
    bool ignoreCase;
    QString key, value;
    QString error;  // empty: accepted
    QString field;
  };
  // Two pairs of cases differ in one point each. While "api" is edited, "api" is accepted although
  // it is among the taken keys, but "b" is refused. And "api" against a taken "Api" is refused
  // with case ignored and accepted with case kept.
  const std::vector<Case> cases = {
      {"empty key", false, "", {}, false, "  ", "1", "Key cannot be empty", "key"},
      {"empty value", false, "", {}, false, "k", " ", "Value cannot be empty", "value"},
      {"taken key", false, "", {"api"}, false, "api", "1", "Key already exists", "key"},
      {"editing keeps its own key", true, "api", {"api", "b"}, false, "api", "2", "", ""},
      {"editing onto another key",
       true,
       "api",
       {"api", "b"},
       false,
       "b",
       "2",
       "Key already exists",
       "key"},
      {"case ignored", false, "", {"Api"}, true, "api", "1", "Key already exists", "key"},
      {"case kept", false, "", {"Api"}, false, "api", "1", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, because a failed confirm leaves the form checking on every edit,
    // and that state would leak into the next case.
    MapEntryFormModel form;
    form.setEditing(c.editing);
    if (c.editing) form.setEntryKey(c.entryKey);
    form.setTakenKeys(c.taken);
    form.setIgnoreKeyCase(c.ignoreCase);
    form.setKeyText(c.key);
    form.setValueText(c.value);
    EXPECT_EQ(form.errorText(), "") << "nothing shows before the first confirm";
    const QVariantList result = form.submit();
    // An empty list is how submit() reports a refusal, so the result is empty exactly when an
    // error is expected.
    EXPECT_EQ(result.isEmpty(), !c.error.isEmpty());
    EXPECT_EQ(form.errorText(), c.error);
    EXPECT_EQ(form.errorField(), c.field);
  }
}

TEST_F(MapEntryFormTest, AfterAFailedConfirmEveryEditChecksAgain) {
  MapEntryFormModel form;
  // Both fields are empty, yet just the key's error is reported: the key is checked first. Filling
  // it moves the error on to the value, with no second confirm.
  form.submit();
  EXPECT_EQ(form.errorText(), "Key cannot be empty");
  form.setKeyText("k");
  EXPECT_EQ(form.errorText(), "Value cannot be empty");
  EXPECT_EQ(form.errorField(), "value");
  form.setValueText("v");
  EXPECT_EQ(form.errorText(), "");
  EXPECT_EQ(form.errorField(), "");
}

TEST_F(MapEntryFormTest, TitlesAndModeSwitch) {
  MapEntryFormModel adding;
  EXPECT_EQ(adding.pageTitle(), "Add");
  EXPECT_EQ(adding.toggleText(), "Batch add");
  adding.setKeyText(" host ");
  // The value is still empty, so this confirm fails and leaves the submitted state that the switch
  // below has to clear.
  adding.submit();
  ASSERT_TRUE(adding.submitted());
  adding.setValueText(" 1.2.3.4 ");
  adding.toggleBatch();
  EXPECT_FALSE(adding.submitted()) << "a switch clears the failed confirm";
  EXPECT_EQ(adding.pageTitle(), "Batch add");
  EXPECT_EQ(adding.toggleText(), "Single add");
  EXPECT_EQ(adding.batchText(), "host 1.2.3.4");
  adding.toggleBatch();
  EXPECT_EQ(adding.keyText(), " host ") << "the single fields keep their texts";
  EXPECT_EQ(adding.valueText(), " 1.2.3.4 ");

  MapEntryFormModel onlyValue;
  onlyValue.setValueText(" v ");
  // With no key there is no joining space either, so the text is "v" and not " v".
  onlyValue.toggleBatch();
  EXPECT_EQ(onlyValue.batchText(), "v") << "empty fields are left out";

  MapEntryFormModel editing;
  editing.setEditing(true);
  editing.setEntryKey("a");
  EXPECT_EQ(editing.pageTitle(), "Edit");
  EXPECT_EQ(editing.toggleText(), "") << "editing offers no batch mode";
  // While editing, the call is accepted but changes nothing.
  editing.toggleBatch();
  EXPECT_FALSE(editing.batchMode());
}

TEST_F(MapEntryFormTest, BatchLines) {
  MapEntryFormModel form;
  form.setTitle("Hosts");
  form.toggleBatch();
  // One line for each accepted form: split by a space, split by "=", a list item with a colon and
  // trailing comma, and a quoted key. "- c: 3," comes out as key c, value 3.
  form.setBatchText("a 1\nb=2\n- c: 3,\n'd' 4");
  EXPECT_EQ(form.errorText(), "");
  // Under "entries" the parsed map holds a number, not the list of entries.
  EXPECT_EQ(form.parsedVariant().toMap().value("entries").toInt(), 4);
  EXPECT_EQ(form.submit(),
            (QVariantList{entry("a", "1"), entry("b", "2"), entry("c", "3"), entry("d", "4")}));
}

TEST_F(MapEntryFormTest, BatchProblemsAndEmptyResults) {
  // One character more than the limit of 512 that each case sets below.
  const QString longKey(513, QLatin1Char('k'));
  struct Case {
    const char* name;
    QStringList taken;
    QString text;
    QString errorBefore;  // before a confirm
    QString errorAfter;   // after a confirm that returned nothing
    int entries;
    int skipped;
  };
  // A repeated key and a taken key are counted differently: "a 1" and "a 2" leave one entry with
  // none skipped, while two taken keys leave no entry and two skipped. Dropped lines are not
  // problems, so "all taken" shows nothing until the confirm finds no entry left. Four bad lines
  // list the first three.
  const std::vector<Case> cases = {
      {"key only",
       {},
       "onlykey",
       "Line 1: Value cannot be empty",
       "Line 1: Value cannot be empty",
       0,
       0},
      {"key too long",
       {},
       "ok 1\n" + longKey + " v",
       "Line 2: Key must be at most 512 characters",
       "Line 2: Key must be at most 512 characters",
       1,
       0},
      {"same key twice", {}, "a 1\na 2", "", "", 1, 0},
      {"all taken", {"a", "b"}, "a 1\nb 2", "", "Hosts cannot be empty", 0, 2},
      {"four problems, three shown",
       {},
       "w\nx\ny\nz",
       "Line 1: Value cannot be empty\nLine 2: Value cannot be empty\nLine 3: Value cannot be "
       "empty",
       "Line 1: Value cannot be empty\nLine 2: Value cannot be empty\nLine 3: Value cannot be "
       "empty",
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapEntryFormModel form;
    // The title ends up in the message for an empty result, "Hosts cannot be empty".
    form.setTitle("Hosts");
    form.setTakenKeys(c.taken);
    form.setKeyLimit(512);
    form.setValueLimit(2048);
    form.toggleBatch();
    form.setBatchText(c.text);
    EXPECT_EQ(form.errorText(), c.errorBefore);
    const QVariantMap parsed = form.parsedVariant().toMap();
    EXPECT_EQ(parsed.value("entries").toInt(), c.entries);
    EXPECT_EQ(parsed.value("skipped").toInt(), c.skipped);
    const QVariantList result = form.submit();
    // One bad line refuses the whole batch. In "key too long" the line "ok 1" is parsed and
    // counted as an entry, yet submit() returns nothing.
    if (c.errorAfter.isEmpty()) {
      EXPECT_EQ(result.size(), c.entries);
    } else {
      EXPECT_TRUE(result.isEmpty());
      EXPECT_EQ(form.errorText(), c.errorAfter);
    }
  }
}

TEST_F(MapEntryFormTest, FieldsAreCappedAtTheirLimits) {
  MapEntryFormModel form;
  form.setKeyLimit(64);
  form.setValueLimit(100);
  // The limits reach the input field as a list of maps. Exactly one is expected for the key, with
  // the form's own limit as its "maxLength".
  const QVariantList key = form.keyFormatters();
  ASSERT_EQ(key.size(), 1);
  EXPECT_EQ(key[0].toMap().value("maxLength").toInt(), 64);
  EXPECT_EQ(form.valueFormatters()[0].toMap().value("maxLength").toInt(), 100);
}

}  // namespace
}  // namespace tw::ui
