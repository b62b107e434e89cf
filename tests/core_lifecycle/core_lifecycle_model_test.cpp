// The lifecycle records: session ids and the failure's text form.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/desktop/core_lifecycle_model.h"

namespace tw::core {
namespace {

// Checks the lifecycle's plain records without running a lifecycle: the shape of session ids, the
// text of a failure and the phase that belongs to a state. NullLease is a lease with fixed values
// and no process behind it, so that the expected failure text can be written out in full.
class NullLease final : public CoreProcessLease {
 public:
  const std::string& sessionId() const override { return id; }
  std::int64_t pid() const override { return 4242; }
  CoreProcessOwner owner() const override { return CoreProcessOwner::direct; }
  async::Future<CoreProcessStopResult> stop(async::Duration) override {
    return async::makeReadyFuture(CoreProcessStopResult{});
  }
  std::string id = "0011223344556677";
};

TEST(CoreSessionId, IsSixteenLowercaseHexDigits) {
  const std::regex shape("^[0-9a-f]{16}$");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const auto id = createCoreSessionId();
    EXPECT_TRUE(std::regex_match(id, shape)) << id;
    seen.insert(id);
  }
  // Asks for at least 46 different ids out of 50, which a constant or slowly changing id would not
  // reach.
  EXPECT_GT(seen.size(), 45u);
}

TEST(CoreSessionId, WritesEachByteAsTwoDigits) {
  // Small values show that the leading zero is kept: 5 becomes 05 and 0 becomes 00, so eight bytes
  // give sixteen digits.
  const std::uint8_t bytes[8] = {5, 0, 0xff, 0x10, 0xab, 1, 2, 3};
  EXPECT_EQ(hexSessionId(bytes), "0500ff10ab010203");
}

TEST(DesktopCoreFailureText, AbsentValuesAreNull) {
  DesktopCoreFailure failure(lifecycle_code::kClosed, DesktopCorePhase::closed, 3);
  EXPECT_EQ(failure.toString(),
            "DesktopCoreFailure(lifecycle_closed, DesktopCorePhase.closed, revision: 3, session: "
            "null, owner: null, "
            "pid: null, generation: null, cause: null)");
  EXPECT_EQ(std::string(failure.what()), failure.toString());
}

TEST(DesktopCoreFailureText, CarriesSessionAndCause) {
  auto lease = std::make_shared<NullLease>();
  DesktopCoreSession session{lease->id, lease, 2};
  // The owner and pid in the text come from the lease, the id and generation from the session, and
  // the revision from the constructor.
  auto failure =
      DesktopCoreFailure(lifecycle_code::kUnexpectedDisconnect, DesktopCorePhase::running, 7)
          .withSession(session)
          .withCause(std::make_exception_ptr(std::runtime_error("IPC error: gone")));
  EXPECT_EQ(
      failure.toString(),
      "DesktopCoreFailure(unexpected_disconnect, DesktopCorePhase.running, revision: 7, session: "
      "0011223344556677, owner: CoreProcessOwner.direct, pid: 4242, generation: 2, cause: IPC "
      "error: gone)");
  // Only the cause's own message, without the record around it.
  EXPECT_EQ(failure.causeText(), "IPC error: gone");
}

TEST(DesktopCoreStateTest, PhasesMatchStates) {
  EXPECT_EQ(phaseOf(DesktopCoreIdle{}), DesktopCorePhase::idle);
  EXPECT_EQ(phaseOf(DesktopCoreStopping{}), DesktopCorePhase::stopping);
  EXPECT_EQ(phaseOf(DesktopCoreFailed{}), DesktopCorePhase::failed);
  EXPECT_EQ(phaseOf(DesktopCoreClosed{}), DesktopCorePhase::closed);
}

}  // namespace
}  // namespace tw::core
