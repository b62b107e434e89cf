// The scripts page's view model over a fresh database and data directory: labels of imports,
// the editor's save with its name question, imports from a file and from a URL with their caps
// and the plain-http question, the row menus by kind and state, and delete with its file.
#include <gtest/gtest.h>

#include <QPointer>
#include <filesystem>
#include <fstream>

#include "../views_profiles/bench_model_test.h"
#include "actions/action_ports.h"
#include "base/app_path.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "ui/popup/popup_menu_item.h"
#include "views/resources/scripts_view_model.h"

namespace tw::test {
namespace {

using resources::ScriptsViewModel;

// Builds just the row: no file is written for it, and leaving out the URL makes it a local script.
Script script(int64_t id, std::string label, std::optional<std::string> url = std::nullopt) {
  Script s;
  s.id = id;
  s.label = std::move(label);
  s.url = std::move(url);
  s.lastUpdateTime = Timestamp::now();
  return s;
}

TEST(ScriptTexts, TemplateLabelsAndUrlNames) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  EXPECT_EQ(resources::scriptTemplate(), "const main = (config) => {\n  return config;\n}");
  const std::vector<Script> taken{script(1, "filter"), script(2, "filter(1)")};
  // The extension goes first, then "filter" and "filter(1)" are both found taken, so the count
  // reaches 2.
  EXPECT_EQ(resources::importLabel(taken, "filter.js"), "filter(2)");
  EXPECT_EQ(resources::importLabel({}, "filter.js"), "filter");
  // A leading dot is no extension.
  EXPECT_EQ(resources::importLabel({}, ".js"), ".js");
  EXPECT_EQ(resources::importLabel({}, ""), "Script");
  // The extension is kept here, unlike in the label, because importLabel takes it off later. A
  // trailing slash is ignored, and a URL with just a host has no file name.
  EXPECT_EQ(resources::urlFileName("https://example.com/a/rewrite.js"), "rewrite.js");
  EXPECT_EQ(resources::urlFileName("https://example.com/a/dir/"), "dir");
  EXPECT_EQ(resources::urlFileName("https://example.com"), "");
  EXPECT_EQ(resources::scriptNameProblem(taken, "  ", nullptr), "Name cannot be empty");
  EXPECT_EQ(resources::scriptNameProblem(taken, "filter", nullptr), "Name already exists");
  // The last argument is the script being edited. Its own name does not count as taken, so it can
  // be saved without renaming.
  EXPECT_EQ(resources::scriptNameProblem(taken, "filter", &taken[0]), std::nullopt);
  EXPECT_EQ(resources::scriptNameProblem(taken, "Filter", nullptr), std::nullopt);
}

struct ScriptsModel : BenchModelTest {
  // Each URL asked for, in order, including those whose download fails.
  std::vector<std::string> fetched;

  void SetUp() override {
    // Assigned before BenchModelTest::SetUp() is called, so the ports it sets up already carry
    // this download. No test here reaches the network.
    bench.extendPorts = [this](ActionPorts& ports, state::Container&) {
      ports.data.downloadText = [this](const std::string& url) {
        fetched.push_back(url);
        const auto it = bench.served.find(url);
        // A URL that the test did not list in `served` fails, which is how the failed downloads
        // below are made.
        if (it == bench.served.end())
          return async::makeFailedFuture<std::optional<std::string>>(std::runtime_error("refused"));
        return async::makeReadyFuture(std::optional<std::string>(it->second));
      };
    };
    BenchModelTest::SetUp();
    c().notifier(loadedLocaleProvider).setValue(std::string("en"));
    idle();
  }
  // Returns a copy, so it does not follow later changes; call it again after each step. A list
  // that has no value yet looks the same as an empty one.
  std::vector<Script> stored() {
    const auto v = c().read(scriptsProvider);
    const auto* list = v.valueOrNull();
    return list ? *list : std::vector<Script>{};
  }
  // A missing file reads as an empty string, so check for existence separately where that
  // difference matters.
  std::string fileOf(const Script& s) {
    std::ifstream in(s.path(*bench.paths));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  QStringList menuOf(ScriptsViewModel& vm, int64_t id) {
    QObject owner;
    QStringList out;
    for (auto* item : vm.list()->rowMenu(QString::number(id), &owner)) out << item->label();
    return out;
  }
  // Written in binary so that the bytes and the size reach the import unchanged, which the UTF-8
  // and size-cap cases depend on.
  std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
    const auto path = bench.home / "picked" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(ScriptsModel, EditorSaveAsksForAMissingNameAndRefusesATakenOne) {
  c().notifier(scriptsProvider).put(script(1, "Taken"));
  idle();
  ScriptsViewModel vm(&c());
  idle();
  // No title: the name question; cancelling stores nothing and keeps the editor.
  bool closes = true;
  vm.saveFromEditor("  ", "const main = (c) => c;", std::nullopt)
      .then([&](bool v) { closes = v; })
      .ignore();
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].kind, RecordingDialogs::Kind::input);
  EXPECT_EQ(dialogs->shown[0].title, "Save");
  dialogs->answer();
  idle();
  EXPECT_FALSE(closes);
  EXPECT_EQ(stored().size(), 1u);

