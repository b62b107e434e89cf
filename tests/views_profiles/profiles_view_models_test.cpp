// The profile view models over a real database and a fake core, on virtual time: update all,
// adding from a URL, a link or a file, deleting, sorting, exporting, the edit view's save roads,
// "Apply now" and the standard extension's selection, target and global-rule switches.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "base/capped_inflate.h"
#include "base/installed.h"
#include "desktop/link/app_links.h"
#include "l10n/app_localizations.h"
#include "models/clash/proxy_group.h"
#include "bench_model_test.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "providers/setup/profile_lookups.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "views/shared/config_editor.h"
#include "views/profiles/profile_edit_view_model.h"
#include "views/profiles/profile_extend_view_model.h"
#include "views/profiles/profile_preview_view_model.h"
#include "views/profiles/profile_standard_view_model.h"
#include "views/profiles/profiles_page_flow.h"
#include "views/profiles/profiles_view_model.h"
#include "views/shared/view_requests.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using views::ProfilesViewModel;

// Runs the profile view models against a bench that supplies downloads, chosen files and core
// verdicts and records what the models ask for and report. A test stores profiles, builds a model
// on the container c(), acts, and lets idle() finish the queued work before reading results back.
// Questions to the user are recorded and stay open until the test answers them, so such tests go
// through act, idle, answer and idle again. Time is virtual, and tests about delays advance the
// scheduler by hand. Pages are not shown: a recording host takes the requests for them.
Profile urlProfile(int64_t id, const std::string& label, const std::string& url) {
  Profile p;
  p.id = id;
  p.type = ProfileType::url;
  p.label = label;
  p.url = url;
  // Automatic update is off, so the downloads a test counts are not mixed with timed ones; a test
  // that needs it turns it on.
  p.autoUpdate = false;
  p.autoUpdateDuration = std::chrono::microseconds(24h).count();
  return p;
}
// The type parameter also makes custom profiles, which like files have no URL to download from.
Profile fileProfile(int64_t id, const std::string& label, ProfileType type = ProfileType::file) {
  Profile p;
  p.id = id;
  p.type = type;
  p.label = label;
  return p;
}

// The settings holders live while the configuration is watched, as the App's saver does.
struct ProfilesModels : BenchModelTest {
  void put(const Profile& p) {
    bench.putProfile(c(), p);
    idle();
  }
  std::vector<Profile> stored() { return c().read(profilesProvider); }
  // The result points into a static copy that the next call replaces, so use it at once and do not
  // keep it across calls. It is null when no profile has that id, which the delete tests rely on.
  const Profile* storedProfile(int64_t id) {
    static std::vector<Profile> keep;
    keep = stored();
    return getProfile(keep, id);
  }
  // The cards as a view reads them: through the model's roles.
  static QStringList labels(ProfilesViewModel& vm) {
    QStringList out;
    QAbstractItemModel* cards = vm.cards();
    const int label = ProfilesViewModel::CardModel::roleOf("label");
    for (int i = 0; i < cards->rowCount(); ++i) out << cards->index(i, 0).data(label).toString();
    return out;
  }
  // One role of the card with that id, or an invalid value when there is none.
  static QVariant cardRole(ProfilesViewModel& vm, const QString& id, const char* role) {
    const int row = vm.cardModel().rowOf(id.toStdString());
    if (row < 0) return {};
    return vm.cards()->index(row, 0).data(ProfilesViewModel::CardModel::roleOf(role));
  }
};

TEST_F(ProfilesModels, UpdateAllDownloadsSubscriptionsTogetherAndReportsFailuresOnce) {
  put(fileProfile(1, "Local one"));
  put(fileProfile(2, "Built", ProfileType::custom));
  put(urlProfile(3, "Good", "https://sub.example/good"));
  put(urlProfile(4, "Broken", "https://sub.example/broken"));
  // Only "good" is served; "broken" has no entry, and that makes its download fail.
  bench.served["https://sub.example/good"] = "proxies: []\n";
  ProfilesViewModel vm(&c());
  idle();
  EXPECT_EQ(labels(vm), (QStringList{"Local one", "Built", "Good", "Broken"}));
  vm.updateAll();
  // Read before idle(): the busy flag is set within the call itself, and that is what lets the
  // second call be ignored.
  EXPECT_TRUE(vm.updatingAll());
  vm.updateAll();  // ignored while the run goes on
  idle();
  EXPECT_FALSE(vm.updatingAll());
  // Two entries prove two things: the file and custom profiles were left out, and the second
  // updateAll() added no downloads.
  EXPECT_EQ(bench.downloads,
            (std::vector<std::string>{"https://sub.example/good", "https://sub.example/broken"}));
  // One report is expected, holding one line for the one failed profile. Both sizes are asserted
  // because the next line indexes into them.
  ASSERT_EQ(bench.messenger.failures.size(), 1u);
  ASSERT_EQ(bench.messenger.failures[0].size(), 1u);
  // rfind with position 0 is a starts-with test: the profile's name must lead the line, while the
  // reason after it is left open.
  EXPECT_EQ(bench.messenger.failures[0][0].rfind("Broken: ", 0), 0u)
      << bench.messenger.failures[0][0];
  EXPECT_EQ(bench.fileText(3), "proxies: []\n");
  EXPECT_TRUE(storedProfile(3)->lastUpdateDate.has_value());
}

TEST_F(ProfilesModels, UpdateAllWithoutSubscriptionsDownloadsAndReportsNothing) {
  put(fileProfile(1, "Local one"));
  put(fileProfile(2, "Built", ProfileType::custom));
  ProfilesViewModel vm(&c());
  vm.updateAll();
  idle();
  EXPECT_TRUE(bench.downloads.empty());
  EXPECT_TRUE(bench.messenger.failures.empty());
  // With nothing to download the run still has to end, or the busy flag would stay on.
  EXPECT_FALSE(vm.updatingAll());
}

