// libsecret (and the GLib headers it brings) come first: Qt's keyword macros must not touch them.
#include <libsecret/secret.h>

#include "platform/secure_storage/secret_service_storage.h"

#include <cstdlib>
#include <filesystem>

#include "platform/async/worker_pool.h"

namespace tw::secure {
namespace {

const SecretSchema* schema() {
  static const SecretSchema kSchema = [] {
    SecretSchema s{};
    s.name = "com.tarnwick.client.Secret";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0].name = "service";
    s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    s.attributes[1].name = "key";
    s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return s;
  }();
  return &kSchema;
}

// Takes the error; its text carries domain and code for the markers the callers look for.
[[noreturn]] void fail(GError* error, const char* what) {
  std::string message = error && error->message ? error->message : "unknown failure";
  std::string details =
      error ? std::string(g_quark_to_string(error->domain)) + " " + std::to_string(error->code)
            : std::string();
  if (error) g_error_free(error);
  throw SecureStorageException("secret_service", std::string(what) + ": " + message, details);
}

// One thread: the service sees our calls in the order they were made.
async::WorkerPool& secretThread() {
  static async::WorkerPool pool(1, "tw-secrets");
  return pool;
}

bool sessionBusConfigured() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

}  // namespace

SecretServiceStorage::SecretServiceStorage(std::string service) : service_(std::move(service)) {}

bool SecretServiceStorage::answers() {
  // Without a bus GLib would try to launch one; there is nothing to ask then.
  if (!sessionBusConfigured()) return false;
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!service) {
    if (error) g_error_free(error);
    return false;
  }
  g_object_unref(service);
  return true;
}

std::optional<std::string> SecretServiceStorage::readNow(const std::string& service,
                                                         const std::string& key) {
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "service", service.c_str(),
                                              "key", key.c_str(), nullptr);
  if (error) fail(error, "reading a secret failed");
  if (!secret) return std::nullopt;
  std::string value(secret);
  secret_password_free(secret);
  return value;
}

void SecretServiceStorage::writeNow(const std::string& service, const std::string& key,
                                    const std::string& value) {
  GError* error = nullptr;
  const std::string label = service + " " + key;
  const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                 value.c_str(), nullptr, &error, "service",
                                                 service.c_str(), "key", key.c_str(), nullptr);
  if (!ok || error) fail(error, "storing a secret failed");
}

void SecretServiceStorage::removeNow(const std::string& service, const std::string& key) {
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "service", service.c_str(), "key",
                             key.c_str(), nullptr);
  if (error) fail(error, "removing a secret failed");
}

async::Future<std::optional<std::string>> SecretServiceStorage::read(const std::string& key) {
  return secretThread().run(&SecretServiceStorage::readNow, service_, key);
}

async::Future<void> SecretServiceStorage::write(const std::string& key, const std::string& value) {
  return secretThread().run(&SecretServiceStorage::writeNow, service_, key, value);
}

async::Future<void> SecretServiceStorage::remove(const std::string& key) {
  return secretThread().run(&SecretServiceStorage::removeNow, service_, key);
}

}  // namespace tw::secure
