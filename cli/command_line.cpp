/*
 * Turns the command registry into a CLI11 parser and reads argv into a CommandLine. buildParser
 * makes one subcommand per group and per command, gives every option to the tool, to a group when
 * one of its commands takes it, and to each command that takes it, and records in a shared
 * CommandIndex which subcommand is which Command. HelpFormatter reads that same index to write
 * usage and help from the registry's texts. parseCommandLine then walks the chain of chosen
 * subcommands, refuses options the chosen command does not take and missing required arguments,
 * and on any error prints the message with the usage line and returns kExitUsage.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <sstream>

namespace tarvosk::cli {

namespace {

constexpr std::string_view kProgram = "tarvosk-cli";
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kNameColumn = 30;  // where the descriptions of the help's rows start

// `text` word by word after what `line` already holds, wrapped to the help's width; every further
// line starts with `indent` blanks.
void writeWrapped(std::ostream& out, std::string line, std::size_t indent, std::string_view text) {
  // Reading with >> splits on any whitespace, so runs of blanks and line breaks in the text
  // collapse to single blanks.
  std::istringstream words{std::string(text)};
  bool lineHasText = false;
  for (std::string word; words >> word;) {
    // The width is checked only once the line holds a word of this call: the first word always
    // goes on, even after a long prefix, and a single word wider than the line stays whole.
    if (lineHasText && line.size() + 1 + word.size() > kHelpWidth) {
      out << line << '\n';
      // A continuation line starts with `indent` blanks and lineHasText false, so the next word
      // follows the blanks with no extra separator.
      line.assign(indent, ' ');
      lineHasText = false;
    }
    if (lineHasText) line += ' ';
    line += word;
    lineHasText = true;
  }
  // The last line is written even when the text has no words, so an empty text still gives the
  // prefix, or an empty line for a paragraph.
  out << line << '\n';
}

// "  NAME      text", the text wrapped in its column; a name too long for its column puts the
// text on the next line.
void writeRow(std::ostream& out, const std::string& name, std::string_view text) {
  std::string line = "  " + name;
  // A name shares its line only if two blanks, the name and one separating blank fit in 30
  // columns, so at most 27 characters. Example: "  --sim-macro-memory 2040|4088" is 30 long, 31 >
  // 30, so it stands alone and its text starts on the next line.
  if (line.size() + 1 > kNameColumn) {
    out << line << '\n';
    line.clear();
  }
  // Pads to column 30, or fills the emptied line with 30 blanks after a long name, so every
  // description starts in the same column.
  line.resize(kNameColumn, ' ');
  writeWrapped(out, line, kNameColumn, text);
}

// A paragraph wrapped to the help's width.
void writeParagraph(std::ostream& out, std::string_view text) { writeWrapped(out, "", 0, text); }

// Capitalises the first byte and adds a full stop: "ask the mouse for its status" becomes "Ask the
// mouse for its status.". An empty summary gives ".".
std::string sentence(std::string_view summary) {
  std::string text(summary);
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + '.';
}

// Which command each subcommand of the parser is, for the help and the dispatch.
struct CommandIndex {
  // Keys are the command subcommands built in buildParser; the tool and the groups are absent, so
  // a null from commandOf marks them as not being commands.
  std::map<const CLI::App*, const Command*> commands;

  const Command* commandOf(const CLI::App* app) const {
    const auto it = commands.find(app);
    return it == commands.end() ? nullptr : it->second;
  }
};

// Example: a required FILE and an optional NAME give " FILE [NAME]", with the leading blank so
// callers can append it straight after a name.
std::string argumentsUsage(const Command& command) {
  std::string text;
  for (const Argument& a : command.arguments) {
    text += ' ';
    text += a.required ? std::string(a.name) : "[" + std::string(a.name) + "]";
  }
  return text;
}

// The help of the tool, a group or a command, from the registry's texts.
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(std::shared_ptr<const CommandIndex> index) : m_index(std::move(index)) {}

  // A command's usage lists its arguments; otherwise get_parent tells a group (it has one, so "
  // COMMAND") from the tool (none, so " [GROUP] COMMAND").
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string usage = "usage: " + name;
    if (const Command* command = m_index->commandOf(app)) {
      usage += argumentsUsage(*command);
    } else {
      usage += app->get_parent() ? " COMMAND [ARGUMENTS]" : " [GROUP] COMMAND [ARGUMENTS]";
    }
    return usage + " [OPTIONS]\n";
  }

  // The help is built in this order: usage, the description as a sentence plus any details,
  // Arguments, Commands, one section per option group, then the footer.
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode) const override {
    std::ostringstream out;
    out << make_usage(app, name) << '\n';
    std::string about = sentence(app->get_description());
    if (const Command* command = m_index->commandOf(app); command && !command->details.empty()) {
      about += ' ' + std::string(command->details);
    }
    writeParagraph(out, about);
    if (const Command* command = m_index->commandOf(app); command && !command->arguments.empty()) {
      out << "\nArguments:\n";
      for (const Argument& a : command->arguments) writeRow(out, std::string(a.name), a.help);
    }
    writeCommands(out, app);
    // Options added unlisted carry an empty group, so skipping that group hides them;
    // nonpositional leaves out the command's arguments, which are positional options.
    for (const std::string& group : app->get_groups()) {
      const std::vector<const CLI::Option*> options =
          app->get_options([&](const CLI::Option* o) { return o->get_group() == group && o->nonpositional(); });
      if (group.empty() || options.empty()) continue;
      out << '\n' << group << ":\n";
      for (const CLI::Option* o : options) {
        std::string label;
        for (const std::string& s : o->get_snames()) label += "-" + s + ", ";
        for (const std::string& l : o->get_lnames()) label += "--" + l + ", ";
        // Drops the ", " the loops leave after the last name.
        label.resize(label.size() - 2);
        // The option text is the registry's value text, giving rows such as "--device auto|sim".
        if (!o->get_option_text().empty()) label += ' ' + o->get_option_text();
        writeRow(out, label, o->get_description());
      }
    }
    if (!app->get_footer().empty()) out << '\n' << app->get_footer() << '\n';
    return out.str();
  }

 private:
  // Every command under `app`, one row each, by its whole name.
  void writeCommands(std::ostream& out, const CLI::App* app) const {
    std::vector<std::pair<std::string, const Command*>> rows;
    // An empty filter makes get_subcommands return every subcommand, not only the parsed ones. A
    // direct command is one row by its name; a group adds a row per command as "group command",
    // for example "profile show".
    for (const CLI::App* sub : app->get_subcommands({})) {
      if (const Command* c = m_index->commandOf(sub)) {
        rows.emplace_back(sub->get_name(), c);
        continue;
      }
      for (const CLI::App* leaf : sub->get_subcommands({})) {
        if (const Command* c = m_index->commandOf(leaf)) rows.emplace_back(sub->get_name() + ' ' + leaf->get_name(), c);
      }
    }
    if (rows.empty()) return;
    out << "\nCommands:\n";
    for (const auto& [name, command] : rows) writeRow(out, name + argumentsUsage(*command), command->summary);
  }

  std::shared_ptr<const CommandIndex> m_index;
};

// TakeLast keeps the last value of a repeated option instead of failing; an unlisted option still
// parses but stays out of the help.
CLI::Option* addOption(CLI::App& app, const CommandOption& opt, bool listed) {
  CLI::Option* option = app.add_option("--" + std::string(opt.name));
  option->description(std::string(opt.help));
  option->option_text(std::string(opt.value));
  option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  option->group(listed ? std::string(opt.section) : std::string());  // an empty group hides it from the help
  return option;
}

bool names(const std::vector<std::string_view>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A command accepts an option when every command takes it or when the command names it in
// Command::options.
bool takes(const Command& command, const CommandOption& opt) {
  return opt.everyCommandTakes || names(command.options, opt.name);
}

const CommandOption* findOption(const std::vector<CommandOption>& options, std::string_view name) {
  const auto it = std::find_if(options.begin(), options.end(), [&](const CommandOption& o) { return o.name == name; });
  return it == options.end() ? nullptr : &*it;
}

// Members are built in declaration order, so the index exists before the formatter that shares it;
// entries buildParser adds later are thus seen when help is written.
struct Parser {
  CLI::App app{"show, check and apply the gaming mouse settings from the command line", std::string(kProgram)};
  std::shared_ptr<CommandIndex> index = std::make_shared<CommandIndex>();
  std::shared_ptr<HelpFormatter> formatter = std::make_shared<HelpFormatter>(index);
};

// The tool, one subcommand per group and per command. The tool takes every option (before the
// command); a group takes those any of its commands takes, a command those it takes, so each can
// also come after the command. Commands list in their help only the options they use.
void buildParser(Parser& p, const std::vector<CommandOption>& options, const CommandRegistry& registry) {
  CLI::App& app = p.app;
  app.formatter(p.formatter);
  app.set_help_flag("-h,--help", "print this help and exit");
  app.footer(
      "Options go before or after the command; 'tarvosk-cli COMMAND --help' tells\n"
      "what a command takes.\n"
      "Exit status: 0 done, 1 failed, 2 usage error.");
  app.require_subcommand(0, 1);  // one command; a second word is an argument, not another command
  // The tool itself takes and lists every option, which is what lets any option come before the
  // command.
  for (const CommandOption& o : options) addOption(app, o, true);

  std::map<std::string_view, CLI::App*> groups;
  for (const CommandGroup& g : registry.groups) {
    CLI::App* group = app.add_subcommand(std::string(g.name), std::string(g.summary));
    group->require_subcommand(0, 1);
    group->footer("");
    for (const CommandOption& o : options) {
      // A group gets an option, unlisted, only when one of its own commands takes it, so an option
      // written after the group word is parsed there.
      const bool anyTakes = std::any_of(registry.commands.begin(), registry.commands.end(),
                                        [&](const Command& c) { return c.group == g.name && takes(c, o); });
      if (anyTakes) addOption(*group, o, false);
    }
    groups[g.name] = group;
  }
  for (const Command& c : registry.commands) {
    // at throws std::out_of_range when a command names a group missing from registry.groups, so
    // every group must be registered.
    CLI::App* parent = c.group.empty() ? &app : groups.at(c.group);
    CLI::App* sub = parent->add_subcommand(std::string(c.name), std::string(c.summary));
    sub->footer("");
    // Each argument becomes a positional option named after it, filled in declaration order;
    // parseCommandLine reads them back by that name.
    for (const Argument& a : c.arguments) sub->add_option(std::string(a.name))->description(std::string(a.help));
    for (const CommandOption& o : options) {
      // An option is listed in the command's help only when every command uses it or the command
      // names it, so device options, taken everywhere, stay hidden elsewhere.
      if (takes(c, o)) addOption(*sub, o, o.everyCommandUses || names(c.options, o.name));
    }
    // The index points into registry.commands, so the registry must outlive the parser and not
    // grow while the index is in use.
    p.index->commands[sub] = &c;
  }
}

// The tool and the subcommands chosen, outermost first.
std::vector<const CLI::App*> chosenChain(const CLI::App& app) {
  // Follows the first parsed subcommand at each level, as require_subcommand(0, 1) allows at most
  // one. Example: "tarvosk-cli profile show" gives the tool, profile and show.
  std::vector<const CLI::App*> chain = {&app};
  while (!chain.back()->get_subcommands().empty()) chain.push_back(chain.back()->get_subcommands().front());
  return chain;
}

std::string chainName(const std::vector<const CLI::App*>& chain) {
  std::string name;
  for (const CLI::App* a : chain) name += (name.empty() ? "" : " ") + a->get_name();
  return name;
}

// What was wrong, in the words of the tool's other messages, for an error of CLI11.
std::string describeParseError(const CLI::App& app, const CLI::ParseError& e, const std::vector<CommandOption>& options,
                               const std::vector<const CLI::App*>& chain, const CommandIndex& index) {
  // The words no subcommand took, gathered recursively; the first of them decides the message.
  std::vector<std::string> extras = app.remaining(true);
  std::erase(extras, "--");  // the end of the options, not a word of its own
  // The chosen command's name without the tool's, empty when no command word was read.
  const std::string commandName = chainName({chain.begin() + 1, chain.end()});
  if (!extras.empty()) {
    const std::string& first = extras.front();
    // A lone "-" is not an option and falls through to the word cases below.
    if (first.size() > 1 && first[0] == '-') {
      // Cuts any value after '=', so "--skins=x" is reported as "--skins".
      const std::string given = first.substr(0, first.find('='));
      // A known long option refused by the chosen command names that command; a short option, an
      // unknown name or no command at all gives "unknown option".
      if (given.rfind("--", 0) == 0 && findOption(options, given.substr(2)) && !commandName.empty()) {
        return commandName + " does not take " + given;
      }
      return "unknown option " + given;
    }
    // After a complete command a surplus word is one argument too many; after a group or the tool
    // it is read as an unknown command name.
    if (const Command* command = index.commandOf(chain.back())) {
      if (command->arguments.empty()) return commandName + " takes no arguments; '" + first + "' is one too many";
      return commandName + " takes" + argumentsUsage(*command) + "; '" + first + "' is one too many";
    }
    return "unknown command '" + (commandName.empty() ? first : commandName + ' ' + first) + "'";
  }
  const std::string what = e.what();
  // An argument mismatch whose text starts with an option name and a colon is shortened to "option
  // NAME needs a value".
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && what.rfind("--", 0) == 0 &&
      what.find(':') != std::string::npos) {
    return "option " + what.substr(0, what.find(':')) + " needs a value";
  }
  // Any other error keeps CLI11's own text.
  return what;
}

}  // namespace

CommandLine parseCommandLine(const CommandRegistry& registry, int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  // --skins comes first, so the registry's options follow it in the tool's help.
  std::vector<CommandOption> options = {kSkinsOption};
  options.insert(options.end(), registry.options.begin(), registry.options.end());
  Parser p;
  buildParser(p, options, registry);

  CommandLine result;
  std::string error;
  try {
    p.app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << p.app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    // The chain after a failed parse still holds the subcommands read before the error, so the
    // message can name the command.
    error = describeParseError(p.app, e, options, chosenChain(p.app), *p.index);
  }

  const std::vector<const CLI::App*> chain = chosenChain(p.app);
  const Command* command = p.index->commandOf(chain.back());
  const std::string name = chainName(chain);                                    // "tarvosk-cli profile show"
  const std::string commandName = chainName({chain.begin() + 1, chain.end()});  // "profile show"
  // Only when parsing succeeded: no command word at all prints the whole help on err with usage
  // status.
  if (error.empty() && chain.size() == 1) {
    // No command at all: the whole help says what there is.
    err << p.app.help();
    result.exitStatus = kExitUsage;
    return result;
  }
  // A group given without one of its commands. With subcommands a, b, c and d the list reads "a,
  // b, c or d"; with two it reads "a or b".
  if (error.empty() && !command) {
    error = commandName + " needs a command: ";
    const std::vector<const CLI::App*> subs = chain.back()->get_subcommands({});
    for (std::size_t i = 0; i < subs.size(); ++i) {
      error += (i == 0 ? "" : i + 1 == subs.size() ? " or " : ", ") + subs[i]->get_name();
    }
  }
  if (error.empty()) {
    // An option may have landed on the tool, the group or the command, so every level is checked
    // and collected and its place on the line does not matter.
    for (const CLI::App* a : chain) {
      for (const CLI::Option* o : a->get_options()) {
        // Skips arguments, the help flag and options not given.
        if (o->get_positional() || o == a->get_help_ptr() || o->count() == 0) continue;
        const std::string optionName = o->get_lnames().front();
        const CommandOption* opt = findOption(options, optionName);
        // The tool and the groups hold options the chosen command may not take; this refuses such
        // an option whichever level parsed it.
        if (opt && !takes(*command, *opt)) {
          error = commandName + " does not take --" + optionName;
          break;
        }
        // Levels run outermost first, so a value given after the command overwrites one given
        // before it: "--skins a profile show --skins b" keeps b.
        result.options[optionName] = o->results().back();
      }
      if (!error.empty()) break;
    }
  }
  if (error.empty()) {
    std::vector<std::string> missing;
    // Arguments are read back in declaration order; an optional one not given is left out, so args
    // may be shorter than Command::arguments.
    for (const Argument& a : command->arguments) {
      const CLI::Option* given = chain.back()->get_option(std::string(a.name));
      if (given->count() > 0) {
        result.args.push_back(given->results().front());
      } else if (a.required) {
        missing.emplace_back(a.name);
      }
    }
    if (!missing.empty()) {
      error = commandName + " needs " + missing.front();
      // Two missing give "needs FILE and NAME"; three give "needs A, B and C".
      for (std::size_t i = 1; i < missing.size(); ++i) error += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
    }
  }
  if (!error.empty()) {
    // The usage line is that of the deepest chosen subcommand, named by the whole chain.
    err << kProgram << ": " << error << '\n'
        << p.formatter->make_usage(chain.back(), name) << "Run '" << name << " --help' for more.\n";
    result.exitStatus = kExitUsage;
    return result;
  }
  result.command = command;
  return result;
}

}  // namespace tarvosk::cli