TEST_F(ProfilesModels, CardsShowKindUsageCurrentMarkAndBusySpinner) {
  Profile sub = urlProfile(3, "Sub", "https://sub.example/a");
  // 2048 bytes are used but the total is 0, so the subtitle falls back to the kind.
  sub.subscriptionInfo = SubscriptionInfo{1024, 1024, 0, 0};
  put(sub);
  // Stored after profile 3 but listed before it, which is what makes the current index 0 below.
  put(fileProfile(1, "Local one"));
  c().notifier(currentProfileIdProvider).setValue(int64_t{1});
  ProfilesViewModel vm(&c());
  idle();
  EXPECT_EQ(cardRole(vm, "3", "subtitle").toString(), "Remote") << "a total of 0 is no usage";
  EXPECT_EQ(cardRole(vm, "3", "age").toString(), "") << "never updated: no age";
  EXPECT_TRUE(cardRole(vm, "1", "selected").toBool());
  EXPECT_EQ(vm.currentIndex(), 0) << "listed by id without an order";
  vm.select("3");
  idle();
  EXPECT_EQ(c().read(currentProfileIdProvider), std::optional<int64_t>(3));
  // Marks the profile busy by hand, without a download. The token returned by start() is handed
  // back with the key to end that same mark.
  const auto token = c().notifier(updatingKeysProvider).start(sub.updatingKey());
  idle();
  EXPECT_TRUE(cardRole(vm, "3", "updating").toBool());
  c().notifier(updatingKeysProvider).stop(sub.updatingKey(), token);
}

TEST_F(ProfilesModels, DeleteAsksNamingTheProfilesThatUseItAsProvider) {
  put(urlProfile(3, "Sub", "https://sub.example/a"));
  put(fileProfile(5, "Mine", ProfileType::custom));
  // The link between the two profiles is the label: a group of profile 5 names "Sub" in its use
  // list, and that is how deleting profile 3 comes to mention "Mine".
  ProxyGroup group;
  group.name = "Pick";
  group.profileId = 5;
  group.use = std::vector<std::string>{"Sub"};
  c().notifier(proxyGroupsProvider(5)).put(group);
  idle();
  ProfilesViewModel vm(&c());
  vm.askDelete("3");
  idle();
  // Asserted, since the recorded dialog is read by index right after.
  ASSERT_EQ(dialogs->openCount(), 1);
  EXPECT_TRUE(dialogs->shown[0].text.contains("Mine")) << dialogs->shown[0].text.toStdString();
  EXPECT_EQ(dialogs->shown[0].confirm, "Delete");
  EXPECT_TRUE(dialogs->shown[0].destructive);
  // Cancel and dismissal keep the profile; only Delete removes it.
  for (const QVariant& answer : {QVariant(false), QVariant()}) {
    dialogs->answer(answer);
    idle();
    EXPECT_NE(storedProfile(3), nullptr);
    vm.askDelete("3");
    idle();
  }
  dialogs->answer(true);
  idle();
  EXPECT_EQ(storedProfile(3), nullptr);
  // No other profile uses this one as a provider, so the plain question appears without a list of
  // names.
  vm.askDelete("5");
  idle();
  ASSERT_EQ(dialogs->openCount(), 1);
  EXPECT_EQ(dialogs->shown.back().text, currentAppLocalizations()->deleteTip("Profile"));
}

TEST_F(ProfilesModels, AddFromUrlStoresTheDownloadOrLeavesNothingBehind) {
  ProfilesViewModel vm(&c());
  QSignalSpy finished(&vm, &ProfilesViewModel::addFinished);
  EXPECT_EQ(vm.urlIssue(""), "Please enter the profile URL");
  EXPECT_EQ(vm.urlIssue("not a url"), "Please enter a valid profile URL");
  // Nothing is served under this address, so the import fails after it has started.
  vm.addFromUrl("https://sub.example/missing");
  EXPECT_TRUE(vm.adding());
  idle();
  EXPECT_FALSE(vm.adding());
  ASSERT_EQ(finished.size(), 1);
  // The signal's first argument tells success from failure; it is sent in both cases.
  EXPECT_FALSE(finished[0][0].toBool());
  EXPECT_TRUE(stored().empty()) << "a failed import keeps no half profile";
  ASSERT_FALSE(bench.messenger.notifiers.empty());
  EXPECT_EQ(bench.messenger.notifiers.back(),
            currentAppLocalizations()->networkConnectionError().toStdString());

  bench.served["https://sub.example/ok"] = "proxies: []\n";
  // The spaces around the address must be gone from both the request and the stored URL, or the
  // served entry would not be found.
  vm.addFromUrl("  https://sub.example/ok ");
  idle();
  ASSERT_EQ(stored().size(), 1u);
  const Profile added = stored().front();
  EXPECT_EQ(added.type, ProfileType::url);
  EXPECT_EQ(added.url, "https://sub.example/ok");
  EXPECT_EQ(bench.fileText(added.id), "proxies: []\n");
  EXPECT_TRUE(finished.back()[0].toBool());
}

TEST_F(ProfilesModels, AnInstallLinkExplainsItselfAndImportsNothing) {
  InstalledService<AppLinks> run;  // the run's link stream, as the Application installs it
  std::vector<std::string> links;
  // The listener writes into a local vector, so it is stopped before the results are compared and
  // the vector goes away.
  auto stop = appLinks().listen([&](const std::string& uri) { links.push_back(uri); });
  ProfilesViewModel vm(&c());
  const std::string link = "clash://install-config?url=https%3A%2F%2Fsub.example%2Fx";
  EXPECT_EQ(vm.urlIssue(QString::fromStdString(link)), "") << "the link is not refused as text";
  // The link passes the URL check and goes to the link stream instead of the downloader: the
  // stream carries it whole, still percent-encoded, and neither a download nor a profile follows.
  vm.addFromUrl(QString::fromStdString(link));
  idle();
  stop();
  EXPECT_EQ(links, std::vector<std::string>{link}) << "handed to the root's link handling";
  EXPECT_TRUE(bench.downloads.empty());
  EXPECT_TRUE(stored().empty());
}

