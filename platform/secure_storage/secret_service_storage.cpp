// libsecret (and the GLib headers it brings) come first: Qt's keyword macros must not touch them.
#include <libsecret/secret.h>

#include "platform/secure_storage/secret_service_storage.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "platform/async/worker_pool.h"

namespace tw::secure {
namespace {

// libsecret opens at the first call rather than with the program: it brings GIO and half a dozen
// more libraries whose loading would sit in front of the first frame.
struct SecretLibrary {
  // Null means the library cannot be used, either because it did not open or because a function is
  // missing. Callers check this before they touch the pointers below.
  void* handle = nullptr;
  std::string error;
  // decltype takes the exact signatures from the headers without evaluating the names, so these
  // members create no link-time need for the library.
  decltype(&::secret_service_get_sync) serviceGet = nullptr;
  decltype(&::secret_collection_for_alias_sync) collectionForAlias = nullptr;
  decltype(&::secret_collection_get_locked) collectionLocked = nullptr;
  decltype(&::g_dbus_proxy_get_object_path) objectPath = nullptr;
  decltype(&::secret_password_lookup_sync) lookup = nullptr;
  decltype(&::secret_password_store_sync) store = nullptr;
  decltype(&::secret_password_clear_sync) clear = nullptr;
  decltype(&::secret_password_free) free = nullptr;
  decltype(&::g_object_unref) unref = nullptr;
  decltype(&::g_error_free) errorFree = nullptr;
  decltype(&::g_quark_to_string) quarkName = nullptr;

