// What the stand-in core keeps between calls, and the table of methods it serves.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace standin {

using Json = nlohmann::ordered_json;

// A method failure the client sees as {"code", "message", "details"}.
class MethodError : public std::runtime_error {
public:
    MethodError(std::string code, const std::string& message, Json details = nullptr)
        : std::runtime_error(message), code_(std::move(code)), details_(std::move(details))
    {
    }
    const std::string& code() const { return code_; }
    const Json& details() const { return details_; }

private:
    std::string code_;
    Json details_;
};

struct CoreState {
    std::mutex mutex;
    std::string homeDir;
    std::string version;
    bool initialised = false;
    bool logging = false;
};

// A handler returns the result or throws MethodError. Handlers run on the reading thread.
using MethodHandler = std::function<Json(const Json& arguments, CoreState& state)>;

class MethodTable {
public:
    void add(const std::string& name, MethodHandler handler) { handlers_[name] = std::move(handler); }
    const MethodHandler* find(const std::string& name) const
    {
        const auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, MethodHandler> handlers_;
};

// The protocol-level methods: initialisation, the log switch and the memory figures.
void registerProtocolMethods(MethodTable& table);

}  // namespace standin
