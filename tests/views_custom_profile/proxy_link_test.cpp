// The proxy editor's own share link (the quick-edit dialog: one link, read by the core, laid onto
// the held proxy) and a proxy's value lists and entry maps on the list page, both working on the
// proxy held in the editor's scope.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../views_profiles/bench_model_test.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/editor_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/share_link_codec.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/import/share_link_edit.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "ui/form/list_entry_form.h"
#include "viewkit/map_entry_form.h"
#include "views/custom_profile/proxy_editor_view_model.h"
#include "views/custom_profile/proxy_values_page.h"

namespace tw::test {
namespace {

using views::ProxyEditorViewModel;
using views::ProxyValuesPage;

// A stand-in for the core's link calls. A proxy of a type in `linkable` is written as
// "<type>://<name>@<server>"; such a link reads back as name, type, server and port only (a link
// carries nothing else), "<type>://@<server>" without a name; "two://" reads as two proxies and
// anything else as none.
struct LinkCore {
  // Counts encode calls, not the proxies in them.
  int encodes = 0;
  std::vector<std::vector<std::string>> decoded;  // the links of each decode call
  // Read when encode is called rather than when the codec is built, so a test can switch it on
  // after SetUp.
  bool encodeFails = false;
  // A proxy of any other type is encoded as an empty string, meaning that it has no link.
  std::set<std::string> linkable = {"ss", "vless", "trojan"};

  static std::optional<Json> read(const std::string& link) {
    const auto scheme = link.find("://");
    const auto at = link.find('@');
    if (scheme == std::string::npos || at == std::string::npos || at < scheme) return std::nullopt;
    Json d{{"type", link.substr(0, scheme)}, {"server", link.substr(at + 1)}, {"port", 443}};
    const std::string name = link.substr(scheme + 3, at - scheme - 3);
    if (!name.empty()) d["name"] = name;
    return d;
  }
  // Builds the encode and decode functions over this object, so calls made by the editor show up
  // in its counters. Both return one result per input in the same order, which lets the caller
  // match answers to questions by index.
  ShareLinkCodec codec() {
    return {[this](std::vector<Json> defs) {
              ++encodes;
              // The failure arrives through the future and not as a throw from the call, so it
              // tests the editor's asynchronous error path.
              if (encodeFails)
                return async::makeFailedFuture<std::vector<std::string>>(
                    std::make_exception_ptr(std::runtime_error("core is down")));
              std::vector<std::string> out;
              for (const Json& d : defs) {
                const std::string type = d.value("type", "");
                out.push_back(linkable.contains(type)
                                  ? type + "://" + d.value("name", "") + "@" + d.value("server", "")
                                  : std::string());
              }
              return async::makeReadyFuture(std::move(out));
            },
            [this](std::vector<std::string> links) {
              decoded.push_back(links);
              std::vector<std::vector<Json>> out;
              for (const std::string& l : links) {
                std::vector<Json> defs;
                if (l.starts_with("two://"))
                  defs = {*read("ss://a@x"), *read("ss://b@y")};
                else if (auto d = read(l))
                  defs.push_back(*d);
                // An unreadable link adds an empty list instead of being skipped, so the results
                // stay lined up with the links.
                out.push_back(std::move(defs));
              }
              return async::makeReadyFuture(std::move(out));
            }};
  }
};

// A complete ss proxy with `more` laid over it; a key present in both takes the value from `more`.
CustomProxy stored(int64_t id, const std::string& name, Json more = Json::object()) {
  CustomProxy p;
  p.id = id;
  p.definition = Json{{"name", name},
                      {"type", "ss"},
                      {"server", "hk.example"},
                      {"port", 443},
                      {"cipher", "aes-128-gcm"},
                      {"password", "pw"}};
  for (const auto& [k, v] : more.items()) p.definition[k] = v;
  return p;
}

struct ProxyLinkModels : BenchModelTest {
  LinkCore core;

  std::vector<state::Override> extraOverrides() override {
    // Links go through LinkCore, and the validator accepts everything by returning an empty
    // complaint for each definition.
    return {shareLinkCodecProvider.overrideWithValue(core.codec()),
            proxyValidatorProvider.overrideWithValue([](std::vector<Json> defs) {
              return async::makeReadyFuture(std::vector<std::string>(defs.size()));
            })};
  }
  void SetUp() override {
    BenchModelTest::SetUp();
    // HK carries udp and plugin, which a link cannot express, so a test can see whether they
    // survive a new link. JP is there to make a name already taken.
    c().notifier(customProxiesProvider)
        .setAll({stored(1, "HK", {{"udp", true}, {"plugin", "obfs"}}), stored(2, "JP")});
    idle();
  }

