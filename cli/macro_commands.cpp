// macro groups | show FILE [INDEX] | check FILE   (each takes --language english|second)
//
// FILE is a macro file's path, or the name of a group of the current language's library; check
// also takes a group index (macroGrp.ini). The built-in macro file (constMacro.dat) is read as the
// program reads it: 21 macros through the built-in reader's shorter buffer.
// Key names and lighting texts follow the configuration's VER_SEL unless --language is given.

#include <iostream>

#include "cli.h"
#include "macro/event_text.h"
#include "macro/macro_check.h"
#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "platform/profile_file.h"
#include "platform/text.h"
#include "settings/language.h"

namespace tarvosk::cli {

namespace {

namespace fs = std::filesystem;

// The language of key names and lighting texts: --language, else VER_SEL as the program reads it.
std::optional<int32_t> macroLanguage(Context& ctx) {
  // Returns nullopt after reporting an unknown --language value, and every caller turns that into
  // kExitUsage. Without the option, VER_SEL is read from the [Init] section with 5 as readInt's
  // fallback, and languageFromVerSel maps the result.
  const std::optional<std::string> language = ctx.option("language");
  if (!language) return languageFromVerSel(ProfileFile(ctx.paths.configFile).readInt("Init", "VER_SEL", 5));
  if (*language == "english") return kLanguageEnglish;
  if (*language == "second") return kLanguageSecond;
  ctx.err << "tarvosk-cli: --language takes english or second, not '" << *language << "'\n";
  return std::nullopt;
}

// A path as given, or else the file of the group of that name in the library.
fs::path macroFileArgument(const Context& ctx, const std::string& arg, int32_t language) {
  std::error_code ec;
  // A path that exists is used even when it also names a group. A name that isUsableGroupName
  // rejects comes back unchanged. The error_code overload keeps fs::exists from throwing, and an
  // error counts as "does not exist".
  if (fs::exists(arg, ec) || !isUsableGroupName(arg)) return arg;
  const fs::path group = groupFile(ctx.paths.macroFolder(language), arg);
  // When neither the path nor the group file exists, the argument comes back as typed, so the
  // reader's failure names what the user gave.
  return fs::exists(group, ec) ? group : fs::path(arg);
}

// The built-in macro file holds 21 macros and is read through a shorter buffer than group files.
bool isBuiltInMacroFile(const Context& ctx, const fs::path& file) {
  // Only file names are compared, so a file with the built-in file's name in any folder is read as
  // built-in.
  return file.filename() == ctx.paths.builtInMacroFile.filename();
}

// Reads the group index without repairing the file on disk. Dropped groups go to the error stream,
// so standard output holds only "index<TAB>name<TAB>count" lines, for example "0\tGames\t5".
int macroGroups(Context& ctx, const std::vector<std::string>& /*args*/) {
  const std::optional<int32_t> language = macroLanguage(ctx);
  if (!language) return kExitUsage;
  const fs::path folder = ctx.paths.macroFolder(*language);
  MacroLibrary lib;
  MacroIssues dropped;
  // A listing never writes: groups the program would drop are left out here and told about.
  if (!readGroupIndex(folder, lib, ctx.prompter, &dropped, IndexRepair::InMemoryOnly)) return kExitFailure;
  for (const std::string& d : dropped) ctx.err << "tarvosk-cli: " << d << '\n';
  // Macro names are collected only after the index is read, and only for the groups it kept.
  collectMacroNames(folder, lib, *language);
  for (int g = 0; g < lib.groupCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    ctx.out << g << '\t' << lib.groupNames[i] << '\t' << lib.macroCounts[i] << '\n';
  }
  return kExitOk;
}

// Prints a header line and the event list. Then, for each LED event, it prints the lighting
// program that the event's first parameter selects.
void showMacro(Context& ctx, const MacroRecord& m, int index, int32_t language) {
  ctx.out << "macro " << index << ": " << macroNameText(m) << " playMode=" << int{m.playMode}
          << " repeatCount=" << m.repeatCount << " events=" << m.eventCount << '\n';
  for (const std::string& line : eventListLines(m, language)) ctx.out << line << '\n';
  for (int i = 0; i < m.eventCount; ++i) {
    if (m.eventCode[static_cast<std::size_t>(i)] != code::kLed) continue;
    const int program = m.eventParamA[static_cast<std::size_t>(i)];
    ctx.out << "LED program " << program << ':';
    // This index is the lighting program's position, not the macro number passed in. A program
    // number outside the range gives nullopt and the "none" line.
    const std::optional<int> index = ledProgramIndex(m, i);
    if (!index) {
      ctx.out << " none (programs are numbered 0..4)\n";
      continue;
    }
    ctx.out << '\n';
    for (const std::string& line : ledProgramLines(m.ledPrograms[static_cast<std::size_t>(*index)], language)) {
      ctx.out << line << '\n';
    }
  }
}

int macroShow(Context& ctx, const std::vector<std::string>& args) {
  // INDEX is checked before any file is read, so a malformed number such as "x1" exits with
  // kExitUsage without touching the disk.
  if (args.size() == 2 && !isPlainInteger(args[1])) {
    ctx.err << "tarvosk-cli: INDEX is a macro's number, not '" << args[1] << "'\n";
    return kExitUsage;
  }
  const std::optional<int32_t> language = macroLanguage(ctx);
  if (!language) return kExitUsage;
  const fs::path file = macroFileArgument(ctx, args[0], *language);
  MacroStore store;
  // The built-in file goes through its own reader; every other path is read as a group file.
  const bool read = isBuiltInMacroFile(ctx, file) ? readBuiltInMacros(file, *language, store, ctx.prompter)
                                                  : readGroupFile(file, *language, store, ctx.prompter);
  if (!read) return kExitFailure;
  if (args.size() == 2) {
    // wtoi is safe to rely on here because isPlainInteger accepted the text above.
    const int index = wtoi(args[1]);
    // Indices count from 0. With store.count 21, INDEX 21 is refused with "has 21 macro(s); no
    // macro 21".
    if (index < 0 || index >= store.count) {
      ctx.err << "tarvosk-cli: " << file.string() << " has " << store.count << " macro(s); no macro " << index << '\n';
      return kExitFailure;
    }
    showMacro(ctx, store.slots[static_cast<std::size_t>(index)], index, *language);
    return kExitOk;
  }
  // Without INDEX, every macro in the store is printed in order.
  for (int i = 0; i < store.count; ++i) showMacro(ctx, store.slots[static_cast<std::size_t>(i)], i, *language);
  return kExitOk;
}

// Picks one of three checkers: the group index checker, the built-in file checker, or the general
// macro file checker.
int macroCheck(Context& ctx, const std::vector<std::string>& args) {
  const std::optional<int32_t> language = macroLanguage(ctx);
  if (!language) return kExitUsage;
  const fs::path file = macroFileArgument(ctx, args[0], *language);
  // The group index is recognised by file name alone, and that test comes before the built-in
  // test.
  const bool isIndex = file.filename() == kGroupIndexFileName;
  const std::optional<MacroIssues> issues = isIndex                         ? checkGroupIndexFile(file)
                                            : isBuiltInMacroFile(ctx, file) ? checkBuiltInMacroFile(file, *language)
                                                                            : checkMacroFile(file, *language);
  // nullopt means the file could not be read at all. The message goes both to the prompter, as the
  // program would show it, and to the error stream.
  if (!issues) {
    ctx.prompter.showMessage(isIndex ? kMissingGroupIndexMessage : kMissingMacroFileMessage);
    ctx.err << "tarvosk-cli: cannot read " << file.string() << '\n';
    return kExitFailure;
  }
  for (const std::string& issue : *issues) ctx.out << issue << '\n';
  // Any reported issue makes the exit status kExitFailure, matching the command's details text.
  if (!issues->empty()) return kExitFailure;
  ctx.out << "no problems found\n";
  return kExitOk;
}

}  // namespace

// Registers the --language option, the "macro" group and its three commands, each of which accepts
// --language.
void addMacroCommands(CommandRegistry& registry) {
  registry.options.push_back({.name = "language",
                              .value = "english|second",
                              .help = "language of key names and texts (default: VER_SEL)",
                              .section = "Macro options"});
  registry.groups.push_back({"macro", "the macro library and macro files"});
  registry.commands.push_back({.group = "macro",
                               .name = "groups",
                               .summary = "list the macro groups of the library",
                               .details = "Index, name and number of macros of each group, separated by tabs. Changes "
                                          "nothing: groups the program would drop are left out and told about.",
                               .options = {"language"},
                               .run = macroGroups});
  // INDEX carries a third field of false, matching "show FILE [INDEX]" where it may be left out;
  // macroShow accepts one or two arguments.
  registry.commands.push_back(
      {.group = "macro",
       .name = "show",
       .summary = "print the macros of a file and their events",
       .details = "Each macro with its event list and lighting program lines, as the macro page shows them.",
       .arguments = {{"FILE", "a macro file, a group of the library by name, or constMacro.dat"},
                     {"INDEX", "only the macro of that number (from 0)", false}},
       .options = {"language"},
       .run = macroShow});
  registry.commands.push_back(
      {.group = "macro",
       .name = "check",
       .summary = "report what the program would clip or ignore",
       .details = "For a group index, the groups the program would drop. Changes nothing. Exit status 1 when there "
                  "is anything to report.",
       .arguments = {{"FILE", "a macro file, a group by name, constMacro.dat or macroGrp.ini"}},
       .options = {"language"},
       .run = macroCheck});
}

}  // namespace tarvosk::cli
