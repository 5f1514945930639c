#pragma once
// The command-line face of the core. Each command group lives in its own file and registers its
// commands and options here; command_line.cpp turns the registry into the parser and the help,
// main.cpp dispatches.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/prompter.h"
#include "settings/settings_record.h"

namespace tarvosk::cli {

// Messages meant for a message box go to standard error, one per line.
class StreamPrompter : public Prompter {
 public:
  explicit StreamPrompter(std::ostream& err) : m_err(err) {}
  void showMessage(std::string_view text) override;
  int count = 0;

 private:
  std::ostream& m_err;
};

struct Context {
  Paths paths;
  std::map<std::string, std::string> options;  // options given, without their leading "--"
  std::ostream& out;
  std::ostream& err;
  StreamPrompter prompter;

  std::optional<std::string> option(const std::string& name) const;
};

// `args` are the command's arguments as given, in the order of Command::arguments (an optional
// one left out is absent); their number has been checked.
using CommandFn = int (*)(Context& ctx, const std::vector<std::string>& args);

// An option of the command line. Each takes one value, as the next argument or after '='
// (--device=sim), before or after the command.
struct CommandOption {
  std::string_view name{};     // without the leading "--"
  std::string_view value{};    // what the value looks like in the help ("DIR", "auto|sim")
  std::string_view help{};     // up to 50 characters
  std::string_view section{};  // the help heading it is listed under
  // Listed in the help of every command (else only of the commands naming it in Command::options).
  bool everyCommandUses = false;
  // Taken by every command, which ignores it when unused: the device options have always been
  // global. Otherwise only the commands naming it take it, and any other refuses it.
  bool everyCommandTakes = false;
};

struct Argument {
  std::string_view name;  // "FILE"
  std::string_view help;
  bool required = true;  // optional arguments come after the required ones
};

struct Command {
  std::string_view group{};    // "profile", "macro", ...; empty for a one-word command ("status")
  std::string_view name{};     // "show", ...
  std::string_view summary{};  // for the list of commands: up to 50 characters
  std::string_view details{};  // more for the command's own help, if any
  std::vector<Argument> arguments{};
  std::vector<std::string_view> options{};  // the options it uses besides those every command uses
  CommandFn run = nullptr;
};

struct CommandGroup {
  std::string_view name;  // "profile"
  std::string_view summary;
};

// Everything the command line knows. Each command file adds its groups, commands and options, so
// a new command needs no change to the parser.
struct CommandRegistry {
  std::vector<CommandOption> options;
  std::vector<CommandGroup> groups;
  std::vector<Command> commands;
};

// profile show|reset|export|import (profile_commands.cpp).
void addProfileCommands(CommandRegistry& registry);
// devices, status, leave and the device options (device_commands.cpp; the options are in
// device_session.h).
void addDeviceCommands(CommandRegistry& registry);
// macro groups|show|check and --language (macro_commands.cpp).
void addMacroCommands(CommandRegistry& registry);
// apply, image (upload_commands.cpp).
void addUploadCommands(CommandRegistry& registry);

// Loads the settings as start-up does and tells on standard error what the file needed
// (encoding repairs, no known key at all). Returns false, after saying so, when the file is
// missing or, with `refuseWithoutKnownKeys`, holds none of the settings' keys. `warned` is set
// when a line was printed.
bool loadConfiguration(Context& ctx, SettingsRecord& s, bool refuseWithoutKnownKeys, bool* warned = nullptr);

// Exit statuses: done, failed, usage error (a bad command, argument, option or option value).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace tarvosk::cli