  // A taken title: the alert, nothing stored.
  closes = true;
  vm.saveFromEditor("Taken", "x", std::nullopt).then([&](bool v) { closes = v; }).ignore();
  idle();
  EXPECT_FALSE(closes);
  EXPECT_EQ(dialogs->shown.back().text, "Name already exists");
  EXPECT_EQ(stored().size(), 1u);

  // A name given in the question: stored with the editor's text, and the editor closes.
  dialogs->queued = {QVariant(QStringLiteral(" Mine "))};
  vm.saveFromEditor("", "const main = (c) => c;", std::nullopt)
      .then([&](bool v) { closes = v; })
      .ignore();
  idle();
  EXPECT_TRUE(closes);
  ASSERT_EQ(stored().size(), 2u);
  EXPECT_EQ(stored()[1].label, "Mine");
  EXPECT_FALSE(stored()[1].url.has_value());
  EXPECT_EQ(fileOf(stored()[1]), "const main = (c) => c;");
}

TEST_F(ScriptsModel, FileImportTakesUtf8WithinTheCapOnly) {
  ScriptsViewModel vm(&c());
  idle();
  // The bytes 0xFF and 0xFE cannot occur in UTF-8 text, so the file is refused for its content
  // although it is tiny.
  bench.chosenFiles.push_back(writeFile("bad.js", std::string("\xff\xfe", 2)).string());
  vm.importFromFile();
  idle();
  // One byte past the cap is the smallest file that must be refused.
  bench.chosenFiles.push_back(
      writeFile("huge.js", std::string(resources::kScriptMaxBytes + 1, 'x')).string());
  vm.importFromFile();
  idle();
  EXPECT_TRUE(stored().empty());
  ASSERT_EQ(bench.messenger.notifiers.size(), 2u);
  EXPECT_EQ(bench.messenger.notifiers[0], "This file is not UTF-8 text, so it cannot be a script");
  EXPECT_EQ(bench.messenger.notifiers[1],
            "The download is larger than 4 MB, the most a profile or resource may be");

  bench.chosenFiles.push_back(writeFile("rewrite.js", "const main = (c) => c;").string());
  vm.importFromFile();
  idle();
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].label, "rewrite");
  EXPECT_EQ(fileOf(stored()[0]), "const main = (c) => c;");
}

TEST_F(ScriptsModel, UrlImportAsksBeforePlainHttpAndShowsTheHost) {
  ScriptsViewModel vm(&c());
  idle();
  // The second URL ends in a slash, so the script's name has to come from the last directory,
  // "scripts".
  bench.served["http://plain.example/s.js"] = "const main = (c) => c;";
  bench.served["https://cdn.example/scripts/"] = "const main = (c) => c;";
  // Plain http, refused at the question: nothing is fetched.
  dialogs->queued = {QVariant(QStringLiteral("http://plain.example/s.js")), QVariant(false)};
  vm.importFromUrl();
  idle();
  EXPECT_TRUE(fetched.empty());
  EXPECT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::ask);
  EXPECT_TRUE(dialogs->shown.back().text.contains("plain.example"));
  // Not a URL: the input refuses it; https needs no question.
  dialogs->queued = {QVariant(QStringLiteral("https://cdn.example/scripts/"))};
  vm.importFromUrl();
  idle();
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].label, "scripts");
  EXPECT_EQ(stored()[0].url, std::optional<std::string>("https://cdn.example/scripts/"));
  const auto* rows = vm.list()->rowsModel();
  // The role is looked up by its name, so the test does not depend on the model's role numbers.
  const int subtitle = rows->roleNames().key("subtitle");
  EXPECT_EQ(rows->index(0, 0).data(subtitle).toString(), "Remote · cdn.example");
  // A failed download stores nothing.
  dialogs->queued = {QVariant(QStringLiteral("https://cdn.example/none.js"))};
  vm.importFromUrl();
  idle();
  EXPECT_EQ(stored().size(), 1u);
}