TEST_F(ProfilesModels, AddFromFileChecksAndStoresTheChosenFile) {
  const auto source = bench.home / "office.yaml";
  std::ofstream(source) << "proxies: []\n";
  ProfilesViewModel vm(&c());
  // Each file dialog takes one queued entry, and an empty entry is a cancel. A test has to push an
  // entry before every call that opens a dialog.
  bench.chosenFiles.push_back(std::nullopt);  // cancelled: nothing
  vm.addFromFile();
  idle();
  EXPECT_TRUE(stored().empty());
  bench.chosenFiles.push_back(source.string());
  vm.addFromFile();
  idle();
  ASSERT_EQ(stored().size(), 1u);
  const Profile p = stored().front();
  EXPECT_EQ(p.type, ProfileType::file);
  // The label comes from the file's name without its extension: office.yaml gives "office".
  EXPECT_EQ(p.label, "office");
  EXPECT_EQ(bench.fileText(p.id), "proxies: []\n");
  // Each recorded check is a pair of the text and the key it was checked with; here the text alone
  // matters.
  EXPECT_EQ(bench.fake->checks.back().first, "proxies: []\n");
  // A file the core refuses is not added.
  bench.fake->verdicts[""] = "yaml: line 1: did not find expected key";
  // The file is the same as before and only the core's verdict has changed, so a count still at 1
  // is the work of the check.
  bench.chosenFiles.push_back(source.string());
  vm.addFromFile();
  idle();
  EXPECT_EQ(stored().size(), 1u);
  EXPECT_NE(bench.messenger.notifiers.back().find("did not find expected key"), std::string::npos);
}

TEST_F(ProfilesModels, SortSaveKeepsTheSheetOrderOverProfilesChangedMeanwhile) {
  put(fileProfile(1, "A"));
  put(fileProfile(2, "B"));
  put(fileProfile(3, "C"));
  ProfilesViewModel vm(&c());
  idle();
  // The delete's future is dropped here; the work itself is finished by the idle() calls that
  // follow.
  c().notifier(profilesProvider).del(2).ignore();  // deleted while the sheet was open
  put(fileProfile(4, "D"));                        // and one added
  // The sheet's order is 3 2 1. Profile 2 is gone and is skipped, and 4 was never in the sheet and
  // goes last, which gives C, A, D.
  vm.saveOrder({"3", "2", "1"});
  idle();
  EXPECT_EQ(labels(vm), (QStringList{"C", "A", "D"}));
}

// Shows the profile pages by recording their requests; the test finishes them.
class RecordingHost : public views::ViewHost {
 public:
  std::vector<QPointer<views::ViewRequest>> requests;
  // The host takes just the pages this view model and its flow open; other pages are declined.
  bool shows(views::PageId page) const override {
    using P = views::PageId;
    return page == P::ProfileEdit || page == P::ProfileExtend || page == P::CustomProfile ||
           page == P::ProfilesSort || page == P::ProfilePreview;
  }
  void take(views::ViewRequest* request) override { requests.emplace_back(request); }
};

// The page's flow holds no item: its questions go through the dialog port, its pages by id
// through the view requests, and what an answer does is its own.
TEST_F(ProfilesModels, ThePageFlowAsksThroughThePortAndOpensPagesById) {
  put(fileProfile(1, "Home"));
  put(urlProfile(2, "Office", "https://sub.example/2"));
  put(fileProfile(3, "Built", ProfileType::custom));
  ProfilesViewModel vm(&c());
  views::ProfilesPageFlow flow(&c());
  flow.setViewModel(&vm);
  RecordingHost host;
  // The host is a local object while the container belongs to the fixture, so it has to be removed
  // again before the test ends.
  c().read(views::viewRequestsProvider)->addHost(&host);
  idle();

  using P = views::PageId;
  // openEdit chooses the page by the profile's type: the subscription opens ProfileEdit and the
  // custom profile CustomProfile. The lambdas capture the flow by reference and run inside this
  // test only.
  const struct {
    const char* what;
    std::function<void()> open;
    P page;
    QString profileId;
  } opens[] = {
      {"edit a subscription", [&] { flow.openEdit("2"); }, P::ProfileEdit, "2"},
      {"edit a custom profile", [&] { flow.openEdit("3"); }, P::CustomProfile, "3"},
      {"extend a file", [&] { flow.openExtend("1"); }, P::ProfileExtend, "1"},
      {"a custom profile just made", [&] { flow.openCustom("3"); }, P::CustomProfile, "3"},
      {"a profile's runtime configuration", [&] { flow.openPreview("1"); }, P::ProfilePreview, "1"},
  };
  for (const auto& o : opens) {
    SCOPED_TRACE(o.what);
    // Counting from here shows that each action makes exactly one request, which is then finished
    // before the next row starts.
    const std::size_t before = host.requests.size();
    o.open();
    idle();
    ASSERT_EQ(host.requests.size(), before + 1);
    ASSERT_TRUE(host.requests.back());
    EXPECT_EQ(host.requests.back()->page(), o.page);
    EXPECT_EQ(host.requests.back()->args().profileId, o.profileId);
    host.requests.back()->finish();
  }

  // Rename: the stored name to start from, the name's check, and only a changed name stored.
  flow.openRename("3");
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::input);
  EXPECT_EQ(dialogs->shown.back().text, "Built");
  ASSERT_TRUE(dialogs->shown.back().validator);
  EXPECT_FALSE(dialogs->shown.back().validator("").isEmpty()) << "a name is required";
  dialogs->answer(QString("Built here"));
  idle();
  EXPECT_EQ(vm.storedLabel("3"), "Built here");

  // From a URL: the URL's check, and a cancel adds nothing.
  flow.openAddUrl();
  idle();
  // The list keeps answered dialogs too, so the count grows by one with each question: rename,
  // URL, then the QR code.
  ASSERT_EQ(dialogs->shown.size(), 2u);
  EXPECT_EQ(dialogs->shown.back().title, currentAppLocalizations()->importUrl());
  EXPECT_FALSE(dialogs->shown.back().validator("not a url").isEmpty());
  // Answering without a value is a cancel, so the three profiles stay three.
  dialogs->answer();
  idle();
  EXPECT_EQ(stored().size(), 3u);

  // A subscription's link as a QR code, under its name; a profile without a link shows none.
  flow.openQr("2");
  // An unknown id opens nothing, so the two calls together add a single dialog.
  flow.openQr("missing");
  idle();
  ASSERT_EQ(dialogs->shown.size(), 3u);
  EXPECT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::qrCode);
  EXPECT_EQ(dialogs->shown.back().title, "Office");
  EXPECT_EQ(dialogs->shown.back().text, "https://sub.example/2");

  // Sort: the sheet's rows are a snapshot, and its answer is the order saved.
  flow.openSort();
  idle();
  ASSERT_TRUE(host.requests.back());
  EXPECT_EQ(host.requests.back()->page(), P::ProfilesSort);
  // The rows travel as a plain object pointer in the request's arguments. qobject_cast returns
  // null for anything but an item model, hence the assertion before the row count.
  auto* rows = host.requests.back()->args().subject;
  ASSERT_TRUE(qobject_cast<QAbstractItemModel*>(rows));
  EXPECT_EQ(qobject_cast<QAbstractItemModel*>(rows)->rowCount(), 3);
  // The order is handed over before the request is finished, because the flow saves what the
  // request holds as its answer.
  host.requests.back()->answerOrder({"3", "1", "2"});
  host.requests.back()->finish();
  idle();
  EXPECT_EQ(labels(vm), (QStringList{"Built here", "Home", "Office"}));
  c().read(views::viewRequestsProvider)->removeHost(&host);
}

