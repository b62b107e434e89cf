// The icon-sets page and its preview over a fresh database: importing from a URL through the
// name-and-URL form and from a file (a document too large is refused unread), a remote set's
// options (a rename stores at once, a new address downloads and a failed download changes
// nothing), a local set's name dialog, delete after asking, and the preview's search.
#include <gtest/gtest.h>

#include <fstream>

#include "../views_profiles/bench_model_test.h"
#include "actions/action_ports.h"
#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "ui/form/named_url_form.h"
#include "views/resources/icon_set_preview_model.h"
#include "views/resources/icon_sets_view_model.h"
#include "views/shared/view_requests.h"

namespace tw::test::icon_sets_page {
namespace {

using resources::IconSetPreviewModel;
using resources::IconSetsViewModel;
using Names = std::vector<std::string>;

// Fills the name-and-URL form as the user would, or dismisses it; records what it showed.
class FormHost : public views::ViewHost {
 public:
  // addHost gets a bare pointer, so the destructor must take this host out again. Holding the
  // registry through a shared pointer keeps it alive until then.
  explicit FormHost(state::Container& c) : requests_(c.read(views::viewRequestsProvider)) {
    requests_->addHost(this);
  }
  ~FormHost() override { requests_->removeHost(this); }
  bool shows(views::PageId page) const override { return page == views::PageId::NamedUrlForm; }
  // A failed ASSERT returns at once and leaves the request unfinished. On the other paths finish()
  // is called exactly once, after the form has been read or submitted.
  void take(views::ViewRequest* request) override {
    auto* form = qobject_cast<ui::NamedUrlForm*>(request->subject());
    ASSERT_NE(form, nullptr);
    // Recorded before anything is filled in, so the entry holds what the page put there: "Import
    // from URL||" means an empty label and an empty address.
    shown.push_back(form->title().toStdString() + "|" + form->label().toStdString() + "|" +
                    form->url().toStdString());
    // Finishing without a submit is how the user's dismissal is played.
    if (!fill) return request->finish();
    form->setLabel(QString::fromStdString(fill->first));
    form->setUrl(QString::fromStdString(fill->second));
    // EXPECT rather than ASSERT, so that a refused submit still reaches finish() and does not
    // leave the request open.
    EXPECT_TRUE(form->submit());
    request->finish();
  }
  // Label first, then address. It is not used up by a request: the same answer goes to each later
  // form until a test replaces or resets it.
  std::optional<std::pair<std::string, std::string>> fill;
  Names shown;

 private:
  std::shared_ptr<views::ViewRequests> requests_;
};

// Four entries of which two survive an import. The last one has a name of its own, "dup", and is
// still dropped, so the address decides what counts as a repeat.
const char* kFlags =
    R"({"name": "Flags", "icons": [{"name": "hong_kong.png", "url": "https://i.example/hk.png"},
        {"url": "https://i.example/us_west.png"}, {"url": "ftp://i.example/no.png"},
        {"name": "dup", "url": "https://i.example/hk.png"}]})";

struct IconSetsPage : BenchModelTest {
  std::map<std::string, std::string> served;  // URL to document; others fail
  // Holds the failed addresses as well, because each is noted before `served` is looked up.
  Names downloads;

  void SetUp() override {
    // Set before the base SetUp runs, so that the hook is already in place when the bench builds
    // its ports.
    bench.extendPorts = [this](ActionPorts& ports, state::Container&) {
      ports.data.downloadText = [this](const std::string& url) {
        downloads.push_back(url);
        auto it = served.find(url);
        // An unserved address gives a failed future, not an empty text. Its message is the one the
        // options test later finds in the alert.
        if (it == served.end())
          return async::makeFailedFuture<std::optional<std::string>>(
              MessageException("Download failed"));
        return async::makeReadyFuture(std::optional<std::string>(it->second));
      };
    };
    BenchModelTest::SetUp();
  }
  // A copy, so it stays as read when the store changes. A store that has no value yet reads as an
  // empty list.
  std::vector<IconSet> stored() {
    auto v = c().read(iconSetsProvider);
    return v.valueOrNull() ? *v.valueOrNull() : std::vector<IconSet>();
  }
  // One text per row, as in "Flags:2:remote", so that a single comparison checks name, icon count,
  // kind and order.
  static Names rowsOf(const IconSetsViewModel& vm) {
    Names out;
    for (const auto& r : vm.rows())
      out.push_back(r.name + ":" + r.iconCount + (r.remote ? ":remote" : ":local"));
    return out;
  }
};

