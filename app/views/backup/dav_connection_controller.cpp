/*
 * Keeps a client for the latest account and pings its server when anything but the file name
 * changed. Each check takes a new generation number and publishes through a State it shares with
 * the controller, so an answer that is outdated, or arrives after dispose, is dropped.
 */
#include "views/backup/dav_connection_controller.h"

namespace tw::backup {

namespace {

// The account as far as a check cares: the file name never causes one.
std::optional<DAVProps> checkKey(std::optional<DAVProps> account) {
  if (account) account->fileName.clear();
  return account;
}

}  // namespace

void DAVConnectionController::State::set(std::optional<bool> v) {
  if (value == v) return;
  value = v;
  if (listener) listener();
}

DAVConnectionController::DAVConnectionController(ClientFactory factory, Pinger pinger)
    : factory_(std::move(factory)), pinger_(std::move(pinger)) {
  if (!factory_)
    factory_ = [](const DAVProps& props) { return std::make_shared<DAVClient>(props); };
  if (!pinger_) pinger_ = [](DAVClient& client) { return client.ping(); };
}

void DAVConnectionController::update(const std::optional<DAVProps>& account) {
  if (state_->disposed) return;
  // Replaced even when no ping follows, since the client is built from the whole account, file
  // name included.
  client_ = account ? factory_(*account) : nullptr;
  // Without updatedOnce_, a first update with no account would equal the empty last_ and leave the
  // value unknown instead of false.
  const bool unchanged = updatedOnce_ && checkKey(account) == checkKey(last_);
  last_ = account;
  updatedOnce_ = true;
  if (unchanged) return;
  const int generation = ++state_->generation;
  state_->set(std::nullopt);
  auto state = state_;
  if (!client_) {
    state->set(false);
    return;
  }
  // The check holds its client, so a newer account cannot pull it away mid-request.
  std::shared_ptr<DAVClient> client = client_;
  pinger_(*client)
      .catchError([](std::exception_ptr) { return false; })
      .then([state, generation, client](bool reached) {
        // If two checks take generations 1 and 2, the first one's answer compares 1 with 2 and is
        // dropped.
        if (state->disposed || state->generation != generation) return;
        state->set(reached);
      });
}

void DAVConnectionController::dispose() {
  state_->disposed = true;
  ++state_->generation;
  state_->listener = nullptr;
}

}  // namespace tw::backup
