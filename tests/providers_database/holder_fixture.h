// Test fixture: a fresh database and a state container whose holders read it, on virtual time.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "../database/db_fixture.h"
#include "database/writes.h"
#include "platform/state/state.h"
#include "providers/database/database_provider.h"

namespace tw::test {

class HolderTest : public db::test::DbTest {
 protected:
  HolderTest() {
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{databaseProvider.overrideWithValue(db.get())}, scheduler);
    db::setWriteFailedNotifier([this] { ++failures; });
  }
  void holdersDone() override {
    idle();
    subscriptions.clear();
    container.reset();
    db::setWriteFailedNotifier({});
  }

  // The holder object, kept alive and counted (notices) for the rest of the test.
  template <class P>
  auto& holder(const P& p) {
    watch(p);
    return container->notifier(p);
  }
  template <class P>
  void watch(const P& p) {
    if (!watched.insert(&p).second) return;
    subscriptions.push_back(
        container->listen(p, [this, key = &p](const auto*, const auto&) { ++notices[key]; }));
  }
  template <class P>
  decltype(auto) read(const P& p) {
    return container->read(p);
  }
  int noticesOf(const state::detail::ProviderBase& p) { return notices[&p]; }

  std::unique_ptr<state::Container> container;
  std::vector<state::Subscription> subscriptions;
  std::set<const void*> watched;
  std::map<const void*, int> notices;
  int failures = 0;
};

}  // namespace tw::test