  // F is deduced from the member, so the looked-up address gets that member's signature. The
  // handle must be open before the first call.
  template <typename F>
  bool bind(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    if (!f) error = std::string("libsecret lacks ") + name;
    return f != nullptr;
  }
};

// Runs once, even with several threads calling; a failed load is remembered too and not tried
// again in this process.
const SecretLibrary& secretLibrary() {
  static const SecretLibrary library = [] {
    SecretLibrary l;
    // RTLD_NOW makes unresolved symbols fail here instead of in a later call. The g_ functions
    // come from libraries libsecret depends on, which dlsym() searches through the same handle.
    l.handle = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!l.handle) {
      const char* why = dlerror();
      l.error = why ? why : "libsecret-1.so.0 cannot be loaded";
      return l;
    }
    // The chain stops at the first missing name, so the error tells which one it was.
    const bool bound = l.bind(l.serviceGet, "secret_service_get_sync") &&
                       l.bind(l.collectionForAlias, "secret_collection_for_alias_sync") &&
                       l.bind(l.collectionLocked, "secret_collection_get_locked") &&
                       l.bind(l.objectPath, "g_dbus_proxy_get_object_path") &&
                       l.bind(l.lookup, "secret_password_lookup_sync") &&
                       l.bind(l.store, "secret_password_store_sync") &&
                       l.bind(l.clear, "secret_password_clear_sync") &&
                       l.bind(l.free, "secret_password_free") &&
                       l.bind(l.unref, "g_object_unref") && l.bind(l.errorFree, "g_error_free") &&
                       l.bind(l.quarkName, "g_quark_to_string");
    // Marks a partly bound library as unusable; otherwise a caller would go through a null
    // pointer.
    if (!bound) l.handle = nullptr;
    return l;
  }();
  return library;
}

// The library, or a failure naming why it is missing.
const SecretLibrary& requireSecretLibrary() {
  const SecretLibrary& library = secretLibrary();
  if (!library.handle)
    throw SecureStorageException("secret_service", "the secret service library is missing",
                                 library.error);
  return library;
}

const SecretSchema* schema() {
  static const SecretSchema kSchema = [] {
    // Zero-filled because libsecret ends the attribute list at the first entry without a name. The
    // two names set below must match those passed to lookup, store and clear.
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
[[noreturn]] void fail(const SecretLibrary& library, GError* error, const char* what) {
  // Message and details are copied first, since the error owns its text and is freed before the
  // throw. A null error gives "unknown failure" and empty details.
  std::string message = error && error->message ? error->message : "unknown failure";
  std::string details =
      error ? std::string(library.quarkName(error->domain)) + " " + std::to_string(error->code)
            : std::string();
  if (error) library.errorFree(error);
  throw SecureStorageException("secret_service", std::string(what) + ": " + message, details);
}

// One thread: the service sees our calls in the order they were made.
async::WorkerPool& secretThread() {
  static async::WorkerPool pool(1, "tw-secrets");
  return pool;
}

// Looks for a configured address first, then for the usual socket: with
// XDG_RUNTIME_DIR=/run/user/1000 that is /run/user/1000/bus. Taking the error code makes an
// unreadable folder count as no bus instead of throwing.
bool sessionBusConfigured() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

// The object path of the collection behind the "default" alias when it exists and is unlocked.
// Asking for it never prompts; a failure counts as no collection.
bool defaultCollectionPath(const SecretLibrary& library, SecretService* service,
                           std::string& path) {
  GError* error = nullptr;
  SecretCollection* collection = library.collectionForAlias(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  if (error) library.errorFree(error);
  if (!collection) return false;
  const bool locked = library.collectionLocked(collection);
  const char* objectPath = library.objectPath(reinterpret_cast<GDBusProxy*>(collection));
  // Copied before the unref below, because the string belongs to the collection object.
  if (objectPath) path = objectPath;
  library.unref(collection);
  // `path` may be filled even when the result is false, as for a locked collection, so it is
  // meaningful only on true.
  return !locked && !path.empty();
}

}  // namespace

SecretServiceStorage::SecretServiceStorage(std::string service) : service_(std::move(service)) {}

// No bus, no library or no answer is `absent`; a service that answers but has no unlocked default
// collection is `refuses`. The calls block, so this belongs on a worker thread.
SecretServiceReach SecretServiceStorage::reach() {
  // Without a bus GLib would try to launch one; there is nothing to ask then.
  if (!sessionBusConfigured()) return SecretServiceReach::absent;
  const SecretLibrary& library = secretLibrary();
  if (!library.handle) return SecretServiceReach::absent;
  GError* error = nullptr;
  SecretService* service = library.serviceGet(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!service) {
    if (error) library.errorFree(error);
    return SecretServiceReach::absent;
  }
  std::string path;
  const bool found = defaultCollectionPath(library, service, path);
  library.unref(service);
  return found ? SecretServiceReach::usable : SecretServiceReach::refuses;
}

std::optional<std::string> SecretServiceStorage::readNow(const std::string& service,
                                                         const std::string& key) {
  const SecretLibrary& library = requireSecretLibrary();
  GError* error = nullptr;
  // The attributes are name and value pairs in a variable argument list; the closing nullptr is
  // what ends it.
  gchar* secret = library.lookup(schema(), nullptr, &error, "service", service.c_str(), "key",
                                 key.c_str(), nullptr);
  // Checked before the null test: a null secret without an error means that no entry matches, with
  // one that the lookup failed.
  if (error) fail(library, error, "reading a secret failed");
  if (!secret) return std::nullopt;
  std::string value(secret);
  // The result is libsecret's own allocation and has to go back through its own free function,
  // after the copy above.
  library.free(secret);
  return value;
}

// Looks the collection up again for each write, so one that was locked or deleted since start-up
// is noticed here. The exception is what makes DesktopSecureStorage switch to its file.
void SecretServiceStorage::writeNow(const std::string& service, const std::string& key,
                                    const std::string& value) {
  const SecretLibrary& library = requireSecretLibrary();
  GError* error = nullptr;
  SecretService* secrets = library.serviceGet(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!secrets) fail(library, error, "the secret service does not answer");
  std::string collection;
  const bool found = defaultCollectionPath(library, secrets, collection);
  // Released before the check below, so that the throw does not leak the reference; `collection`
  // is a copy and stays valid.
  library.unref(secrets);
  if (!found)
    throw SecureStorageException("secret_service", "the secret service cannot store",
                                 "no unlocked default collection");
  // The collection's own path, not the alias: storing to a missing alias makes libsecret ask the
  // service to create it, which prompts.
  const std::string label = service + " " + key;
  // An item with the same service and key is updated rather than doubled. The label is for people
  // to read and takes no part in lookups.
  const gboolean ok =
      library.store(schema(), collection.c_str(), label.c_str(), value.c_str(), nullptr, &error,
                    "service", service.c_str(), "key", key.c_str(), nullptr);
  if (!ok || error) fail(library, error, "storing a secret failed");
}

void SecretServiceStorage::removeNow(const std::string& service, const std::string& key) {
  const SecretLibrary& library = requireSecretLibrary();
  GError* error = nullptr;
  // The returned flag is ignored because it is also false when nothing matched; removing an
  // unknown key therefore succeeds, and only an error fails.
  library.clear(schema(), nullptr, &error, "service", service.c_str(), "key", key.c_str(), nullptr);
  if (error) fail(library, error, "removing a secret failed");
}

// The blocking lookup goes through the same single thread as writes and removals, so a read queued
// after a write finds the new value.
async::Future<std::optional<std::string>> SecretServiceStorage::read(const std::string& key) {
  return secretThread().run(&SecretServiceStorage::readNow, service_, key);
}

async::Future<void> SecretServiceStorage::write(const std::string& key, const std::string& value) {
  return secretThread().run(&SecretServiceStorage::writeNow, service_, key, value);
}

async::Future<void> SecretServiceStorage::remove(const std::string& key) {
  return secretThread().run(&SecretServiceStorage::removeNow, service_, key);
}

// The whole batch is one task, so no other queued call runs between its removals.
async::Future<void> SecretServiceStorage::removeAll(std::vector<std::string> keys) {
  return secretThread().run([service = service_, keys = std::move(keys)] {
    std::exception_ptr first;
    for (const std::string& key : keys) {
      try {
        removeNow(service, key);
      } catch (...) {
        // A failure does not stop the loop: if b fails among a, b and c, then a and c are still
        // removed and b's exception is reported. Later failures are dropped in favour of the
        // first.
        if (!first) first = std::current_exception();
      }
    }
    if (first) std::rethrow_exception(first);
  });
}

}  // namespace tw::secure
