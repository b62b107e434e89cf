// The state container in one include: holders, derived values, families, overrides, async values.
//
// Semantics:
// - A holder (Provider, NotifierProvider, AsyncProvider, AsyncNotifierProvider, or a member of a
//   Family) is an immutable key, usually a global named xxxProvider. Its state lives in a
//   Container and is built on first read.
// - Publishing: a value is published only when it differs (==) from the current one; a type
//   without == publishes on every write. Notifier::setValue/update publish at once and call
//   the holder's listeners synchronously.
// - Derived holders: ref.watch(p) reads p and rebuilds this holder when p publishes;
//   ref.watch(p, select) rebuilds only when the projection changes. A derived holder notifies
//   only when its own value changes. Rebuilds are lazy: a holder with listeners rebuilds at the
//   end of the turn (one microtask flush, or Container::flush()); any read rebuilds at once, so
//   reads are never stale.
// - read(p) is a one-shot read for event handlers; listen(p, fn(prev, next), fireImmediately)
//   is for side effects (prev is null on the immediate call); ref.onDispose runs when the build
//   is replaced or the holder disposed.
// - Lifetimes: keepAlive holders stay while unwatched; autoDispose holders are released in the
//   end-of-turn flush after their last watcher or listener went (a bare read builds and releases).
// - Async holders publish AsyncValue<T>: loading keeps the previous data (and error); a failure
//   is retried by the holder's RetryRule (defaultRetry: 10 tries, 200 ms doubling to 6.4 s) unless
//   it is the error of a watched holder; while a retry waits the value is loading with the error.
//   An invalidated async holder keeps its previous data readable while it loads again.
// - Overrides: Container({p.overrideWithValue(v), ...}) seeds the root; Container(parent,
//   {overrides}) is a child whose overridden holders (and holders declaring them as
//   dependencies) live in the child; all others are shared with the parent. Reading a holder
//   declared `scoped` that no container in the chain overrides throws MissingOverrideError
//   ("X must be overridden before it is read").
// - Everything runs on the container's scheduler thread.
#pragma once

#include "platform/state/async_notifier.h"
#include "platform/state/async_provider.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"
#include "platform/state/errors.h"
#include "platform/state/family.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "platform/state/ref.h"
#include "platform/state/retry_rule.h"
#include "platform/state/subscription.h"