TEST_F(IconSetsPage, ImportsFromAUrlThroughTheFormAndFromAFile) {
  IconSetsViewModel vm(&c());
  idle();
  EXPECT_EQ(vm.state(), IconSetsViewModel::State::Empty);
  served["https://icons.example/flags.json"] = kFlags;
  FormHost host(c());
  host.fill = {{"", "https://icons.example/flags.json"}};
  // The returned task is dropped; idle() is what carries the import to its end before anything is
  // checked.
  vm.importUrlTask().ignore();
  idle();
  EXPECT_EQ(host.shown, Names{"Import from URL||"});
  // Named by the document; the ftp entry and the repeated address are dropped; a nameless entry
  // takes the URL's file name.
  EXPECT_EQ(rowsOf(vm), Names{"Flags:2:remote"});
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].icons[1].name, "us_west.png");

  // Dismissing the form imports nothing.
  host.fill.reset();
  vm.importUrlTask().ignore();
  idle();
  // Still the one download of the first import: a dismissed form does not even fetch.
  EXPECT_EQ(downloads.size(), 1u);

  const auto dir = std::filesystem::temp_directory_path() / "tw_icon_sets_test";
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the import reads it.
  std::ofstream(dir / "mine.json") << R"({"icons": [{"url": "https://m.example/a.svg"}]})";
  // One byte over the limit, the smallest size that has to be refused.
  std::ofstream(dir / "huge.json") << std::string(kMaxIconSetBytes + 1, ' ');
  bench.chosenFiles.push_back((dir / "mine.json").string());
  vm.importFileTask().ignore();
  idle();
  // The document has no name, so the set takes the file's name without its extension. It has no
  // address to load from again and counts as local.
  EXPECT_EQ(rowsOf(vm), (Names{"Flags:2:remote", "mine:1:local"}));

  bench.chosenFiles.push_back((dir / "huge.json").string());
  vm.importFileTask().ignore();
  idle();
  EXPECT_EQ(rowsOf(vm).size(), 2u);
  ASSERT_FALSE(bench.messenger.notifiers.empty()) << "the failure is alerted";
  EXPECT_EQ(bench.messenger.notifiers.back(), "Not a valid icon set");
  std::filesystem::remove_all(dir);
}

