// ScriptsViewModel: the override scripts on the list page: a new script from the template, one
// imported from a file or a URL, editing a script in the editor, a remote script's new URL and
// its download again, reordering and deleting. A script is stored text only: nothing here, nor
// anything it downloads, ever runs it; only a profile extended by it hands it to the script
// runner. What is read from a file or a URL is size-capped, and a plain-http URL asks first.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/app/script.h"
#include "platform/async/future.h"
#include "record/record.h"
#include "viewkit/list_page.h"
#include "viewkit/view_model.h"

namespace tw::resources {

struct ScriptRow {
  int64_t id = 0;
  std::string label;
  // "Local", or "Remote" with the host the script comes from.
  std::string subtitle;
  bool remote = false;
  bool updating = false;
  double timeMs = 0;

  bool operator==(const ScriptRow&) const = default;
  static constexpr std::string_view recordName = "ScriptRow";
  template <class Self = ScriptRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id).named("scriptId"), field("label", &Self::label),
                        field("subtitle", &Self::subtitle), field("remote", &Self::remote),
                        field("updating", &Self::updating), field("timeMs", &Self::timeMs));
    return table;
  }
};

// The most a script may be, read from a file or downloaded.
inline constexpr std::size_t kScriptMaxBytes = Script::kMaxBytes;

// What a new script starts from.
std::string scriptTemplate();
// The label an import takes: the file name's stem, unique among the scripts, else "Script".
std::string importLabel(const std::vector<Script>& scripts, const std::string& fileName);
// The file name a URL gives: its last non-empty path segment; empty without one.
std::string urlFileName(const std::string& url);
// The problem with a name, or none: empty, or taken by a script other than `except`.
std::optional<QString> scriptNameProblem(const std::vector<Script>& scripts, const QString& name,
                                         const Script* except);

class ScriptsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)
  // The URL import is running.
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)

 public:
  using Page = ui::ListPage<Script, int64_t, ScriptRow>;

  explicit ScriptsViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }
  bool loading() const { return loading_; }

  Q_INVOKABLE void tap(const QString& key);

  void startFromScratch();
  void importFromFile();
  void importFromUrl();
  // Opens the editor on the script's file (the template when the file is gone), or on the
  // template for a new script.
  void openEditor(std::optional<int64_t> scriptId);
  // The editor's save: true once stored (the editor closes).
  async::Future<bool> saveFromEditor(const QString& title, const std::string& text,
                                     std::optional<int64_t> scriptId);
  // Stores a new script with the text; a URL makes it remote.
  void importText(const std::string& text, const std::string& fileName,
                  std::optional<std::string> url);
  void sync(int64_t scriptId);
  void editUrl(int64_t scriptId);
  void askDelete(int64_t scriptId);

 signals:
  void changed();

 private:
  Page::Config config();
  ScriptRow rowOf(const Script& script) const;
  const Script* find(int64_t scriptId) const;
  std::vector<Script> stored() const;
  async::Future<std::optional<QString>> askUrl(const QString& title, const QString& value);
  // A plain-http address is fetched only once the user agrees.
  async::Future<bool> confirmInsecure(const std::string& url);
  async::Future<bool> store(const std::string& name, const std::string& text,
                            std::optional<int64_t> scriptId);
  void runUpdate(Script script);

  std::shared_ptr<const std::vector<Script>> scripts_;
  std::set<std::string> updating_;
  bool loading_ = false;
  Page* page_ = nullptr;
};

}  // namespace tw::resources
