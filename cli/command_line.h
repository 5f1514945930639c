#pragma once
// The command line, read with CLI11 from the command registry: one subcommand per command group
// and per command, every option accepted before or after the command, help for the tool, each
// group and each command.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "cli.h"

namespace tarvosk::cli {

// --skins, the option every command uses (main.cpp reads it to find the files).
inline constexpr CommandOption kSkinsOption = {.name = "skins",
                                            .value = "DIR",
                                            .help = "use the skins folder DIR for every data file",
                                            .section = "Options",
                                            .everyCommandUses = true,
                                            .everyCommandTakes = true};

struct CommandLine {
  const Command* command = nullptr;            // null when the command line was answered already
  std::map<std::string, std::string> options;  // options given, by name; the last of repeats
  std::vector<std::string> args;               // the command's arguments
  int exitStatus = kExitOk;                    // when `command` is null
};

// Reads argv. A request for help is printed on `out` (exit status 0); a usage error is told on
// `err` with the usage line of the command and a pointer to its help (exit status kExitUsage).
CommandLine parseCommandLine(const CommandRegistry& registry, int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace tarvosk::cli
