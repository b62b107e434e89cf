// The hot-key binding rules, the recorder's key mapping and capture, and the page's rows: the
// cases of the binding and recorder rules as tables, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/keyboard/scan_codes.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "views/hotkeys/binding_rules.h"
#include "views/hotkeys/hotkey_recorder_model.h"
#include "views/hotkeys/hotkey_view_model.h"

namespace tw::hotkeys {
namespace {

using A = HotAction;
using M = KeyboardModifier;

// Packs a USB HID usage the way the tests compare it: the keyboard page 0x07 in the bits from 16
// up and the usage id in the low 16, so key(0x0E) is 0x7000E. Usages of another page, such as
// 0xC00E2 in the scan code table, have to be written out whole.
constexpr std::int64_t key(std::int64_t id) { return (std::int64_t{0x07} << 16) | id; }
constexpr std::int64_t kK = key(0x0E), kV = key(0x19), kS = key(0x16);
constexpr std::int64_t kLeftCtrl = key(0xE0), kLeftShift = key(0xE1), kLeftAlt = key(0xE2),
                       kLeftSuper = key(0xE3), kCaps = key(0x39), kEsc = key(0x29);

// Builds one entry of the bindings list. A null key stands for an action without a combination,
// which is how a removal is asked for in the cases below; left-out modifiers give an empty set.
HotKeyAction bind(A action, std::optional<std::int64_t> k, KeySet<M> modifiers = {}) {
  HotKeyAction b;
  b.action = action;
  b.key = k;
  b.modifiers = std::move(modifiers);
  return b;
}

TEST(BindingRules, ABindingTakesItsPlaceAndMovesItsCombinationFromAnotherAction) {
  // Three actions with three different combinations. The expected lists refer to these entries by
  // index, so changing their order or number changes what every case means.
  const std::vector<HotKeyAction> list = {bind(A::start, kS, {M::control, M::alt}),
                                          bind(A::view, kV, {M::control, M::alt}),
                                          bind(A::exit, kK, {M::meta})};
  struct Case {
    const char* name;
    HotKeyAction binding;
    std::vector<HotKeyAction> expected;
  };
  // Whole lists are compared, so an entry's position is part of the rule. In the second case start
  // takes V with Ctrl and Alt from view: start stays at index 0, view's entry goes and exit moves
  // up from 2 to 1. The binding names Alt before Control while the stored entry has them the other
  // way round, so the match must not depend on the order in which modifiers are listed.
  const std::vector<Case> cases = {
      {"a new combination keeps the action's place",
       bind(A::view, kK, {M::shift}),
       {list[0], bind(A::view, kK, {M::shift}), list[2]}},
      {"another action's combination removes that action's entry",
       bind(A::start, kV, {M::alt, M::control}),
       {bind(A::start, kV, {M::alt, M::control}), list[2]}},
      {"an unbound action is appended",
       bind(A::tun, kK, {M::alt, M::meta}),
       {list[0], list[1], list[2], bind(A::tun, kK, {M::alt, M::meta})}},
      {"same key, other modifiers: independent",
       bind(A::tun, kK, {M::alt, M::meta}),
       {list[0], list[1], list[2], bind(A::tun, kK, {M::alt, M::meta})}},
      {"no key removes the action's entry", bind(A::view, std::nullopt), {list[0], list[2]}},
      {"no key for an unbound action changes nothing", bind(A::tun, std::nullopt), list},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(withBinding(list, k.binding), k.expected);
  }
  // The conflict is exactly the entry withBinding drops.
  EXPECT_EQ(conflictOf(list, bind(A::start, kV, {M::control, M::alt})), list[1]);
  // An action is never in conflict with itself: view already holds Ctrl+Alt+V, so binding it again
  // takes nothing from anyone.
  EXPECT_EQ(conflictOf(list, bind(A::view, kV, {M::control, M::alt})), std::nullopt);
  // Exit holds K with Super alone. Alt+Super+K shares the key and one modifier but is a different
  // combination, so there is no conflict.
  EXPECT_EQ(conflictOf(list, bind(A::tun, kK, {M::alt, M::meta})), std::nullopt);
  // An entry without a key is never the same combination.
  EXPECT_FALSE(sameCombination(bind(A::mode, std::nullopt), bind(A::tun, std::nullopt)));
}

TEST(BindingRules, DuplicateEntriesOfOneActionCollapseToTheNewBinding) {
  // A stored list may hold the same action twice. Neither entry shares a combination with the new
  // binding, so both have to go because of their action alone, and one entry takes their place.
  const std::vector<HotKeyAction> list = {bind(A::view, kV, {M::control}),
                                          bind(A::view, kS, {M::control})};
  EXPECT_EQ(withBinding(list, bind(A::view, kK, {M::alt})),
            (std::vector<HotKeyAction>{bind(A::view, kK, {M::alt})}));
}

TEST(ScanCodes, TheWindowsScanCodesMapToUsbHidUsages) {
  struct Case {
    std::uint32_t scanCode;  // xkb key code: evdev + 8
    std::optional<std::int64_t> usage;
  };
  // Each code is the evdev number plus 8, so K is 37 + 8 = 45. Codes 0 and 7 lie below that
  // offset, 8 is evdev 0 and 600 has no mapping; these must give no usage rather than a wrong one.
  // Left and right modifiers keep separate usages, for example 0xE0 and 0xE4 for the two Ctrl
  // keys.
  const std::vector<Case> cases = {
      {9, kEsc},         {10, key(0x1E)},
      {19, key(0x27)},   {24, key(0x14)},
      {38, key(0x04)},   {45, kK},
      {55, kV},          {58, key(0x10)},
      {37, kLeftCtrl},   {50, kLeftShift},
      {64, kLeftAlt},    {133, kLeftSuper},
      {105, key(0xE4)},  {62, key(0xE5)},
      {108, key(0xE6)},  {134, key(0xE7)},
      {66, kCaps},       {67, key(0x3A)},
      {96, key(0x45)},   {191, key(0x68)},
      {113, key(0x50)},  {114, key(0x4F)},
      {111, key(0x52)},  {116, key(0x51)},
      {65, key(0x2C)},   {36, key(0x28)},
      {22, key(0x2A)},   {119, key(0x4C)},
      {121, 0xC00E2},    {172, 0xC00CD},
      {0, std::nullopt}, {7, std::nullopt},
      {8, std::nullopt}, {600, std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(hidUsageOfScanCode(k.scanCode), k.usage) << k.scanCode;
}

TEST(KeyCaptureRules, ModifiersShowWhileHeldAndAKeyCapturesTheCombination) {
  using K = KeyCapture::Kind;
  using O = KeyCapture::Outcome;
  // One key event with everything the capture must report right after it: the outcome returned,
  // the captured key and the modifiers shown.
  struct Step {
    std::int64_t key;
    K kind;
    O outcome;
    std::optional<std::int64_t> captured;
    // The modifiers that belong to what is shown, which after a capture are not always the ones
    // physically down: releasing Super after Super+K leaves this at Super.
    KeySet<M> held;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The capture has to track the keys that are down apart from the combination it shows. In the
  // second-key case Ctrl+K is captured and Ctrl is released, which still reports Control; V then
  // arrives with nothing down and is captured with no modifiers. Escape cancels only when no
  // modifier is down, otherwise it is a key like others. A modifier pressed after a capture clears
  // the captured key.
  const std::vector<Case> cases = {
      {"holding super and shift, then letting shift go",
       {{kLeftSuper, K::down, O::changed, std::nullopt, {M::meta}},
        {kLeftShift, K::down, O::changed, std::nullopt, {M::meta, M::shift}},
        {kLeftShift, K::up, O::changed, std::nullopt, {M::meta}}}},
      {"a combination stays after its keys are released; a new modifier starts again",
       {{kLeftSuper, K::down, O::changed, std::nullopt, {M::meta}},
        {kK, K::down, O::changed, kK, {M::meta}},
        {kK, K::up, O::unchanged, kK, {M::meta}},
        {kLeftSuper, K::up, O::unchanged, kK, {M::meta}},
        {kLeftAlt, K::down, O::changed, std::nullopt, {M::alt}}}},
      {"a letter alone is captured without modifiers", {{kK, K::down, O::changed, kK, {}}}},
      {"a second key replaces the first with the modifiers held then",
       {{kLeftCtrl, K::down, O::changed, std::nullopt, {M::control}},
        {kK, K::down, O::changed, kK, {M::control}},
        {kLeftCtrl, K::up, O::unchanged, kK, {M::control}},
        {kV, K::down, O::changed, kV, {}}}},
      {"escape alone cancels", {{kEsc, K::down, O::cancel, std::nullopt, {}}}},
      {"escape with a modifier is a combination",
       {{kLeftSuper, K::down, O::changed, std::nullopt, {M::meta}},
        {kEsc, K::down, O::changed, kEsc, {M::meta}}}},
      {"a modifier's repeat changes nothing",
       {{kLeftCtrl, K::down, O::changed, std::nullopt, {M::control}},
        {kLeftCtrl, K::repeat, O::unchanged, std::nullopt, {M::control}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh capture for each case, since the steps inside a case build on the state left by the
    // ones before.
    KeyCapture capture;
    int i = 0;
    for (const Step& s : k.steps) {
      SCOPED_TRACE(i++);
      EXPECT_EQ(capture.handle(s.key, s.kind), s.outcome);
      EXPECT_EQ(capture.key(), s.captured);
      EXPECT_EQ(capture.modifiers(), s.held);
    }
  }
}

// Members are destroyed in reverse order: the subscription goes first, then the container, and the
// scheduler last. Keep them declared in this order, so that neither outlives what it was set up
// on.
struct HotKeyModels : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  // The settings holders live while the configuration is watched, as the app keeps it.
  state::Subscription keep = c.listen(configProvider, [](const Config*, const Config&) {});
  // The models' titles and status lines are compared as English text, so that catalog is loaded
  // once before the first test of the suite.
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  void idle() { scheduler.runUntilIdle(); }
  // Replaces the whole list and then runs the pending work, so models already listening have
  // caught up when this returns.
  void setBindings(std::vector<HotKeyAction> list) {
    c.notifier(hotKeyActionsProvider).setValue(std::move(list));
    idle();
  }
};

TEST_F(HotKeyModels, TheRecorderStatesWhatIsMissingAndWhereTheCombinationMovesFrom) {
  setBindings({bind(A::view, kV, {M::control, M::alt})});
  // Held by pointer so that the test can destroy the recorder midway and see what its end does to
  // the recording flag.
  auto recorder = std::make_unique<HotKeyRecorderModel>(&c);
  recorder->setAction("start");
  // The flag is not raised while the recorder is being set up, only once the scheduled work has
  // run.
  EXPECT_FALSE(c.read(hotKeyRecordingProvider));
  idle();
  // Once it is up, no global hot key is registered.
  EXPECT_TRUE(c.read(hotKeyRecordingProvider));
  EXPECT_EQ(recorder->title(), "Start/Stop");
  // Start has no entry in the list, so there is nothing to remove.
  EXPECT_FALSE(recorder->removeOffered());
  EXPECT_TRUE(recorder->caps().isEmpty());

  // K alone is captured, as in the capture rules, yet it is not valid as a global hot key. The two
  // are separate checks: the capture accepts the key and the recorder then asks for a modifier.
  recorder->handleKey(kK, KeyCapture::Kind::down);
  EXPECT_TRUE(recorder->needsModifier());
  EXPECT_FALSE(recorder->valid());
  EXPECT_EQ(recorder->statusText(), "Include at least one of Ctrl Alt Shift Super");
  recorder->handleKey(kK, KeyCapture::Kind::up);

  // Caps lock alone is no modifier that counts.
  recorder->handleKey(kCaps, KeyCapture::Kind::down);
  recorder->handleKey(kK, KeyCapture::Kind::down);
  EXPECT_FALSE(recorder->valid());
  recorder->handleKey(kK, KeyCapture::Kind::up);
  recorder->handleKey(kCaps, KeyCapture::Kind::up);

  // A new modifier discards the K captured before, so only the Ctrl cap remains and the
  // placeholder for the missing key returns.
  recorder->handleKey(kLeftCtrl, KeyCapture::Kind::down);
  EXPECT_EQ(recorder->caps(), QStringList{"Ctrl"});
  EXPECT_TRUE(recorder->placeholderShown());
  recorder->handleKey(kLeftAlt, KeyCapture::Kind::down);
  recorder->handleKey(kV, KeyCapture::Kind::down);
  EXPECT_TRUE(recorder->valid());
  EXPECT_EQ(recorder->caps(), (QStringList{"Ctrl", "Alt", "V"}));
  // The conflict is named by the title of the action that holds the combination, here view, and it
  // does not block saving.
  EXPECT_EQ(recorder->statusText(), "Already used by “Show/Hide”. Saving moves it here.");

  int closes = 0;
  QObject::connect(recorder.get(), &HotKeyRecorderModel::closeRequested, [&] { ++closes; });
  // Saving writes the list and asks to be closed once. View loses its entry to start, which leaves
  // a list of one.
  recorder->save();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(c.read(hotKeyActionsProvider),
            (std::vector<HotKeyAction>{bind(A::start, kV, {M::control, M::alt})}));
  // The flag is read with no idle() in between: it must be down as soon as the recorder is gone.
  recorder.reset();
  EXPECT_FALSE(c.read(hotKeyRecordingProvider));
}

TEST_F(HotKeyModels, EscapeAloneClosesTheRecorderAndSavesNothing) {
  setBindings({bind(A::view, kV, {M::control})});
  HotKeyRecorderModel recorder(&c);
  recorder.setAction("view");
  // Unlike in the test above, this action is already bound, so removal is offered.
  EXPECT_TRUE(recorder.removeOffered());
  int closes = 0;
  QObject::connect(&recorder, &HotKeyRecorderModel::closeRequested, [&] { ++closes; });
  // Escape is xkb key code 9.
  EXPECT_TRUE(recorder.keyPressed(9, false));
  EXPECT_EQ(closes, 1);
  recorder.save();  // nothing valid captured: nothing written
  EXPECT_EQ(c.read(hotKeyActionsProvider).size(), 1u);
  // Removal works on the action given to setAction and needs no captured key, so it still takes
  // effect after the cancelled capture.
  recorder.remove();
  EXPECT_TRUE(c.read(hotKeyActionsProvider).empty());
}

TEST_F(HotKeyModels, ThePageRowsFollowTheBindingsFailuresAndDeveloperMode) {
  setBindings({bind(A::view, kV, {M::control, M::alt}), bind(A::directMode, kK, {M::meta})});
  HotKeyViewModel page(&c);
  idle();
  // Reads the rows' keys afresh on each call, so the same helper serves before and after a change.
  auto keys = [&](int section) {
    std::vector<std::string> out;
    for (const HotKeyItemRow& row : page.section(section).rows()) out.push_back(row.key);
    return out;
  };
  // Returns a copy of the row as it is at the time of the call; call it again after a change.
  auto row = [&](int section, int at) { return page.section(section).at(at); };
  // Each action on the page has a row whether it is bound or not, in a fixed order that does not
  // follow the bindings list. The section for copyEnv does not show it yet, since developer mode
  // is off.
  EXPECT_EQ(keys(0), (std::vector<std::string>{"view", "start", "exit"}));
  EXPECT_EQ(keys(1), (std::vector<std::string>{"mode", "ruleMode", "globalMode"}));
  EXPECT_EQ(keys(2), (std::vector<std::string>{"proxy", "tun"}));
  EXPECT_EQ(keys(3), (std::vector<std::string>{"delayTest", "updateProfiles"}));
  EXPECT_EQ(row(0, 0).keyParts, (std::vector<std::string>{"Ctrl", "Alt", "V"}));
  EXPECT_TRUE(row(0, 0).bound);
  EXPECT_FALSE(row(0, 1).bound);
  EXPECT_TRUE(row(0, 1).keyParts.empty());

  // Failures are keyed by action, so only view's row may show this one; start beside it must stay
  // unmarked.
  c.notifier(hotKeyFailuresProvider).setValue({{A::view, "BadAccess"}});
  c.notifier(appSettingProvider).update([](AppSettingProps p) {
    p.developerMode = true;
    return p;
  });
  idle();
  EXPECT_EQ(keys(2), (std::vector<std::string>{"proxy", "tun", "copyEnv"}));
  EXPECT_TRUE(row(0, 0).failed);
  EXPECT_EQ(row(0, 0).failure, "BadAccess");
  EXPECT_FALSE(row(0, 1).failed);

  page.remove("view");
  idle();
  // Direct mode has no row, keeps its stored binding and is dropped only by a taker.
  EXPECT_EQ(c.read(hotKeyActionsProvider),
            (std::vector<HotKeyAction>{bind(A::directMode, kK, {M::meta})}));
  EXPECT_FALSE(row(0, 0).bound);
}

// The rows reach QML by their fields' names, the key caps as a list of texts, and a change to one
// action's binding is announced for that row and its changed roles only.
TEST_F(HotKeyModels, ARebindingAnnouncesOnlyItsRowsChangedRoles) {
  setBindings({bind(A::view, kV, {M::control, M::alt})});
  HotKeyViewModel page(&c);
  idle();
  QAbstractItemModel* general = page.generalRows();
  QHash<int, QByteArray> names = general->roleNames();
  // Looks a role up by its name. The fallback is -1 because 0 is itself a valid role number, so a
  // missing name would otherwise pass the check below.
  auto roleNamed = [&](const QByteArray& name) { return names.key(name, -1); };
  for (const char* role : {"key", "title", "glyph", "keyParts", "bound", "failed", "failure"})
    EXPECT_GE(roleNamed(role), 0) << role;
  EXPECT_EQ(general->data(general->index(0, 0), roleNamed("keyParts")).toStringList(),
            (QStringList{"Ctrl", "Alt", "V"}));
  // The listeners are connected after the first binding has settled, so the filling of the rows is
  // not counted.
  std::vector<std::pair<int, QList<int>>> changes;
  QObject::connect(general, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                     changes.emplace_back(from.row(), roles);
                   });
  int resets = 0;
  QObject::connect(general, &QAbstractItemModel::modelReset, [&] { ++resets; });
  // View is passed again unchanged and only exit gains a combination, so one announcement is
  // expected, for row 2.
  setBindings({bind(A::view, kV, {M::control, M::alt}), bind(A::exit, kK, {M::meta})});
  // An assertion that stops the test, since the lines below read the first element.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, 2) << "the exit row";
  QList<int> roles = changes[0].second;
  // Both lists are sorted because the order of roles in the signal carries no meaning. Exit's
  // title, glyph and failure fields keep their values and must not be among them.
  std::sort(roles.begin(), roles.end());
  QList<int> want{roleNamed("keyParts"), roleNamed("bound")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(roles, want);
  // A reset would tell the view to drop all its rows, hiding the fact that only one had changed.
  EXPECT_EQ(resets, 0);
}

}  // namespace
}  // namespace tw::hotkeys