  // Opens an editor on the stored proxy, or on a new one for nullopt, and returns it once queued
  // loading has finished.
  std::unique_ptr<ProxyEditorViewModel> editorOf(std::optional<int64_t> id) {
    auto vm = std::make_unique<ProxyEditorViewModel>(&c());
    vm->edit(id);
    idle();
    return vm;
  }
  // Opens the dialog and answers its encode: the dialog is the newest shown.
  const RecordingDialogs::Shown& openLink(ProxyEditorViewModel& vm) {
    // The held proxy is encoded before the dialog appears, so the dialog can be read only after
    // idle().
    vm.quickEdit();
    idle();
    return dialogs->shown.back();
  }
  // Confirms `text` as the dialog does: its check first, and it closes only on an empty answer.
  QString confirm(const QString& text) {
    const auto& shown = dialogs->shown.back();
    EXPECT_EQ(shown.kind, RecordingDialogs::Kind::input);
    // submit() returns a future with the problem text, where empty means accepted. Only then is
    // the dialog answered, which closes it; otherwise it stays open for another try. A failed
    // future is reported as "failed", so it cannot pass for an empty answer.
    auto answer = shown.submit(text);
    idle();
    EXPECT_TRUE(answer.isReady());
    const QString problem = answer.hasValue() ? answer.value() : QString("failed");
    if (problem.isEmpty()) dialogs->answer(text);
    idle();
    return problem;
  }
};

TEST_F(ProxyLinkModels, TheDialogStartsFromTheHeldProxysLinkAndAnUnchangedOneChangesNothing) {
  auto vm = editorOf(1);
  const auto& shown = openLink(*vm);
  EXPECT_EQ(shown.title, "Quick edit");
  EXPECT_EQ(shown.text, "ss://HK@hk.example");
  EXPECT_EQ(shown.confirm, "Confirm");
  EXPECT_EQ(shown.hint, QString::fromUtf8("vless://\u2026"));
  EXPECT_EQ(core.encodes, 1) << "one encode of the held definition";
  const CustomProxy before = vm->held();
  // The spaces and the line break around the link are ignored: what remains equals the starting
  // link, so nothing is decoded and nothing changes.
  EXPECT_EQ(confirm("  ss://HK@hk.example \n"), "");
  EXPECT_TRUE(core.decoded.empty()) << "the link as it came is not read again";
  EXPECT_EQ(vm->held(), before);
  EXPECT_EQ(dialogs->openCount(), 0);
}

TEST_F(ProxyLinkModels, TextThatIsNotOneProxyIsRefusedAndTheDialogStaysOpen) {
  auto vm = editorOf(1);
  openLink(*vm);
  const CustomProxy before = vm->held();
  struct Case {
    const char* what;
    QString text;
    QString problem;
  };
  // The last text is one character over the limit, 16385 against 16384.
  const std::vector<Case> cases = {
      {"two proxies", "two://x",
       "Enter one link here; edit several from the quick edit of the list"},
      {"nothing readable", "hello", "No proxy could be read from the links"},
      {"longer than a link may be", QString(int(kShareLinkMaxLength) + 1, 'a'),
       "A share link may be at most 16384 characters long."},
  };
  // The cases share one dialog: a refusal leaves it open, so the next text is submitted to the
  // same one.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(confirm(k.text), k.problem);
    EXPECT_EQ(dialogs->openCount(), 1);
    EXPECT_EQ(vm->held(), before);
  }
  // Three texts were submitted but two were decoded, because the length is checked first.
  ASSERT_EQ(core.decoded.size(), 2u) << "an overlong text never reaches the core";
  // The starting link is read along with the new one because its reading shows which fields of the
  // held proxy a link fails to carry.
  EXPECT_EQ(core.decoded[0], (std::vector<std::string>{"two://x", "ss://HK@hk.example"}))
      << "the entered link and the starting one in one call";
}

TEST_F(ProxyLinkModels, ALinkReplacesTheFormUnderAFreeNameAndKeepsWhatALinkCannotCarry) {
  // The profile and its group "Auto" make a group name that an incoming proxy must avoid.
  Profile profile;
  profile.id = 7;
  profile.type = ProfileType::custom;
  profile.label = "Built";
  profile.autoUpdate = false;
  bench.putProfile(c(), profile);
  idle();
  ProxyGroup group;
  group.profileId = 7;
  group.id = 1;
  group.name = "Auto";
  group.proxies = std::vector<std::string>{"DIRECT"};
  c().notifier(proxyGroupsProvider(7)).put(group);
  idle();
  struct Case {
    const char* what;
    QString link;
    std::string name;
    bool keepsUnlinked;  // udp and plugin, which the old link's reading lacked
  };
  // A taken name gets a numbered suffix: JP belongs to the other stored proxy, so it becomes
  // "JP-01". HK is the edited proxy's own name and does not count as taken. The name "-12" is not
  // used at all and the server stands in as the name.
  const std::vector<Case> cases = {
      {"a link without a name keeps the held name", "ss://@new.example", "HK", true},
      {"named like itself", "ss://HK@new.example", "HK", true},
      {"named like another stored proxy", "ss://JP@new.example", "JP-01", true},
      {"named like a proxy group", "ss://Auto@new.example", "Auto-01", true},
      {"named like a built-in target", "ss://DIRECT@new.example", "DIRECT-01", true},
      {"a hyphen and digits take the server", "ss://-12@new.example", "new.example", true},
      {"another type takes only what the link gives", "vless://V@new.example", "V", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case opens a new editor, and since no case saves, each starts again from the stored HK.
    auto vm = editorOf(1);
    const int generation = vm->formGeneration();
    openLink(*vm);
    EXPECT_EQ(confirm(k.link), "");
    const CustomProxy held = vm->held();
    EXPECT_EQ(held.id, 1);
    EXPECT_EQ(held.name(), k.name);
    EXPECT_EQ(held.server().value_or(""), "new.example");
    // A link of the same type keeps udp and plugin, because the old link's reading did not have
    // them either. With vless the type changes, and settings of the old ss proxy are dropped.
    EXPECT_EQ(held.definition.contains("udp"), k.keepsUnlinked);
    EXPECT_EQ(held.definition.contains("plugin"), k.keepsUnlinked);
    EXPECT_GT(vm->formGeneration(), generation) << "every text row takes the new values";
    EXPECT_EQ(c().read(customProxiesProvider).valueOrNull()->front().name(), "HK")
        << "nothing is stored before the save";
  }
}

TEST_F(ProxyLinkModels, AProxyWithoutALinkStartsEmptyAndTakesExactlyTheNewLink) {
  // With encoding failing there is no starting link, which is the situation this test needs.
  core.encodeFails = true;
  auto vm = editorOf(std::nullopt);
  vm->setText("name", "Mine");
  const auto& shown = openLink(*vm);
  EXPECT_EQ(shown.text, "") << "a failed encode opens an empty field";
  // The link has an empty name, so the name typed earlier, "Mine", must remain.
  EXPECT_EQ(confirm("trojan://@t.example"), "");
  ASSERT_EQ(core.decoded.size(), 1u);
  EXPECT_EQ(core.decoded[0].size(), 1u) << "no starting link to read";
  // Compares the whole definition, so any key left over from the blank proxy would fail the test.
  EXPECT_EQ(vm->held().definition,
            (Json{{"name", "Mine"}, {"type", "trojan"}, {"server", "t.example"}, {"port", 443}}))
      << "the held name, and nothing of the blank proxy the link does not give";
}

// The value pages: a list or map row opens its page by id with a page model on the editor's
// scope, and every step writes the held proxy at once.
struct ProxyValueModels : ProxyLinkModels {
  // Held by the fixture instead of the test, because pages opened on it use its scope and TearDown
  // has to control when it goes.
  std::unique_ptr<ProxyEditorViewModel> vm;

  void TearDown() override {
    // Queued work finishes while the editor still exists, then the editor and its scope go, and
    // the base fixture ends last.
    idle();
    vm.reset();  // before its container
    ProxyLinkModels::TearDown();
  }

  // Stored under id 5, beside the proxies 1 and 2 from SetUp, and then opened in the editor.
  void editStored(Json definition) {
    CustomProxy p;
    p.id = 5;
    p.definition = std::move(definition);
    c().notifier(customProxiesProvider).put(p);
    idle();
    vm = editorOf(5);
  }
  // Null when the form has no such row. The tests look the row up again after a change instead of
  // keeping the pointer.
  const ui::ProxyFormRow* row(const std::string& key) { return vm->rowModel().find(key); }
  // The page the row opens: its request carries a page model on the editor's scope; the test
  // keeps one of its own over the same target (the recording host closes the request at once).
  std::unique_ptr<ProxyValuesPage> open(const std::string& key) {
    // Takes the editor's page requests in place of a real window, and lives just for this call.
    RecordingViewHost host(c(), {views::PageId::CustomProxyValues});
    vm->openValues(QString::fromStdString(key));
    EXPECT_EQ(host.pages(), std::vector<views::PageId>{views::PageId::CustomProxyValues});
    auto* opened =
        host.shown.empty() ? nullptr : qobject_cast<ProxyValuesPage*>(host.shown.back().args.model);
    EXPECT_TRUE(opened);
    if (!opened) return nullptr;
    EXPECT_EQ(opened->parent(), vm.get()) << "it goes with the editor at the latest";
    // Built on the scope's container, not the root one, so that its writes reach the same held
    // proxy the editor shows.
    auto page = std::make_unique<ProxyValuesPage>(vm->scope()->container(), opened->target());
    idle();
    return page;
  }
  static std::vector<std::string> titles(ProxyValuesPage& page) {
    std::vector<std::string> out;
    for (int i = 0; i < page.page().rows().rowCount(); ++i)
      out.push_back(page.page().rows().at(i).title);
    return out;
  }
};

TEST_F(ProxyValueModels, AValueListIsEditedInTheHeldProxyAndAnEmptyListRemovesTheKey) {
  // alpn is stored here as a plain text and not as a list, the form the page must also accept.
  editStored({{"name", "T"},
              {"type", "trojan"},
              {"server", "t"},
              {"port", 443},
              {"password", "pw"},
              {"alpn", "h2"}});
  ASSERT_TRUE(row("alpn"));
  EXPECT_EQ(row("alpn")->kind, ui::ProxyRowKind::list) << "list rows are offered";
  std::unique_ptr<ProxyValuesPage> page = open("alpn");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->target().title.toStdString(), row("alpn")->label);
  EXPECT_EQ(titles(*page), std::vector<std::string>{"h2"}) << "a single text is one item";

  page->add();
  auto* form = dialogs->lastForm<ui::ListEntryForm>(RecordingDialogs::Kind::listEntry);
  ASSERT_TRUE(form);
  form->toggleBatch();
  // In batch mode each line is an item, so this adds two values at once after the existing "h2".
  form->setBatchText("http/1.1\nh3");
  // submit() validates the entry and answer(true) then closes the dialog as confirmed; the page
  // writes after both.
  ASSERT_TRUE(form->submit());
  dialogs->answer(true);
  idle();
  EXPECT_EQ(vm->held().definition["alpn"], (Json{"h2", "http/1.1", "h3"}))
      << "appended in the order given, stored as a list";
  EXPECT_EQ(titles(*page), (std::vector<std::string>{"h2", "http/1.1", "h3"}));

  page->edit("http/1.1");
  // A new dialog brings a new form, so the pointer is fetched again.
  form = dialogs->lastForm<ui::ListEntryForm>(RecordingDialogs::Kind::listEntry);
  ASSERT_TRUE(form);
  form->setText("h2c");
  ASSERT_TRUE(form->submit());
  dialogs->answer(true);
  idle();
  // The list is h2, h2c, h3 at this point; moving index 2 to index 0 gives h3, h2, h2c.
  page->list()->reorder(2, 0);
  idle();
  EXPECT_EQ(vm->held().definition["alpn"], (Json{"h3", "h2", "h2c"})) << "edited in place, moved";

  page->list()->selectAll();
  page->list()->deleteSelected();
  // Deleting the selection asks for confirmation first, so nothing is removed until this answer.
  dialogs->answer(true);
  idle();
  EXPECT_FALSE(vm->held().definition.contains("alpn")) << "no values: no key";
  // The row must still be there and read "None": a missing row would give an empty text and fail.
  EXPECT_EQ(row("alpn") ? row("alpn")->value : "", "None");
  for (const CustomProxy& p : *c().read(customProxiesProvider).valueOrNull())
    if (p.id == 5) EXPECT_EQ(p.definition.value("alpn", Json()), "h2") << "only the save stores";
}

TEST_F(ProxyValueModels, AnEntryMapKeepsItsSubFieldAndUnchangedValuesExactly) {
  editStored({{"name", "V"},
              {"type", "vless"},
              {"server", "v"},
              {"port", 443},
              {"uuid", "0b6a4e4c-8f7d-4c7e-9a55-3c3f7b8f2f11"},
              {"network", "ws"},
              {"ws-opts", {{"headers", {{"Host", "h.example"}, {"X-N", 5}}}}}});
  // The page edits the nested map at ws-opts, headers. Its Host entry has a row of its own in the
  // form, so the page does not list it but must preserve it on each write.
  ASSERT_TRUE(row("wsHeaders"));
  std::unique_ptr<ProxyValuesPage> page = open("wsHeaders");
  ASSERT_TRUE(page);
  EXPECT_EQ(titles(*page), std::vector<std::string>{"X-N"}) << "Host is its own row's";

  page->add();
  auto* form = dialogs->lastForm<ui::MapEntryForm>(RecordingDialogs::Kind::mapEntry);
  ASSERT_TRUE(form);
  // "host" differs from the existing "Host" only in case and is refused. The form keeps its value
  // after that, so changing the key to "Via" is enough to store "other".
  form->setKey("host");
  form->setValue("other");
  EXPECT_FALSE(form->submit()) << "the sub-field's key is taken, in any letter case";
  form->setKey("Via");
  ASSERT_TRUE(form->submit());
  dialogs->answer(true);
  idle();
  const Json headers = vm->held().definition["ws-opts"]["headers"];
  EXPECT_EQ(headers["Host"], "h.example");
  // Only edited entries go through text, so X-N remains the number 5 after Via is added beside it.
  EXPECT_EQ(headers["X-N"], 5) << "an unchanged entry keeps its stored number";
  EXPECT_EQ(headers["Via"], "other");
  EXPECT_EQ(titles(*page), (std::vector<std::string>{"X-N", "Via"}));

  page->tap("X-N");
  form = dialogs->lastForm<ui::MapEntryForm>(RecordingDialogs::Kind::mapEntry);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->key(), "X-N");
  form->setValue("6");
  ASSERT_TRUE(form->submit());
  dialogs->answer(true);
  idle();
  // The form holds text, so the edited entry is stored as "6" and no longer as a number.
  EXPECT_EQ(vm->held().definition["ws-opts"]["headers"]["X-N"], "6") << "a changed value is text";

