/*
 * Turns a stream of physical key events into one candidate binding and writes it on request. Scan
 * codes become usages, KeyCapture::handle() updates the capture, and the model announces the
 * change so that caps, validity and status are computed afresh from the capture and the watched
 * binding list. While the model lives it also holds the recording flag up: a posted task raises it
 * after binding and the destructor lowers it.
 */
#include "views/hotkeys/hotkey_recorder_model.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "l10n/enum_labels.h"
#include "platform/async/scheduler.h"
#include "providers/app/hot_key_keys.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "views/hotkeys/binding_rules.h"
#include "views/hotkeys/hotkey_rows.h"

namespace tw::hotkeys {

namespace {

bool holds(KeyboardModifier m, std::int64_t key) {
  const auto& keys = modifierPhysicalKeys(m);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// A modifier counts once however many of its keys are down, so left and right Shift together give
// one Shift. Leaving out a key skips the whole modifier that lists it, so a main key that also
// sits in a modifier's list is not reported as its own modifier.
KeySet<KeyboardModifier> KeyCapture::held(std::optional<std::int64_t> leaveOut) const {
  KeySet<KeyboardModifier> out;
  for (KeyboardModifier m : Enum<KeyboardModifier>::values()) {
    if (leaveOut && holds(m, *leaveOut)) continue;
    for (std::int64_t key : pressed_)
      if (holds(m, key)) {
        out.insert(m);
        break;
      }
  }
  return out;
}

// Pressing Ctrl shows Ctrl; pressing K then captures Ctrl+K, and releasing either key leaves that
// capture standing. The next modifier press clears the key and starts over from what is held. The
// pressed set is updated first because held() reads it.
KeyCapture::Outcome KeyCapture::handle(std::int64_t key, Kind kind) {
  if (kind == Kind::down) pressed_.insert(key);
  if (kind == Kind::up) pressed_.erase(key);
  if (HotKeyKeys::isModifier(key)) {
    if (kind == Kind::repeat) return Outcome::unchanged;
    // Without this, letting go of Ctrl after Ctrl+K would wipe the finished capture before it
    // could be saved.
    if (kind == Kind::up && key_) return Outcome::unchanged;
    key_.reset();
    modifiers_ = held(std::nullopt);
    return Outcome::changed;
  }
  if (kind == Kind::up) return Outcome::unchanged;
  KeySet<KeyboardModifier> m = held(key);
  // Only a bare Escape cancels; with a modifier held it is captured like other keys.
  if (key == kEscape && m.empty()) return Outcome::cancel;
  key_ = key;
  modifiers_ = std::move(m);
  return Outcome::changed;
}

HotKeyRecorderModel::HotKeyRecorderModel(QObject* parent) : HotKeyRecorderModel(nullptr, parent) {}

HotKeyRecorderModel::HotKeyRecorderModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent) {
  watch(hotKeyActionsProvider, [this](const std::vector<HotKeyAction>& list) {
    bindings_ = list;
    // Both signals are needed: removeOffered is tied to actionChanged, the status and its text to
    // changed.
    emit actionChanged();
    emit changed();
  });
  // Withdrawn once the dialog is up, so pressing a bound combination records it instead.
  whenBound([this](state::Container& bound) {
    state::Container* container = &bound;
    // The task may run after the model is gone. The weak pointer then stops it from raising the
    // flag after the destructor has lowered it, which would leave recording on with no recorder.
    async::Scheduler::require().post([container, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.lock()) container->notifier(hotKeyRecordingProvider).setValue(true);
    });
  });
}

HotKeyRecorderModel::~HotKeyRecorderModel() {
  if (state::Container* c = liveContainer()) c->notifier(hotKeyRecordingProvider).setValue(false);
}

std::optional<HotAction> HotKeyRecorderModel::action_enum() const {
  return Enum<HotAction>::fromName(action_.toStdString());
}

void HotKeyRecorderModel::setAction(const QString& action) {
  if (action == action_) return;
  action_ = action;
  // The conflict check skips the draft's own action, so a new action can change the status as well
  // as the title.
  emit actionChanged();
  emit changed();
}

QString HotKeyRecorderModel::title() const {
  const auto l10n = currentAppLocalizations();
  const auto a = action_enum();
  return l10n && a ? label(*a, *l10n) : QString();
}

bool HotKeyRecorderModel::removeOffered() const {
  const auto a = action_enum();
  return a && bindingOf(bindings_, *a).key.has_value();
}

HotKeyAction HotKeyRecorderModel::draft() const {
  HotKeyAction d;
  if (const auto a = action_enum()) d.action = *a;
  d.key = capture_.key();
  d.modifiers = capture_.modifiers();
  return d;
}

QStringList HotKeyRecorderModel::caps() const {
  if (captured()) return keyPartsOf(draft());
  QStringList out;
  for (const std::string& part : HotKeyKeys::modifierParts(capture_.modifiers()))
    out << QString::fromStdString(part);
  return out;
}

bool HotKeyRecorderModel::valid() const {
  return HotKeyKeys::isValid(capture_.modifiers(), capture_.key());
}

int HotKeyRecorderModel::status() const {
  if (needsModifier()) return RecorderStatusQml::NeedsModifier;
  // An invalid combination gets here only when nothing is captured, since the line above has taken
  // the captured ones.
  if (valid() && conflictOf(bindings_, draft())) return RecorderStatusQml::Conflict;
  return RecorderStatusQml::None;
}

QString HotKeyRecorderModel::statusText() const {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  switch (status()) {
    case RecorderStatusQml::NeedsModifier: {
      // These are not held keys: the full set is passed only to get the glyphs that the message
      // lists.
      const KeySet<KeyboardModifier> any{KeyboardModifier::control, KeyboardModifier::alt,
                                         KeyboardModifier::shift, KeyboardModifier::meta};
      QStringList glyphs;
      for (const std::string& part : HotKeyKeys::modifierParts(any))
        glyphs << QString::fromStdString(part);
      return l10n->hotkeyNeedsModifier(glyphs.join(QLatin1Char(' ')));
    }
    case RecorderStatusQml::Conflict:
      // status() gives Conflict only when this same lookup finds an entry, so the optional holds a
      // value here.
      return l10n->hotkeyConflictWith(label(conflictOf(bindings_, draft())->action, *l10n));
    default:
      return {};
  }
}

void HotKeyRecorderModel::handleKey(std::int64_t usage, KeyCapture::Kind kind) {
  switch (capture_.handle(usage, kind)) {
    case KeyCapture::Outcome::changed:
      emit changed();
      break;
    case KeyCapture::Outcome::cancel:
      emit closeRequested();
      break;
    case KeyCapture::Outcome::unchanged:
      break;
  }
}

bool HotKeyRecorderModel::keyPressed(quint32 nativeScanCode, bool autoRepeat) {
  if (const auto usage = HotKeyKeys::ofScanCode(nativeScanCode))
    handleKey(*usage, autoRepeat ? KeyCapture::Kind::repeat : KeyCapture::Kind::down);
  return true;
}

bool HotKeyRecorderModel::keyReleased(quint32 nativeScanCode) {
  if (const auto usage = HotKeyKeys::ofScanCode(nativeScanCode))
    handleKey(*usage, KeyCapture::Kind::up);
  return true;
}

// A conflict does not stop the save: the other action then loses its entry in withBinding().
void HotKeyRecorderModel::save() {
  if (!valid() || !bound()) return;
  // Taken before the close signal, so nothing its listeners do to the capture can alter what is
  // written.
  const HotKeyAction binding = draft();
  emit closeRequested();
  saveBinding(container(), binding);
}

void HotKeyRecorderModel::remove() {
  const auto a = action_enum();
  if (!a || !bound()) return;
  // A binding without a key tells withBinding() to drop the action's entry.
  HotKeyAction none;
  none.action = *a;
  emit closeRequested();
  saveBinding(container(), none);
}

}  // namespace tw::hotkeys

#include "moc_hotkey_recorder_model.cpp"
