// The name-and-URL form: URL checks, the batch of URLs, the mode switch and results.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "viewkit/texts_locale_feed.h"
#include "ui/form/named_url_form_model.h"

namespace tw::ui {
namespace {

// Loads the English texts before each test, as the expected messages and titles are English
// literals.
class NamedUrlFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // The form kit reads its texts through the source the app side installs.
    ui::feedTextsFromGlobalState();
  }

  // The label is always present in a result, as an empty string when no name was given, so it has
  // to be in the expected map too.
  static QVariantMap entry(const QString& label, const QString& url) {
    return {{"label", label}, {"url", url}};
  }
};

TEST_F(NamedUrlFormTest, SingleSubmit) {
  struct Case {
    const char* name;
    // Turns on the stricter URL check: the same ftp address is accepted without it and refused
    // with it.
    bool providers;
    QString label, url;
    QVariantList result;
    QString error;
  };
  // The order of checks shows in the errors. An empty URL gets the "cannot be empty" message even
  // for providers, so emptiness is checked before the kind of URL. A name made of spaces is no
  // error; it is trimmed to an empty label.
  const std::vector<Case> cases = {
      {"name of spaces",
       false,
       "   ",
       " https://a.example/x ",
       {entry("", "https://a.example/x")},
       ""},
      {"trimmed name",
       false,
       " Icons ",
       "https://a.example",
       {entry("Icons", "https://a.example")},
       ""},
      {"ftp with a host",
       false,
       "",
       "ftp://files.example/list",
       {entry("", "ftp://files.example/list")},
       ""},
      {"empty URL", false, "", "  ", {}, "URL cannot be empty"},
      {"not a URL", false, "", "hello", {}, "URL must be a URL"},
      {"ftp for providers",
       true,
       "",
       "ftp://files.example/list",
       {},
       "Only remote providers are supported"},
      {"empty for providers", true, "", "", {}, "URL cannot be empty"},
      {"https for providers",
       true,
       "",
       "https://r.example/rules.yaml",
       {entry("", "https://r.example/rules.yaml")},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedUrlFormModel form;
    form.setTitle("Import");
    form.setRemoteProviders(c.providers);
    form.setLabel(c.label);
    form.setUrl(c.url);
    EXPECT_EQ(form.submit(), c.result);
    EXPECT_EQ(form.errorText(), c.error);
    // No label validator is set in these cases, so any error must belong to the URL field.
    EXPECT_EQ(form.errorField(), c.error.isEmpty() ? "" : "url");
  }
}

TEST_F(NamedUrlFormTest, LabelValidatorComesFirst) {
  NamedUrlFormModel form;
  // This validator accepts by returning an empty string; any other text is the message to show.
  form.setLabelValidator([](const QString& name) {
    return name == "taken" ? QStringLiteral("Name taken") : QString();
  });
  form.setLabel("taken");
  // The URL is wrong as well, so the outcome depends on which field is checked first.
  form.setUrl("");
  EXPECT_TRUE(form.submit().isEmpty());
  EXPECT_EQ(form.errorText(), "Name taken");
  EXPECT_EQ(form.errorField(), "label");
  // Just the label is edited, yet the error moves to the URL: an edit after a submit runs the
  // checks of both fields again.
  form.setLabel("fresh");
  EXPECT_EQ(form.errorText(), "URL cannot be empty") << "edits re-validate once submitted";
  EXPECT_EQ(form.errorField(), "url");
}

TEST_F(NamedUrlFormTest, BatchParsing) {
  const QString longUrl = "https://a.example/" + QString(2049 - 18, QLatin1Char('x'));
  // Guards the sum above: if the prefix is edited without the 18, the test stops here and not in a
  // confusing case below.
  ASSERT_EQ(longUrl.size(), 2049);
  struct Case {
    const char* name;
    bool providers;
    QStringList taken;
    QString text;
    QStringList urls;
    int skipped;
    QString error;
  };
  // Whitespace separates URLs as line breaks do, so "repeats and taken" holds three on two lines:
  // one kept, its repeat dropped uncounted, the taken one skipped and counted. The share link
  // contains spaces too, but is reported once as a whole, not once for each piece. Five bad lines
  // list the first three.
  const std::vector<Case> cases = {
      {"list items",
       true,
       {},
       "- https://a.example/1,\n- https://a.example/2,",
       {"https://a.example/1", "https://a.example/2"},
       0,
       ""},
      {"repeats and taken",
       true,
       {"https://t.example"},
       "https://a.example\nhttps://a.example https://t.example",
       {"https://a.example"},
       1,
       ""},
      {"quoted", false, {}, "\"https://q.example\"", {"https://q.example"}, 0, ""},
      {"share link is one token",
       true,
       {},
       "ss://abc@host:1 #my node",
       {},
       0,
       "Line 1: Only remote providers are supported"},
      {"too long",
       false,
       {},
       "https://ok.example\n" + longUrl,
       {"https://ok.example"},
       0,
       "Line 2: URL must be at most 2048 characters"},
      {"five bad lines",
       false,
       {},
       "a\nb\nc\nd\ne",
       {},
       0,
       "Line 1: URL must be a URL\nLine 2: URL must be a URL\nLine 3: URL must be a URL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedUrlFormModel form;
    // Batch mode has to be allowed before the toggle, which otherwise does nothing.
    form.setAllowBatch(true);
    form.setRemoteProviders(c.providers);
    form.setTakenUrls(c.taken);
    form.toggleBatch();
    form.setBatchText(c.text);
    // An assertion that stops the test, because the next lines dereference the batch.
    ASSERT_TRUE(form.batch());
    QStringList urls;
    for (const QVariant& e : form.batch()->entries) urls.append(e.toMap().value("url").toString());
    EXPECT_EQ(urls, c.urls);
    EXPECT_EQ(form.batch()->skipped, c.skipped);
    EXPECT_EQ(form.errorText(), c.error) << "batch problems show before any submit";
    const QVariantList result = form.submit();
    // A problem on any line refuses everything: "too long" has a good URL among its entries and
    // still returns nothing.
    if (c.error.isEmpty()) {
      // The sizes must agree before the loop, which uses the result's index on the expected URLs.
      ASSERT_EQ(result.size(), c.urls.size());
      // Batch entries carry no name, so each label is empty.
      for (qsizetype i = 0; i < result.size(); ++i) EXPECT_EQ(result[i], entry("", c.urls[i]));
    } else {
      EXPECT_TRUE(result.isEmpty());
    }
  }
}

TEST_F(NamedUrlFormTest, BatchWithoutUrlsAndModeSwitch) {
  NamedUrlFormModel form;
  form.setTitle("Import icons");
  form.setAllowBatch(true);
  EXPECT_EQ(form.pageTitle(), "Import icons");
  EXPECT_EQ(form.toggleText(), "Batch import");
  form.setLabel("Mine");
  form.setUrl(" https://a.example ");
  form.toggleBatch();
  EXPECT_EQ(form.pageTitle(), "Batch import");
  EXPECT_EQ(form.toggleText(), "Single import");
  EXPECT_EQ(form.batchText(), "https://a.example");
  // Blank text has no line to complain about, so nothing shows until the submit finds no URL.
  form.setBatchText("  ");
  EXPECT_EQ(form.errorText(), "");
  EXPECT_TRUE(form.submit().isEmpty());
  EXPECT_EQ(form.errorText(), "URL cannot be empty");
  // Going back clears the failed submit and writes nothing from the batch into the single fields:
  // the URL still has its spaces.
  form.toggleBatch();
  EXPECT_FALSE(form.submitted());
  EXPECT_EQ(form.label(), "Mine");
  EXPECT_EQ(form.url(), " https://a.example ");

  // A form left at its defaults doesn't allow batch mode, so there is no toggle text and the
  // toggle is without effect.
  NamedUrlFormModel single;
  EXPECT_EQ(single.toggleText(), "") << "no batch mode unless allowed";
  single.toggleBatch();
  EXPECT_FALSE(single.batchMode());
}

}  // namespace
}  // namespace tw::ui