// The reveal scroll from the grid's measures: a current card below the viewport asks for a
// scroll that brings it in; one in view asks for none.
TEST_F(ProfilesModels, ThePageFlowAsksToScrollTheCurrentCardIntoView) {
  for (int64_t id = 1; id <= 6; ++id) put(fileProfile(id, "P" + std::to_string(id)));
  c().notifier(currentProfileIdProvider).setValue(int64_t{6});
  ProfilesViewModel vm(&c());
  views::ProfilesPageFlow flow(&c());
  flow.setViewModel(&vm);
  idle();
  // Ids 1 to 6 are listed in order, so the current profile 6 sits in row 5, the last one.
  ASSERT_EQ(vm.currentIndex(), 5);
  // One column of 100 high rows 10 apart under a 20 margin, 250 of it in view from the top.
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, QVariant>>{{"columns", 1},
                                                     {"itemHeight", 100.0},
                                                     {"spacing", 10.0},
                                                     {"paddingTop", 20.0},
                                                     {"paddingBottom", 20.0},
                                                     {"viewport", 250.0},
                                                     {"contentY", -20.0},
                                                     {"originY", -20.0},
                                                     {"contentHeight", 700.0}})
    flow.setProperty(name, value);
  // contentY starts equal to originY, both -20, so the view is at its very top and shows 250 of
  // the content.
  QSignalSpy scroll(&flow, &views::ProfilesPageFlow::scrollTo);
  flow.revealSelected();
  // Two calls in one turn are folded into a single signal, which comes only when the event loop
  // runs; hence processEvents() before the count.
  flow.revealSelected();  // once a turn
  QCoreApplication::processEvents();
  ASSERT_EQ(scroll.count(), 1);
  const double to = scroll.front().front().toDouble();
  // The sixth row (20 + 5 × 110 = 570 to 670 from the padded top) ends up inside the viewport.
  EXPECT_LE(to - (-20.0) + 0, 570.0);
  // Subtracting originY turns contentY into a distance from the padded top. The row fits when the
  // window starts at or before 570 and ends, 250 further, at or past 670.
  EXPECT_GE(to - (-20.0) + 250.0, 670.0);
  // Moves the content as a grid would after the signal. The card is now in view, so the count must
  // stay at 1.
  flow.setProperty("contentY", to);
  flow.revealSelected();
  QCoreApplication::processEvents();
  EXPECT_EQ(scroll.count(), 1) << "in view: no scroll";
}

TEST_F(ProfilesModels, ExportProposesTheLabelAsYamlAndWritesTheFile) {
  put(fileProfile(1, "Office.YML"));
  put(fileProfile(2, "Home"));
  bench.writeFile(1, "a: 1\n");
  bench.writeFile(2, "b: 2\n");
  ProfilesViewModel vm(&c());
  idle();
  const auto target = bench.home / "out.yaml";
  // The first export is cancelled, but its dialog was opened, so its proposed name is recorded all
  // the same.
  bench.chosenFiles.push_back(std::nullopt);
  vm.exportFile("1");
  idle();
  EXPECT_TRUE(bench.messenger.infos.empty()) << "a cancelled dialog shows nothing";
  bench.chosenFiles.push_back(target.string());
  vm.exportFile("2");
  idle();
  // "Office.YML" already ends in a YAML extension, whatever its case, and is proposed unchanged;
  // "Home" has none and gets .yaml.
  EXPECT_EQ(bench.proposedNames, (std::vector<std::string>{"Office.YML", "Home.yaml"}));
  std::ifstream in(target);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "b: 2\n");
  EXPECT_EQ(bench.messenger.infos, std::vector<std::string>{"Export successful"});
}

TEST_F(ProfilesModels, RenameStoresOnlyAChangedValidName) {
  put(fileProfile(5, "Mine", ProfileType::custom));
  ProfilesViewModel vm(&c());
  idle();
  EXPECT_EQ(vm.validateName(""), "Please enter the profile name");
  // Spaces alone pass: only an empty name is refused, the same rule the edit view applies.
  EXPECT_EQ(vm.validateName("  "), "");
  vm.rename("5", "Ours");
  idle();
  EXPECT_EQ(storedProfile(5)->label, "Ours");
}

struct EditModel : ProfilesModels {
  // Waits after setting the id so that the stored profile has filled the fields; values a test
  // sets afterwards are then edits on top of it.
  std::unique_ptr<views::ProfileEditViewModel> open(int64_t id) {
    auto vm = std::make_unique<views::ProfileEditViewModel>(&c());
    vm->setProfileId(QString::number(id));
    idle();
    return vm;
  }
};

TEST_F(EditModel, IssuesShowOnlyAfterSaveAndFollowTheInput) {
  put(urlProfile(3, "Sub", "https://sub.example/a"));
  auto vm = open(3);
  // The empty label is already an issue here, but issues stay hidden until the first save() turns
  // them on.
  vm->setProperty("label", QString());
  EXPECT_EQ(vm->issueField(), "") << "nothing before the first Save";
  QSignalSpy closed(vm.get(), &views::ProfileEditViewModel::closeRequested);
  vm->save();
  EXPECT_EQ(vm->issueField(), "label");
  EXPECT_EQ(closed.size(), 0);
  // From here nothing is saved again. Mending the label and entering a bad interval moves the
  // shown issue to the next field by itself.
  vm->setProperty("label", QStringLiteral("S"));
  vm->setProperty("autoUpdate", true);
  vm->setProperty("interval", QStringLiteral("0"));
  EXPECT_EQ(vm->issueField(), "autoUpdateInterval");
  EXPECT_EQ(vm->issueMessage(), "Please enter a valid interval");
}

