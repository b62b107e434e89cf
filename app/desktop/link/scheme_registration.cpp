#include "desktop/link/scheme_registration.h"

#include "base/common_print.h"
#include "base/file_ext.h"

namespace tw {

// Inside double quotes, " ` $ and \ take a backslash; the entry format then escapes each
// backslash once more, and % is doubled.
std::string desktopExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string entry;
  for (const char c : quoted) {
    if (c == '\\')
      entry += "\\\\";
    else if (c == '%')
      entry += "%%";
    else
      entry += c;
  }
  return entry;
}

namespace {

// Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
async::Future<process::ProcessResult> runXdgMime(process::ProcessRunner& runner) {
  process::Argv argv = {"xdg-mime", "default", kDesktopEntryName,
                        std::string("x-scheme-handler/") + kLinkScheme};
  return runner.run(std::move(argv));
}

bool entryIsCurrent(const std::filesystem::path& entry, const std::string& text) {
  const auto current = readTextFile(entry);
  return current && *current == text;
}

// Outside the coroutine: a try block there is one of the shapes this compiler gets wrong.
bool writeEntry(const std::filesystem::path& applicationsDir, const std::filesystem::path& entry,
                const std::string& text) {
  try {
    std::filesystem::create_directories(applicationsDir);
    writeAsStringAtomically(entry, text);
    return true;
  } catch (const std::exception& e) {
    commonPrint().log(std::string("link scheme not registered: ") + e.what(), LogLevel::warning);
    return false;
  }
}

}  // namespace

std::string desktopEntryText(const std::filesystem::path& program) {
  // Icon names the host's icon in the hicolor theme; StartupWMClass matches the X11 window's
  // class (under Wayland the app id is the entry's name).
  std::string text = "[Desktop Entry]\nType=Application\nName=Tarnwick\nIcon=tarnwick\n";
  text += "StartupWMClass=Tarnwick\n";
  text += "Exec=" + desktopExecArgument(program.string()) + " %u\n";
  text += "NoDisplay=true\nTerminal=false\n";
  text += std::string("MimeType=x-scheme-handler/") + kLinkScheme + ";\n";
  return text;
}

async::Future<bool> registerLinkScheme(const std::filesystem::path& applicationsDir,
                                       const std::filesystem::path& program,
                                       process::ProcessRunner& runner) {
  const std::filesystem::path entry = applicationsDir / kDesktopEntryName;
  const std::string text = desktopEntryText(program);
  if (entryIsCurrent(entry, text)) co_return true;
  if (!writeEntry(applicationsDir, entry, text)) co_return false;
  std::string failure;
  try {
    const process::ProcessResult result = co_await runXdgMime(runner);
    if (result.succeeded()) co_return true;
    failure = "exit " + std::to_string(result.exitCode);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  commonPrint().log("xdg-mime could not make this client the tarnwick:// handler: " + failure,
                    LogLevel::warning);
  co_return false;
}

}  // namespace tw
