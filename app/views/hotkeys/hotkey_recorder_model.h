// HotKeyRecorderModel: the recorder of one action's combination. It reads only the key events of
// its own window (their scan codes as USB HID usages), shows the modifiers held and then the
// captured combination, says what is missing or which action it takes over, and keeps the global
// hot keys withdrawn while it is open.
#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "models/app/hot_key_action.h"
#include "viewkit/view_model.h"

namespace tw::hotkeys {

// The status line under the capture box.
namespace RecorderStatusQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(RecorderStatus)
enum Value { None, NeedsModifier, Conflict };
Q_ENUM_NS(Value)
}  // namespace RecorderStatusQml

// The capture itself, without Qt: physical keys in, captured key and held modifiers out.
class KeyCapture {
 public:
  enum class Kind { down, repeat, up };
  enum class Outcome { changed, unchanged, cancel };

  static constexpr std::int64_t kEscape = 0x70029;

  Outcome handle(std::int64_t key, Kind kind);
  const std::optional<std::int64_t>& key() const { return key_; }
  const KeySet<KeyboardModifier>& modifiers() const { return modifiers_; }

 private:
  // Modifiers in the order alt, caps lock, control, fn, meta, shift whose keys are pressed,
  // except one whose key list holds `leaveOut`.
  KeySet<KeyboardModifier> held(std::optional<std::int64_t> leaveOut) const;

  std::set<std::int64_t> pressed_;
  std::optional<std::int64_t> key_;
  KeySet<KeyboardModifier> modifiers_;
};

class HotKeyRecorderModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString action READ action WRITE setAction NOTIFY actionChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY actionChanged FINAL)
  Q_PROPERTY(bool removeOffered READ removeOffered NOTIFY actionChanged FINAL)
  Q_PROPERTY(bool captured READ captured NOTIFY changed FINAL)
  // The caps to show: the held modifiers then "…" while nothing is captured, else the captured
  // combination; empty while nothing is held.
  Q_PROPERTY(QStringList caps READ caps NOTIFY changed FINAL)
  Q_PROPERTY(bool placeholderShown READ placeholderShown NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
  Q_PROPERTY(bool needsModifier READ needsModifier NOTIFY changed FINAL)
  Q_PROPERTY(int status READ status NOTIFY changed FINAL)
  Q_PROPERTY(QString statusText READ statusText NOTIFY changed FINAL)

 public:
  explicit HotKeyRecorderModel(QObject* parent = nullptr);
  explicit HotKeyRecorderModel(state::Container* container, QObject* parent = nullptr);
  // Lets the global hot keys back in.
  ~HotKeyRecorderModel() override;

  QString action() const { return action_; }
  void setAction(const QString& action);
  QString title() const;
  bool removeOffered() const;
  bool captured() const { return capture_.key().has_value(); }
  QStringList caps() const;
  bool placeholderShown() const { return !captured() && !capture_.modifiers().empty(); }
  bool valid() const;
  bool needsModifier() const { return captured() && !valid(); }
  int status() const;
  QString statusText() const;
  // The binding that Save would write.
  HotKeyAction draft() const;

  // A key event of the dialog's window by its native scan code; keys without a usage are
  // ignored. Always true: no key event goes further while the recorder is open.
  Q_INVOKABLE bool keyPressed(quint32 nativeScanCode, bool autoRepeat);
  Q_INVOKABLE bool keyReleased(quint32 nativeScanCode);
  // The same by usage, for keys already translated.
  void handleKey(std::int64_t usage, KeyCapture::Kind kind);

  // Close first, then write: the dialog asks for the close through closeRequested.
  Q_INVOKABLE void save();
  Q_INVOKABLE void remove();

 signals:
  void actionChanged();
  void changed();
  void closeRequested();

 private:
  std::optional<HotAction> action_enum() const;

  QString action_;
  KeyCapture capture_;
  std::vector<HotKeyAction> bindings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::hotkeys
