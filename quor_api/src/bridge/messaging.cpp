/*
 * Keeps the one post function through which replies reach the App's ports; both setters replace
 * it, and posting fails until one has stored it.
 */
#include "messaging.h"

#include <atomic>

#include "quor_api/bridge.h"
#include "worker_pool.h"

namespace quor::bridge {
namespace {
std::atomic<QuorPostFn> g_post{nullptr};

void shutdownLibrary() { WorkerPool::shared().shutdown(); }
}  // namespace

bool postToPort(std::int64_t port, const std::vector<std::uint8_t>& message) {
  // Loaded once, so the null check and the call use the same pointer even if another thread stores
  // a new one.
  const QuorPostFn post = g_post.load(std::memory_order_acquire);
  if (!post) return false;
  return post(port, message.data(), static_cast<std::int32_t>(message.size())) != 0;
}

}  // namespace quor::bridge

extern "C" {

int32_t quor_api_init_messaging(const QuorHostMessaging* table) {
  // A refused table leaves the stored function unchanged.
  if (!table || table->version != QUOR_API_MESSAGING_VERSION || !table->post) return -1;
  quor::bridge::g_post.store(table->post, std::memory_order_release);
  return 0;
}

void quor_api_store_post_function(QuorPostFn post) {
  quor::bridge::g_post.store(post, std::memory_order_release);
}

QuorShutdownFn quor_api_shutdown_callback(void) { return &quor::bridge::shutdownLibrary; }

}  // extern "C"