TEST_F(IconSetsPage, OptionsRenameAtOnceAndANewAddressReplacesTheIconsOnlyWhenItDownloads) {
  IconSet remote;
  remote.id = 5;
  remote.name = "Flags";
  remote.url = "https://icons.example/flags.json";
  remote.icons = {{"a.png", "https://i.example/a.png"}};
  // Copies the icons too. Clearing the address below is what turns the copy into a local set.
  IconSet local = remote;
  local.id = 6;
  local.name = "Mine";
  local.url.clear();
  c().notifier(iconSetsProvider).put(remote);
  c().notifier(iconSetsProvider).put(local);
  idle();
  IconSetsViewModel vm(&c());
  idle();
  EXPECT_TRUE(vm.sortOffered());
  FormHost host(c());

  host.fill = {{"World", "https://icons.example/flags.json"}};
  vm.optionsTask(5).ignore();
  idle();
  // The form showed the old name because take() records before it fills.
  EXPECT_EQ(host.shown.back(), "Options|Flags|https://icons.example/flags.json");
  EXPECT_TRUE(downloads.empty()) << "same address: stored without a download";
  EXPECT_EQ(rowsOf(vm)[0], "World:1:remote");

  // `served` lacks this address, so the download fails after the form itself was accepted.
  host.fill = {{"World", "https://icons.example/gone.json"}};
  vm.optionsTask(5).ignore();
  idle();
  EXPECT_EQ(stored()[0].url, "https://icons.example/flags.json") << "the failed download kept it";
  ASSERT_FALSE(bench.messenger.notifiers.empty());
  EXPECT_EQ(bench.messenger.notifiers.back(), "Download failed");

  served["https://icons.example/new.json"] = kFlags;
  // The document calls itself "Flags", but the stored name "World" wins over it when the label is
  // left empty. The icons go from one to the document's two.
  host.fill = {{"", "https://icons.example/new.json"}};
  vm.optionsTask(5).ignore();
  idle();
  EXPECT_EQ(stored()[0].url, "https://icons.example/new.json");
  EXPECT_EQ(rowsOf(vm)[0], "World:2:remote") << "an empty label keeps the name";

  // A local set's options: one name field that refuses a blank name.
  vm.optionsTask(6).ignore();
  idle();
  ASSERT_EQ(dialogs->shown.back().title, "Options");
  // The validator is called directly, without closing the dialog, which stays open for the answer
  // below.
  EXPECT_EQ(dialogs->shown.back().validator("   "), "Name cannot be empty");
  dialogs->answer(QStringLiteral("  Own "));
  idle();
  EXPECT_EQ(rowsOf(vm)[1], "Own:1:local");

  // Delete asks; only a confirmed answer removes the set.
  dialogs->shown.clear();
  // The id is passed as text here, while optionsTask takes the number.
  vm.remove("6");
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text, "Are you sure you want to delete this Own?");
  dialogs->answer(false);
  idle();
  EXPECT_EQ(rowsOf(vm).size(), 2u);
  // Answered with no idle() between, which relies on the dialog being open by the time remove
  // returns.
  vm.remove("6");
  dialogs->answer(true);
  idle();
  EXPECT_EQ(rowsOf(vm), Names{"World:2:remote"});
  EXPECT_FALSE(vm.sortOffered()) << "one set: no sort mode";
}

TEST_F(IconSetsPage, ThePreviewSearchesLabelsAndFollowsTheStore) {
  IconSet s;
  s.id = 9;
  s.name = "Flags";
  s.icons = {{"hong_kong.png", "https://i.example/hk.png"},
             {"us.png", "https://i.example/us.png"},
             {"uk.png", "https://i.example/uk.png"}};
  c().notifier(iconSetsProvider).put(s);
  idle();
  IconSetPreviewModel vm(&c());
  // Three icons over two columns make two lines, the second holding one icon.
  vm.setColumns(2);
  vm.setSetId("9");
  idle();
  EXPECT_EQ(vm.title(), "Flags");
  ASSERT_EQ(vm.lineRows().size(), 2u);
  EXPECT_EQ(vm.lineRows()[1].count, 1);
  // The label is the file name without its extension and with a space for the underscore. Matching
  // ignores case, so "HONG k" finds "hong kong".
  vm.search("HONG k");
  EXPECT_EQ(vm.tiles().size(), 1u);
  EXPECT_EQ(vm.tileLabel(0), "hong kong");
  vm.search("zz");
  EXPECT_EQ(vm.emptyText(), "No matching results");
  // Cleared first, so that the empty text below comes from the deleted set and not from a search
  // without matches.
  vm.search("");
  c().notifier(iconSetsProvider).del(9);
  idle();
  EXPECT_EQ(vm.title(), "Icon sets");
  EXPECT_EQ(vm.emptyText(), "No Icon yet");
}

}  // namespace
}  // namespace tw::test::icon_sets_page