  // Selects just what the page lists, X-N and Via. Host is outside the selection, so the headers
  // map survives with that one entry.
  page->list()->selectAll();
  page->list()->deleteSelected();
  dialogs->answer(true);
  idle();
  EXPECT_EQ(vm->held().definition["ws-opts"]["headers"], (Json{{"Host", "h.example"}}));
}

TEST_F(ProxyValueModels, ADialogAnsweredAfterThePageWentWritesNothing) {
  editStored(
      {{"name", "T"}, {"type", "trojan"}, {"server", "t"}, {"port", 443}, {"password", "pw"}});
  // Built directly instead of through open(), so the test owns the page and can destroy it while
  // its dialog is still open.
  auto page = std::make_unique<ProxyValuesPage>(
      vm->scope()->container(), ProxyValuesPage::Target{"ALPN", {"alpn"}, 64, std::nullopt});
  page->add();
  auto* form = dialogs->lastForm<ui::ListEntryForm>(RecordingDialogs::Kind::listEntry);
  ASSERT_TRUE(form);
  form->setText("h2");
  ASSERT_TRUE(form->submit());
  // The entry has been accepted by the form but the dialog is not answered yet. Destroying the
  // page now means the confirmation arrives with nobody left to write it; the editor and its scope
  // are still alive, so a write would be visible below.
  page.reset();
  dialogs->answer(true);
  idle();
  EXPECT_FALSE(vm->held().definition.contains("alpn"));
}

}  // namespace
}  // namespace tw::test
