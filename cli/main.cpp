// tarvosk-cli: runs one command of the core against the stored files (and, where a command says
// so, the mouse). Usage: tarvosk-cli [GROUP] COMMAND [ARGUMENTS] [OPTIONS]; command_line.h reads it.

#include <iostream>

#include "cli.h"
#include "command_line.h"

namespace tarvosk::cli {

// Each message is counted and written to the error stream, so prompts never mix into a command's
// standard output.
void StreamPrompter::showMessage(std::string_view text) {
  ++count;
  m_err << text << '\n';
}

// Returns a copy of the option's value, or nullopt when the option was not given.
std::optional<std::string> Context::option(const std::string& name) const {
  const auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

namespace {

// Every command group adds itself to one registry, which the parser searches for the command named
// on the line.
CommandRegistry allCommands() {
  CommandRegistry registry;
  addProfileCommands(registry);
  addMacroCommands(registry);
  addDeviceCommands(registry);
  addUploadCommands(registry);
  return registry;
}

}  // namespace

int run(int argc, char** argv) {
  const CommandRegistry registry = allCommands();
  const CommandLine line = parseCommandLine(registry, argc, argv, std::cout, std::cerr);
  // When parsing yields no command (help, or a usage error), its status is returned before any
  // path is discovered or file copied.
  if (!line.command) return line.exitStatus;

  const std::filesystem::path programFolder = executableFolder();
  Paths paths = discoverPaths(programFolder);
  // --skins switches to portable paths under that folder, made absolute. Otherwise the factory
  // files are seeded into the user folder. A failed seed is only reported, and the command still
  // runs.
  if (auto skins = line.options.find(std::string(kSkinsOption.name)); skins != line.options.end()) {
    paths = portablePaths(programFolder, std::filesystem::absolute(skins->second));
  } else if (!seedUserFiles(paths)) {
    std::cerr << "tarvosk-cli: could not copy the factory files into " << paths.userSkinsFolder << '\n';
  }

  Context ctx{paths, line.options, std::cout, std::cerr, StreamPrompter(std::cerr)};
  return line.command->run(ctx, line.args);
}

}  // namespace tarvosk::cli

// An exception escaping any command becomes one error line and kExitFailure instead of an abnormal
// exit.
int main(int argc, char** argv) {
  try {
    return tarvosk::cli::run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tarvosk-cli: " << e.what() << '\n';
    return tarvosk::cli::kExitFailure;
  }
}
