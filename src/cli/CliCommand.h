// Subcommands of ionaras-cli. Each lives in its own file and registers itself:
//
//   static int runInfo(ionaras::cli::Args& args) { ... }
//   IONARAS_CLI_COMMAND(info, "info FILE", "analyses, columns, groups and sections of a file", runInfo)
//
// Exit status: 0 success, 1 bad input (message on stderr), 2 wrong usage.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ionaras::cli {

inline constexpr int kOk = 0;
inline constexpr int kBadInput = 1;
inline constexpr int kUsage = 2;

/// The arguments after the subcommand name, with option helpers.
class Args {
 public:
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
  /// Removes "--name VALUE" (or "--name=VALUE") and returns VALUE; nullopt if absent.
  /// A missing VALUE sets error().
  std::optional<std::string> option(std::string_view name);
  /// Removes "--name" and tells whether it was there.
  bool flag(std::string_view name);
  /// The arguments left (positional), once the options are taken.
  const std::vector<std::string>& rest() const { return args_; }
  /// An unknown "--option" left among the positional arguments, or empty.
  std::string unknownOption() const;
  const std::string& error() const { return error_; }

 private:
  std::vector<std::string> args_;
  std::string error_;
};

struct Command {
  std::string usage;    // "info FILE"
  std::string summary;  // one line
  int (*run)(Args&);
};

std::map<std::string, Command>& registry();

struct Registrar {
  Registrar(const char* name, const char* usage, const char* summary, int (*run)(Args&)) {
    registry()[name] = Command{usage, summary, run};
  }
};

/// Prints "ionaras-cli: " + text on stderr and returns `status`.
int fail(int status, std::string_view text);

}  // namespace ionaras::cli

#define IONARAS_CLI_COMMAND(name, usage, summary, fn) \
  static ::ionaras::cli::Registrar ionaras_cli_registrar_##name(#name, usage, summary, fn)