TEST_F(EditModel, ANameChangeStoresWithoutDownloadAndANewUrlDownloadsAfterClosing) {
  put(urlProfile(3, "Sub", "https://sub.example/a"));
  bench.writeFile(3, "proxies: []\n");  // no missing file for the set-up to fetch
  bench.served["https://sub.example/b"] = "proxies: []\n";
  {
    // This model lives in a scope of its own, so the renaming view is gone before the second one
    // opens on the same profile.
    auto vm = open(3);
    QSignalSpy closed(vm.get(), &views::ProfileEditViewModel::closeRequested);
    vm->setProperty("label", QStringLiteral("Renamed"));
    vm->save();
    idle();
    EXPECT_EQ(closed.size(), 1);
  }
  EXPECT_EQ(storedProfile(3)->label, "Renamed");
  // A changed label alone does not concern the file, so nothing is fetched.
  EXPECT_TRUE(bench.downloads.empty());
  auto vm = open(3);
  vm->setProperty("url", QStringLiteral("https://sub.example/b"));
  vm->save();
  // The two steps of 299 ms and 2 ms lie on either side of 300 ms: the download has not started at
  // the first and has by the second.
  f->scheduler().advance(299ms);
  EXPECT_TRUE(bench.downloads.empty()) << "the download waits until the view has gone";
  f->scheduler().advance(2ms);
  idle();
  EXPECT_EQ(bench.downloads, std::vector<std::string>{"https://sub.example/b"});
  EXPECT_EQ(storedProfile(3)->url, "https://sub.example/b");
}

TEST_F(EditModel, ANewKeyOfAFileProfileChecksTheStoredFileAndNeverDownloads) {
  put(fileProfile(1, "Local"));
  bench.writeFile(1, "sealed: true\n");
  // Verdicts are looked up by key, so only a check with "wrong" is refused; "right" has no entry
  // and passes.
  bench.fake->verdicts["wrong"] = "the age secret key does not open this file";
  auto vm = open(1);
  ASSERT_TRUE(vm->hasFileInfo());
  QSignalSpy closed(vm.get(), &views::ProfileEditViewModel::closeRequested);
  vm->setProperty("ageSecretKey", QStringLiteral("wrong"));
  vm->save();
  idle();
  EXPECT_EQ(closed.size(), 0) << "a refused key keeps the view open";
  // A refused key must not reach the database, or the profile would keep a key that does not open
  // its file.
  EXPECT_EQ(storedProfile(1)->ageSecretKey, "");
  // The spaces are trimmed before the check as well as before storing, as the recorded pair below
  // shows.
  vm->setProperty("ageSecretKey", QStringLiteral(" right "));
  vm->save();
  idle();
  EXPECT_EQ(closed.size(), 1);
  EXPECT_EQ(storedProfile(1)->ageSecretKey, "right");
  EXPECT_EQ(bench.fake->checks.back(),
            std::make_pair(std::string("sealed: true\n"), std::string("right")));
  EXPECT_TRUE(bench.downloads.empty());
  // Checking with the new key reads the stored file but does not rewrite it: the text stays as it
  // was.
  EXPECT_EQ(bench.fileText(1), "sealed: true\n");
}

TEST_F(EditModel, AnUploadedFileIsCheckedOnSaveAndMayTurnOffAutoUpdate) {
  Profile sub = urlProfile(3, "Sub", "https://sub.example/a");
  // Automatic update is what raises the question on saving, as the next download would replace the
  // uploaded file.
  sub.autoUpdate = true;
  put(sub);
  bench.writeFile(3, "old: 1\n");
  const auto upload = bench.home / "new.yaml";
  std::ofstream(upload) << "new: 2\n";
  auto vm = open(3);
  bench.chosenFiles.push_back(upload.string());
  vm->uploadFile();
  idle();
  // The upload is only held by the view model at this point; the stored file is replaced on
  // saving.
  ASSERT_TRUE(vm->hasPendingFile());
  // "new: 2" and its newline are seven bytes.
  EXPECT_EQ(vm->fileSize(), "7B");
  QSignalSpy closed(vm.get(), &views::ProfileEditViewModel::closeRequested);
  vm->save();
  idle();
  ASSERT_EQ(dialogs->texts(), QStringList{currentAppLocalizations()->profileHasUpdate()});
  EXPECT_EQ(closed.size(), 0);
  // Confirming does both at once: the file is stored and automatic update is switched off.
  dialogs->answer(true);
  idle();
  EXPECT_EQ(closed.size(), 1);
  EXPECT_EQ(bench.fileText(3), "new: 2\n");
  EXPECT_FALSE(storedProfile(3)->autoUpdate);
  EXPECT_TRUE(bench.downloads.empty());
}

