// GatewayGateModel: what the gate shows (loading, the sign-in screen or the signed-in content) and
// the moment a session ends, when every page and dialog above the gate closes.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QUrl>
#include <cstdint>
#include <memory>

#include "viewkit/view_model.h"
#include "views/shared/slot_picker_prompt.h"

namespace tw {
class GatewayLinkRoutes;
}

namespace tw::views {

class GatewayGateModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY stateChanged FINAL)
  // The navigation shell's page when this build has it; empty otherwise (a placeholder shows).
  Q_PROPERTY(QUrl homeSource READ homeSource CONSTANT FINAL)
  // The device picker of a device-login link's approval when the account has no free slot.
  Q_PROPERTY(tw::views::SlotPickerPrompt* picker READ picker CONSTANT FINAL)

 public:
  // What the gate shows: loading until the session is read, then the sign-in screen or the
  // signed-in content.
  enum class State { Loading, SignIn, SignedIn };
  Q_ENUM(State)

  // While the gate lives, device-login links approve through it (with the device picker), from
  // the moment it knows its container.
  explicit GatewayGateModel(QObject* parent = nullptr);
  explicit GatewayGateModel(state::Container* container, QObject* parent = nullptr);
  ~GatewayGateModel() override;

  bool ready() const { return ready_; }
  bool signedIn() const { return signedIn_; }
  State state() const;
  static QUrl homeSource();
  SlotPickerPrompt* picker() const { return picker_; }

 signals:
  void stateChanged();
  // Signed in → not signed in, once every dialog and popup over the window is closed (unanswered);
  // the view pops the root navigator back to its first route.
  void signedOut();

 private:
  void routeApprovals(state::Container& container);

  bool ready_ = false;
  bool signedIn_ = false;
  SlotPickerPrompt* picker_;
  std::shared_ptr<GatewayLinkRoutes> routes_;
  std::uint64_t routeToken_ = 0;
};

}  // namespace tw::views