TEST_F(ScriptsModel, MenusFollowTheKindAndTheDownload) {
  c().notifier(scriptsProvider).put(script(1, "Here"));
  c().notifier(scriptsProvider).put(script(2, "There", "https://cdn.example/t.js"));
  idle();
  ScriptsViewModel vm(&c());
  idle();
  EXPECT_EQ(menuOf(vm, 1), (QStringList{"Edit", "Delete"}));
  EXPECT_EQ(menuOf(vm, 2), (QStringList{"Edit", "URL", "Sync", "Delete"}));
  // The key is "script_" followed by the script's id. start() returns a token that stop() needs to
  // end the same update, and while it runs the row offers no menu at all.
  const int64_t token = c().notifier(updatingKeysProvider).start("script_2");
  idle();
  EXPECT_TRUE(menuOf(vm, 2).isEmpty());
  c().notifier(updatingKeysProvider).stop("script_2", token);
  idle();

  // The same URL again does nothing; a new one that fails keeps the old.
  dialogs->queued = {QVariant(QStringLiteral("https://cdn.example/t.js"))};
  vm.editUrl(2);
  idle();
  EXPECT_TRUE(fetched.empty());
  dialogs->queued = {QVariant(QStringLiteral("https://cdn.example/new.js"))};
  vm.editUrl(2);
  idle();
  // One entry: the unchanged URL caused no download, and the new one was tried once. The new URL
  // is kept only after its download succeeds, so the row still has the old one.
  EXPECT_EQ(fetched, (std::vector<std::string>{"https://cdn.example/new.js"}));
  EXPECT_EQ(stored()[1].url, std::optional<std::string>("https://cdn.example/t.js"));
  // A text past the cap is refused as a download too large; the script stays as it was.
  bench.served["https://cdn.example/big.js"] = std::string(Script::kMaxBytes + 1, 'x');
  dialogs->queued = {QVariant(QStringLiteral("https://cdn.example/big.js"))};
  vm.editUrl(2);
  idle();
  EXPECT_EQ(stored()[1].url, std::optional<std::string>("https://cdn.example/t.js"));
  ASSERT_FALSE(bench.messenger.notifiers.empty());
  EXPECT_EQ(bench.messenger.notifiers.back(),
            "The download is larger than 4 MB, the most a profile or resource may be");
}

TEST_F(ScriptsModel, DeleteAsksAndTakesTheFile) {
  ScriptsViewModel vm(&c());
  idle();
  vm.importText("const main = (c) => c;", "gone.js", std::nullopt);
  idle();
  ASSERT_EQ(stored().size(), 1u);
  // A copy, because its path is needed again after the row has been deleted.
  const Script s = stored()[0];
  // Checked before the delete, so that the missing file at the end is known to be the delete's
  // doing.
  ASSERT_TRUE(std::filesystem::exists(s.path(*bench.paths)));
  dialogs->queued = {QVariant(false)};
  vm.askDelete(s.id);
  idle();
  EXPECT_EQ(stored().size(), 1u);
  // The question names the kind, "Script", and not the label of the script.
  EXPECT_EQ(dialogs->shown.back().text, "Are you sure you want to delete this Script?");
  dialogs->queued = {QVariant(true)};
  vm.askDelete(s.id);
  idle();
  EXPECT_TRUE(stored().empty());
  EXPECT_FALSE(std::filesystem::exists(s.path(*bench.paths)));
}

}  // namespace
}  // namespace tw::test