// Adding a file and uploading one in the edit view take the same check as a download: a web page
// and a bare rule list are refused in the catalog's words, and so is the core's refusal; the
// stored file stays as it was.
// Back with an uploaded file not saved yet asks first: Cancel closes and keeps the stored file,
// Confirm saves the new one and closes once it is stored. Without a pending file Back just goes.
TEST_F(EditModel, LeavingWithAnUnsavedFileAsksWhetherToSaveIt) {
  struct Case {
    const char* what;
    bool upload;
    QVariant answer;
    bool leavesAtOnce;
    const char* file;
  };
  const Case cases[] = {
      {"nothing pending", false, QVariant(), true, "old: 1\n"},
      {"pending, not saved", true, false, false, "old: 1\n"},
      {"pending, saved", true, true, false, "new: 2\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each round stores the profile and its old file afresh, since an earlier round may have
    // replaced the file.
    put(fileProfile(3, "Local"));
    bench.writeFile(3, "old: 1\n");
    const auto upload = bench.home / "new.yaml";
    std::ofstream(upload) << "new: 2\n";
    auto vm = open(3);
    if (k.upload) {
      bench.chosenFiles.push_back(upload.string());
      vm->uploadFile();
      idle();
      ASSERT_TRUE(vm->hasPendingFile());
    }
    // Forgets the dialogs of earlier rounds, so the texts compared below come from this one.
    dialogs->shown.clear();
    QSignalSpy closed(vm.get(), &views::ProfileEditViewModel::closeRequested);
    // leave() returns true when the view may close at once. With a pending file it returns false
    // and asks, and closing comes later through closeRequested.
    EXPECT_EQ(vm->leave(), k.leavesAtOnce);
    idle();
    if (!k.leavesAtOnce) {
      EXPECT_EQ(dialogs->texts(), QStringList{currentAppLocalizations()->fileIsUpdate()});
      EXPECT_EQ(closed.size(), 0);
      dialogs->answer(k.answer);
      idle();
      // Both answers close the view, once each; they differ only in which text the stored file
      // ends up with.
      EXPECT_EQ(closed.size(), 1);
      EXPECT_TRUE(vm->leave()) << "closing, Back no longer asks";
    }
    EXPECT_EQ(bench.fileText(3), k.file);
  }
}

TEST_F(EditModel, ImportedAndUploadedFilesTakeTheDownloadsCheck) {
  const auto& l10n = *currentAppLocalizations();
  struct Case {
    const char* content;
    const char* verdict;  // the core's answer
    std::string shown;    // the whole notice
  };
  // The first two rows have an empty verdict: the core would accept them, and the refusal comes
  // from looking at the content. The third looks like a profile and is refused by the core, whose
  // words are part of the notice.
  const Case cases[] = {
      {"<!DOCTYPE html>\n<html><body>Expired</body></html>\n", "",
       l10n.profileIsWebPage().toStdString()},
      {"payload:\n  - DOMAIN-SUFFIX,example.com\n", "", l10n.profileIsRuleList().toStdString()},
      {"proxies: [oops\n", "yaml: line 1: did not find expected ','",
       l10n.profileRejectedByCore("yaml: line 1: did not find expected ','").toStdString()},
  };
  Profile sub = urlProfile(3, "Sub", "https://sub.example/a");
  put(sub);
  bench.writeFile(3, "old: 1\n");
  const auto source = bench.home / "chosen.yaml";
  for (const auto& k : cases) {
    std::ofstream(source, std::ios::trunc) << k.content;
    bench.fake->verdicts[""] = k.verdict;
    // The notices pile up over the rounds, so the new one is found by counting from here.
    const auto before = bench.messenger.notifiers.size();
    {
      ProfilesViewModel vm(&c());
      bench.chosenFiles.push_back(source.string());
      vm.addFromFile();
      idle();
    }
    // Only the subscription stored at the start is left; a refused file adds no profile.
    EXPECT_EQ(stored().size(), 1u) << k.content;
    ASSERT_EQ(bench.messenger.notifiers.size(), before + 1) << k.content;
    EXPECT_NE(bench.messenger.notifiers.back().find(k.shown), std::string::npos)
        << bench.messenger.notifiers.back();

    auto vm = open(3);
    bench.chosenFiles.push_back(source.string());
    vm->uploadFile();
    idle();
    // Picking the file succeeds even with bad content. The check comes with save(), which then
    // neither closes the view nor touches the stored file.
    ASSERT_TRUE(vm->hasPendingFile());
    QSignalSpy closed(vm.get(), &views::ProfileEditViewModel::closeRequested);
    vm->save();
    idle();
    EXPECT_EQ(closed.size(), 0) << k.content;
    EXPECT_EQ(bench.fileText(3), "old: 1\n");
    EXPECT_NE(bench.messenger.notifiers.back().find(k.shown), std::string::npos)
        << bench.messenger.notifiers.back();
  }
}

// A chosen file that is no profile file at all (a folder, a FIFO nobody writes to, a missing or
// locked file, one over the download cap) is turned away in the catalog's words before it is read
// whole, on both roads; nothing is added, nothing is pending, and no folder is named.
TEST_F(EditModel, AChosenFileThatCannotBeReadIsToldInTheCatalogsWords) {
  const auto& l10n = *currentAppLocalizations();
  const auto folder = bench.home / "picked";
  std::filesystem::create_directories(folder / "folder.yaml");
  // Opening a FIFO for plain reading blocks until someone writes to it, so this entry would hang
  // the test if the file's kind were not looked at first.
  ASSERT_EQ(::mkfifo((folder / "pipe.yaml").c_str(), 0600), 0);
  std::ofstream(folder / "locked.yaml") << "proxies: []\n";
  std::filesystem::permissions(folder / "locked.yaml", std::filesystem::perms::none);
  // Sparse: over the cap on disk without writing it.
  std::ofstream(folder / "huge.yaml").close();
  // One byte past the cap is the smallest size that must be refused. The notice gives the cap in
  // whole mebibytes, hence the shift by 20.
  std::filesystem::resize_file(folder / "huge.yaml", kMaxDownloadBytes + 1);
  const auto unreadable = [&](const char* name) {
    return l10n.chosenFileUnreadable(QString::fromUtf8(name)).toStdString();
  };
  struct Case {
    const char* name;
    std::string shown;  // the whole notice
  };
  // "gone.yaml" is never created. Size has a notice of its own, while the other rows share one
  // that names the file.
  const Case cases[] = {
      {"folder.yaml", unreadable("folder.yaml")},
      {"pipe.yaml", unreadable("pipe.yaml")},
      {"gone.yaml", unreadable("gone.yaml")},
      {"locked.yaml", unreadable("locked.yaml")},
      {"huge.yaml",
       l10n.downloadTooLarge(static_cast<qint64>(kMaxDownloadBytes >> 20)).toStdString()},
  };
  put(urlProfile(3, "Sub", "https://sub.example/a"));
  bench.writeFile(3, "old: 1\n");
  for (const auto& k : cases) {
    // Root reads a mode-000 file anyway: the case says nothing there.
    if (std::string(k.name) == "locked.yaml" && ::geteuid() == 0) continue;
    const std::string chosen = (folder / k.name).string();
    const auto before = bench.messenger.notifiers.size();
    {
      ProfilesViewModel vm(&c());
      bench.chosenFiles.push_back(chosen);
      vm.addFromFile();
      idle();
    }
    EXPECT_EQ(stored().size(), 1u) << k.name;
    ASSERT_EQ(bench.messenger.notifiers.size(), before + 1) << k.name;
    EXPECT_NE(bench.messenger.notifiers.back().find(k.shown), std::string::npos)
        << bench.messenger.notifiers.back();
    // The notice gives the file's name only; the path of its folder must not appear in it.
    EXPECT_EQ(bench.messenger.notifiers.back().find(folder.string()), std::string::npos);

    auto vm = open(3);
    bench.chosenFiles.push_back(chosen);
    vm->uploadFile();
    idle();
    // Unlike a file with bad content, one that cannot be read fails at the upload, so nothing is
    // held for a later save.
    EXPECT_FALSE(vm->hasPendingFile()) << k.name;
    // Two more than before: one notice from adding and one from uploading.
    ASSERT_EQ(bench.messenger.notifiers.size(), before + 2) << k.name;
    EXPECT_NE(bench.messenger.notifiers.back().find(k.shown), std::string::npos)
        << bench.messenger.notifiers.back();
    EXPECT_EQ(bench.fileText(3), "old: 1\n");
  }
  std::filesystem::permissions(folder / "locked.yaml", std::filesystem::perms::owner_all);
}

// The pages a profile opens are those with a page id: a custom card edits, a profile's file goes
// to the configuration editor and comes back pending. The scripts page has no id yet and is never
// offered.
TEST_F(EditModel, TheProfilePagesAreThoseWithAnId) {
  // Shared, because the lambda below keeps its own reference to the list the test reads.
  auto edits = std::make_shared<std::vector<views::ConfigEdit>>();
  auto editor = std::make_shared<views::ConfigEditor>();
  // Plays an editor that saves at once: it returns the text it was given with one more line, in a
  // future that is already ready.
  editor->edit = [edits](views::ConfigEdit edit) {
    edits->push_back(edit);
    return async::makeReadyFuture(std::optional<std::string>(edit.text + "b: 2\n"));
  };
  // The subscription belongs to the old fixture's container, so it is let go before that fixture
  // is destroyed. A new fixture follows because the editor is an override given at construction;
  // from there on c() is the new container, and the listener and profile are set up anew.
  keep = {};
  f.reset();
  f = std::make_unique<ViewFixture>(bench.overrides(
      {RecordingDialogs::in(dialogs), views::configEditorProvider.overrideWithValue(
                                          std::shared_ptr<const views::ConfigEditor>(editor))}));
  keep = c().listen(configProvider, [](const Config*, const Config&) {});
  put(fileProfile(1, "Local"));
  bench.writeFile(1, "a: 1\n");

  // The script extension leads to the scripts page.
  {
    test::RecordingViewHost host(c());
    views::ProfileExtendViewModel extend(&c());
    extend.setProfileId("1");
    idle();
    extend.openScripts();
    idle();
    EXPECT_EQ(host.pages(), (std::vector<views::PageId>{views::PageId::Scripts}));
  }

  auto vm = open(1);
  vm->editFile();
  idle();
  ASSERT_EQ(edits->size(), 1u);
  EXPECT_EQ((*edits)[0].title, "Local");
  EXPECT_EQ((*edits)[0].text, "a: 1\n");
  EXPECT_EQ((*edits)[0].schema, EditorSchema::config);
  EXPECT_FALSE((*edits)[0].onLeave) << "a whole file is saved, not applied on leaving";
  // The edited text comes back as a pending file, just like an upload, and is stored only on
  // saving.
  EXPECT_TRUE(vm->hasPendingFile());
  EXPECT_EQ(vm->notice(), "");
  vm.reset();
}

TEST_F(ProfilesModels, ApplyNowFollowsTheBaselineAndLastsAtLeast600ms) {
  put(urlProfile(3, "Sub", "https://sub.example/a"));
  put(urlProfile(4, "Other", "https://sub.example/b"));
  // Downloaded before: a set-up whose file is missing fetches it, and here that fails.
  bench.writeFile(3, "proxies: []\n");
  c().notifier(currentProfileIdProvider).setValue(int64_t{3});
  idle();
  views::ProfileExtendViewModel other(&c());
  other.setProfileId("4");
  idle();
  // Changes an input of profile 4 while 3 is current, which must not bring up the button.
  other.setExtendType("script");
  idle();
  EXPECT_FALSE(other.applyShown()) << "never for a profile that is not current";

  views::ProfileExtendViewModel vm(&c());
  vm.setProfileId("3");
  idle();
  // Remembered rather than assumed, since whether something is unapplied at opening depends on the
  // set-up before it. Going back to the first type must give this same value again.
  const bool unappliedAtOpening = vm.applyShown();
  vm.setExtendType("script");
  idle();
  EXPECT_EQ(vm.extendType(), "script");
  EXPECT_TRUE(vm.applyShown());
  vm.setExtendType("standard");
  idle();
  EXPECT_EQ(vm.applyShown(), unappliedAtOpening) << "back to the baseline";
  vm.setExtendType("script");
  idle();
  vm.applyNow();
  // The apply lasts at least 600 ms. At 100 ms it still runs and keeps the button shown; the next
  // step reaches 700 ms, past that minimum.
  f->scheduler().advance(100ms);
  EXPECT_TRUE(vm.applying());
  EXPECT_TRUE(vm.applyShown());
  f->scheduler().advance(600ms);
  idle();
  EXPECT_FALSE(vm.applying());
  // The inputs just applied become the new baseline, so "script" no longer counts as a change.
  EXPECT_FALSE(vm.applyShown());
  // Searched for rather than compared, because other messages may have been recorded on the way.
  EXPECT_NE(std::find(bench.messenger.infos.begin(), bench.messenger.infos.end(), "Applied"),
            bench.messenger.infos.end());
}

TEST_F(ProfilesModels, ChoosingTheSameScriptAgainClearsIt) {
  put(urlProfile(3, "Sub", "https://sub.example/a"));
  views::ProfileExtendViewModel vm(&c());
  vm.setProfileId("3");
  idle();
  Script s = Script::create("Rewrite");
  c().notifier(scriptsProvider).put(s);
  idle();
  ASSERT_EQ(vm.scripts().size(), 1);
  vm.chooseScript(QString::number(s.id));
  idle();
  EXPECT_EQ(storedProfile(3)->scriptId, std::optional<int64_t>(s.id));
  // A second choice of the same id is a toggle: the stored script id becomes empty instead of
  // being written again.
  vm.chooseScript(QString::number(s.id));
  idle();
  EXPECT_FALSE(storedProfile(3)->scriptId.has_value());
}

TEST_F(ProfilesModels, StandardSelectionTargetAndGlobalSwitches) {
  put(urlProfile(3, "Sub", "https://sub.example/a"));
  put(urlProfile(4, "Other", "https://sub.example/b"));
  // The last argument is the rule's id, and the view model takes it as text: "12" below is the
  // second rule and "21" the global one.
  c().notifier(profileRulesProvider(3))
      .putAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN,a.example,DIRECT", 11),
                                            Rule::parse("DOMAIN,b.example,REJECT", 12)}));
  c().notifier(globalRulesProvider)
      .putAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN-SUFFIX,ads.example,REJECT", 21)}));
  idle();
  views::ProfileStandardViewModel vm(&c());
  vm.setProfileId("3");
  // A second model on another profile shows that a global switch changes one profile and leaves
  // the other alone.
  views::ProfileStandardViewModel forOther(&c());
  forOther.setProfileId("4");
  idle();
  {
    // The MATCH target's sheet works on this model; the global switches are this profile's.
    test::RecordingViewHost host(
        c(), {views::PageId::ProfileTargets, views::PageId::ProfileGlobalRules});
    // The two pages get their data differently: the targets page receives this very model, the
    // global rules page just a profile id.
    vm.openTargets();
    forOther.openGlobalRules();
    ASSERT_EQ(host.pages(), (std::vector<views::PageId>{views::PageId::ProfileTargets,
                                                        views::PageId::ProfileGlobalRules}));
    EXPECT_EQ(host.shown[0].args.model, &vm);
    EXPECT_EQ(host.shown[1].args.profileId, "4");
  }
  ASSERT_EQ(vm.rules().size(), 2);
  vm.selectAll();
  EXPECT_EQ(vm.selectedCount(), 2);
  vm.selectAll();
  EXPECT_EQ(vm.selectedCount(), 0) << "select all twice selects nothing";
  // Selects the second rule only, so one of the two must be left after the delete.
  vm.toggleSelected("12");
  // Delete asks first: a cancel keeps the rules and the selection.
  vm.askDeleteSelected();
  idle();
  ASSERT_EQ(dialogs->openCount(), 1);
  EXPECT_EQ(dialogs->shown.back().text, "Are you sure you want to delete the selected Rule?");
  EXPECT_TRUE(dialogs->shown.back().destructive);
  dialogs->answer(false);
  idle();
  EXPECT_EQ(vm.rules().size(), 2);
  EXPECT_EQ(vm.selectedCount(), 1);
  vm.askDeleteSelected();
  // Answered without an idle() in between, so the question has to be open as soon as
  // askDeleteSelected() returns.
  dialogs->answer(true);
  idle();
  ASSERT_EQ(vm.rules().size(), 1);
  // The selection is dropped with the rules, so it cannot go on counting ids that no longer exist.
  EXPECT_EQ(vm.selectedCount(), 0);

  vm.setMatchTarget("REJECT");
  idle();
  EXPECT_EQ(storedProfile(3)->matchTarget, std::optional<std::string>("REJECT"));
  // The empty text is the value of the "Follow profile" entry and is stored as no target, not as
  // an empty string.
  vm.setMatchTarget("");
  idle();
  EXPECT_FALSE(storedProfile(3)->matchTarget.has_value()) << "follow profile stores no target";
  EXPECT_EQ(vm.matchTargetText(), "Follow profile");

  ASSERT_EQ(vm.globalRules().size(), 1);
  // The switch is kept per profile and leaves the rule itself untouched, so the other model still
  // sees it applying.
  vm.setGlobalRuleEnabled("21", false);
  idle();
  EXPECT_FALSE(vm.globalRules()[0].applies);
  EXPECT_TRUE(forOther.globalRules()[0].applies) << "switched off for this profile only";
  // The query matches nothing. The list is then both empty and filtered, which lets a view tell
  // "no match" from "no rules".
  vm.setQuery("nothing-like-it");
  EXPECT_TRUE(vm.globalRules().empty());
  EXPECT_TRUE(vm.globalEmpty());
  EXPECT_TRUE(vm.globalFiltered());
}

