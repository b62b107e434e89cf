// The name-and-URL form: single mode's checks and trimmed result, the rule providers' URL check,
// and batch mode's parsing with taken URLs dropped and counted, its problems by line, and the
// switch between the modes.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <optional>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "ui/form/named_url_form.h"
#include "viewkit/texts_locale_feed.h"

namespace tw::ui {
namespace {

// Sets up the English texts that the expected messages are compared with, before each test.
struct NamedUrlFormTest : ::testing::Test {
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    feedTextsFromGlobalState();
  }
};

// Builds the configuration of a form for rule providers: the stricter URL check, batch mode
// offered, and the given URLs treated as existing. Called without an argument, no URL is taken.
NamedUrlForm::Config providers(std::set<std::string> taken = {}) {
  NamedUrlForm::Config c;
  c.title = "Rule providers";
  // The check is passed as a function. An empty URL still gives "URL cannot be empty" with it, as
  // a case below shows.
  c.urlValidator = NamedUrlForm::providerUrlProblem;
  c.allowBatch = true;
  // The set came in by value, so it can be moved into the configuration without another copy.
  c.takenUrls = std::move(taken);
  return c;
}

TEST_F(NamedUrlFormTest, SingleModeChecksThenReturnsTheTrimmedEntry) {
  struct Case {
    const char* what;
    NamedUrlForm::Config config;
    QString label, url;
    std::vector<NamedUrl> result;  // empty: refused
    QString error;
    // Says which field the expected error belongs to. It is false by default, so just the case
    // with a name error spells it out.
    bool labelError = false;
  };
  // Everything but the title keeps its default, so this form has no label check and offers no
  // batch mode.
  NamedUrlForm::Config plain{.title = "Icons"};
  NamedUrlForm::Config named = plain;
  // Here nullopt accepts the name and a string is the message. The lambda trims for itself, so
  // spaces around the name don't change its answer.
  named.labelValidator = [](const QString& l) -> std::optional<QString> {
    if (l.trimmed() == "taken") return QStringLiteral("Name is taken");
    return std::nullopt;
  };
  // In the last case the name and the URL are both wrong, and only the name's message is expected,
  // which pins the order of the checks.
  const std::vector<Case> cases = {
      {"a name of spaces",
       plain,
       "   ",
       " https://a.example/x ",
       {{"", "https://a.example/x"}},
       ""},
      {"an ftp URL with a host",
       plain,
       "n",
       "ftp://files.example/a",
       {{"n", "ftp://files.example/a"}},
       ""},
      {"no URL", plain, "n", "  ", {}, "URL cannot be empty"},
      {"not a URL", plain, "n", "example", {}, "URL must be a URL"},
      {"ftp for a provider",
       providers(),
       "",
       "ftp://files.example/a",
       {},
       "Only remote providers are supported"},
      {"no URL for a provider", providers(), "", "", {}, "URL cannot be empty"},
      {"the name checked first", named, "taken", "nope", {}, "Name is taken", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NamedUrlForm form(c.config);
    // The spy must be connected before submit(), as it records only the signals sent after that.
    QSignalSpy accepted(&form, &NamedUrlForm::accepted);
    form.setLabel(c.label);
    form.setUrl(c.url);
    EXPECT_EQ(form.errorText(), "") << "nothing shown before a submit";
    // submit() just tells whether the form was accepted; the entries are read from result(), which
    // stays empty on a refusal.
    EXPECT_EQ(form.submit(), !c.result.empty());
    EXPECT_EQ(form.result(), c.result);
    // One signal for an accepted form and none for a refused one, so a listener can close the page
    // on it.
    EXPECT_EQ(accepted.size(), c.result.empty() ? 0 : 1);
    EXPECT_EQ(form.errorText(), c.error);
    EXPECT_EQ(form.labelError(), c.labelError);
    // A refused form marks exactly one field, so the URL is marked when the label is not. An
    // accepted form marks neither.
    EXPECT_EQ(form.urlError(), !c.result.empty() ? false : !c.labelError);
  }
  // After a failed submit each edit is checked again.
  NamedUrlForm form(plain);
  // Submitting the empty form fails, which is what makes the later edits check at once.
  form.submit();
  form.setUrl("https://ok.example");
  EXPECT_EQ(form.errorText(), "");
  // The setter itself cuts the text: of 3000 characters 2048 are kept, so a single URL can't get
  // past the limit.
  form.setUrl(QString(3000, 'a'));
  EXPECT_EQ(form.url().size(), NamedUrlForm::kUrlLimit) << "the field takes no more than 2048";
}

TEST_F(NamedUrlFormTest, BatchModeDropsAndCountsTakenUrls) {
  struct Case {
    const char* what;
    QString text;
    std::vector<std::string> accepted;
    int skipped;
    QString error;
  };
  // The prefix has 18 characters, so the whole is 2049 long, one more than a URL may have.
  const QString longUrl = "https://a.example/" + QString(2049 - 18, 'x');
  // The second list item has quotes, a trailing comma and a Windows line end, and all of them are
  // stripped. The share link's spaces don't split it, so it gives one problem and not three. Of
  // the URLs, only the taken one counts as skipped; the repeat vanishes silently.
  const std::vector<Case> cases = {
      {"list items",
       "- https://a.example/1,\n- 'https://a.example/2',\r\n",
       {"https://a.example/1", "https://a.example/2"},
       0,
       ""},
      {"repeats and taken ones",
       "https://a.example/1 https://a.example/1\nhttps://taken.example",
       {"https://a.example/1"},
       1,
       ""},
      {"a quoted token", "\"https://q.example/r\"", {"https://q.example/r"}, 0, ""},
      {"a share link with spaces",
       "ss://YWVzOnBh c3M@host:1#name x",
       {},
       0,
       "Line 1: Only remote providers are supported"},
      {"a URL too long",
       "https://ok.example\n" + longUrl,
       {"https://ok.example"},
       0,
       "Line 2: URL must be at most 2048 characters"},
      {"five bad lines, three listed",
       "a\nb\nc\nd\ne",
       {},
       0,
       "Line 1: Only remote providers are supported\nLine 2: Only remote providers are "
       "supported\nLine 3: Only remote providers are supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NamedUrlForm form(providers({"https://taken.example"}));
    form.toggleBatch();
    form.setBatchText(c.text);
    // Stops the test if there is no parse result, since the lines below dereference it.
    ASSERT_TRUE(form.parsed());
    EXPECT_EQ(form.parsed()->entries, c.accepted);
    EXPECT_EQ(form.parsed()->skipped, c.skipped);
    EXPECT_EQ(form.errorText(), c.error) << "problems show before a submit";
    // Accepting needs both: no problem on any line and at least one URL left. The case with a too
    // long URL has one good URL but fails the first condition.
    const bool ok = c.error.isEmpty() && !c.accepted.empty();
    EXPECT_EQ(form.submit(), ok);
    // A refused batch has no result to compare, so the rest is for accepted ones.
    if (!ok) continue;
    std::vector<NamedUrl> want;
    for (const auto& u : c.accepted) want.push_back({"", QString::fromStdString(u)});
    EXPECT_EQ(form.result(), want);
  }
  NamedUrlForm form(providers({"https://taken.example"}));
  form.toggleBatch();
  // One of the two lines is taken, which gives the preview "1 to add, 1 skipped as existing".
  form.setBatchText("https://taken.example\nhttps://new.example");
  EXPECT_EQ(form.batchPreview(), "1 to add, 1 skipped as existing");
  // The only line is a taken URL. That is no problem of the line, so it takes the submit to report
  // that no URL is left.
  form.setBatchText("https://taken.example");
  EXPECT_FALSE(form.submit()) << "nothing left to add";
  EXPECT_EQ(form.errorText(), "URL cannot be empty");
}

TEST_F(NamedUrlFormTest, SwitchingModesCarriesTheUrlOverAndKeepsTheFields) {
  NamedUrlForm form(providers());
  EXPECT_EQ(form.title(), "Rule providers");
  EXPECT_EQ(form.toggleText(), "Batch import");
  form.setLabel("mine");
  form.setUrl("  https://a.example/r  ");
  form.submit();
  form.toggleBatch();
  EXPECT_EQ(form.title(), "Batch import");
  EXPECT_EQ(form.toggleText(), "Single import");
  EXPECT_EQ(form.batchText(), "https://a.example/r");
  EXPECT_EQ(form.errorText(), "") << "the submitted state is cleared";
  // Returning doesn't copy the batch text back. The URL was carried over trimmed, but the single
  // field still holds its spaces.
  form.toggleBatch();
  EXPECT_EQ(form.label(), "mine");
  EXPECT_EQ(form.url(), "  https://a.example/r  ");
  // Without allowBatch in the configuration the toggle is ignored.
  NamedUrlForm single({.title = "Icons"});
  single.toggleBatch();
  EXPECT_FALSE(single.batchMode()) << "no batch mode where it is not offered";
}

}  // namespace
}  // namespace tw::ui