// A page's binding sets the profile while the view is built, before its view model has a
// container: each view model takes it once it runs on one, as QML sets and reads it.
TEST_F(ProfilesModels, AProfileSetBeforeTheContainerIsBoundShowsOnceBound) {
  Profile sub = urlProfile(3, "Sub", "https://sub.example/a");
  sub.extendType = ExtendType::script;
  put(sub);
  bench.writeFile(3, "proxies: []\n");
  c().notifier(profileRulesProvider(3))
      .putAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN,a.example,DIRECT", 11),
                                            Rule::parse("DOMAIN,b.example,REJECT", 12)}));
  idle();
  struct Case {
    const char* what;
    std::function<std::unique_ptr<ui::ViewModel>()> make;
    // Keyed by the address of the literals, which is enough here because the map is only walked
    // and never searched by name.
    std::map<const char*, QVariant> shown;
    const char* listed = nullptr;  // a list model property and its row count
    int rows = 0;
  };
  const std::vector<Case> cases{
      {"edit",
       [] { return std::make_unique<views::ProfileEditViewModel>(); },
       {{"type", "url"}, {"label", "Sub"}, {"url", "https://sub.example/a"}}},
      {"extend",
       [] { return std::make_unique<views::ProfileExtendViewModel>(); },
       {{"extendType", "script"}, {"applyEnabled", true}}},
      {"standard",
       [] { return std::make_unique<views::ProfileStandardViewModel>(); },
       {},
       "rules",
       2},
      {"preview",
       [] { return std::make_unique<views::ProfilePreviewViewModel>(); },
       {{"title", "Sub"}, {"loaded", true}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto vm = k.make();
    // With no container to read from yet, setting the id must only store it.
    EXPECT_NO_THROW(vm->setProperty("profileId", QStringLiteral("3")));
    // Binding the container is what loads the profile already set; the id is not set a second
    // time.
    vm->runOn(c());
    idle();
    EXPECT_EQ(vm->property("profileId").toString(), "3");
    for (const auto& [name, value] : k.shown) EXPECT_EQ(vm->property(name), value) << name;
    if (k.listed) {
      EXPECT_EQ(vm->property(k.listed).value<QAbstractItemModel*>()->rowCount(), k.rows);
    }
    // Each model is destroyed and its remaining work run off before the next one is made, so the
    // cases do not overlap.
    vm.reset();
    idle();
  }
}

}  // namespace
}  // namespace tw::test
