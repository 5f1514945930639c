// The command line itself, through the built tarvosk-cli: options in any place, the help of the
// tool and of each command, and what a wrong command line is told.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "test_support.h"

namespace tarvosk {
namespace {

using test::runCli;
using Args = std::vector<std::string>;

// Concatenates the argument lists in order, so each placement is spelled as a sequence of option,
// command and argument pieces.
Args joined(std::initializer_list<Args> parts) {
  Args all;
  for (const Args& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A plain substring test: the word counts wherever it appears, including inside a longer line.
bool mentions(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

// A command with its options before it, after it, split around it and (for a group) between the
// group and the command: the same outcome every time.
struct Placement {
  // Also becomes the test's name suffix through the name generator at the end of the
  // instantiation.
  const char* name;
  Args command;  // ("macro", "groups") or ("status")
  Args arguments;
  Args options;          // whole pairs; the first pair is the one moved in the split placement
  const char* expected;  // a line of the output the options decide
};

class OptionPlacement : public ::testing::TestWithParam<Placement> {
 protected:
  test::ScratchDir dir;
  // The skins folder of these paths is passed with --skins in every placement, so all runs of one
  // case read the same scratch folder.
  Paths paths = test::scratchPaths(dir.path(), true);
};

TEST_P(OptionPlacement, GivesTheSameOutcomeBeforeAndAfterTheCommand) {
  const Placement& c = GetParam();
  const Args skins = {"--skins", paths.skinsFolder.string()};
  // The first two entries, a name and its value, are the only options the split placement puts
  // before the command. In repeated_option that is --sim-profile 1, which leaves --sim-profile=2
  // after the command to win.
  const Args firstPair(c.options.begin(), c.options.begin() + 2);
  const Args restPairs(c.options.begin() + 2, c.options.end());
  // The before and after placements keep the options in their own order, so a repeated option
  // keeps the same last value in each; only the skins pair changes place.
  std::vector<std::pair<std::string, Args>> placements = {
      {"before", joined({skins, c.options, c.command, c.arguments})},
      {"after", joined({c.command, c.arguments, c.options, skins})},
      {"split", joined({firstPair, c.command, skins, c.arguments, restPairs})},
  };
  // Only a two-word command such as macro groups has a gap between group and command to put the
  // options in.
  if (c.command.size() == 2) {
    placements.push_back(
        {"between group and command", joined({Args{c.command[0]}, c.options, Args{c.command[1]}, c.arguments, skins})});
  }
  // The first placement's output is the reference that every other placement must match exactly,
  // on both streams.
  const auto first = runCli(placements.front().second);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_TRUE(mentions(first.out, c.expected)) << first.out;
  // Running without the case's options must give different output; otherwise the expected line
  // could appear whatever the options did, and matching outputs would prove nothing.
  EXPECT_NE(runCli(joined({skins, c.command, c.arguments})).out, first.out) << "the options changed nothing";
  // The first placement runs again here, which also checks that the command gives the same output
  // twice.
  for (const auto& [where, args] : placements) {
    SCOPED_TRACE(where);
    const auto r = runCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, first.out);
    EXPECT_EQ(r.err, first.err);
  }
}

// Each expected string is something the options alone decide. In the status case, with --trace -,
// the traced GET line appears in the same output as the status lines. The image case checks only
// that a 0x30: line appears.
INSTANTIATE_TEST_SUITE_P(
    Commands, OptionPlacement,
    ::testing::Values(
        Placement{"status",
                  {"status"},
                  {},
                  {"--device", "sim", "--sim-profile", "3", "--trace", "-"},
                  "GET 07 00 00 00 00 00 0c 00\nmacroMemory = 2040\nactiveProfile = 3\n"},
        // The last of a repeated option counts, wherever each one is.
        Placement{"repeated_option",
                  {"status"},
                  {},
                  {"--sim-profile", "1", "--device=sim", "--sim-profile=2"},
                  "activeProfile = 2\n"},
        Placement{
            "macro_groups", {"macro", "groups"}, {}, {"--language", "second", "--sim-profile", "1"}, "1\tJogos\t4\n"},
        Placement{"macro_show",
                  {"macro", "show"},
                  {(test::testDataDir() / "macro" / "every_kind.dat").string()},
                  {"--language", "second", "--trace", "-"},
                  "macro 1: Repetição playMode=0 repeatCount=300 events=2\n"},
        Placement{"image", {"image"}, {}, {"--sim-status-nibble", "11", "--device", "sim"}, "0x30:"}),
    [](const auto& info) { return std::string(info.param.name); });

// --help of each command: exit 0, the usage line and every option the command uses, and none of
// the options it does not.
struct CommandHelp {
  const char* name;
  Args command;
  std::vector<const char*> names;    // options and arguments the help lists
  std::vector<const char*> unnamed;  // options it leaves out
};

class HelpOfEachCommand : public ::testing::TestWithParam<CommandHelp> {};

// Both spellings of the help flag are checked after the command. The output must start with the
// usage line built from the command words, for example usage: tarvosk-cli macro show.
TEST_P(HelpOfEachCommand, NamesItsArgumentsAndOptions) {
  const CommandHelp& c = GetParam();
  std::string usage = "usage: tarvosk-cli";
  for (const std::string& w : c.command) usage += ' ' + w;
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const auto r = runCli(joined({c.command, Args{flag}}));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    // An rfind at position 0 can only match at the very start, so this is a prefix check.
    EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
    for (const char* name : c.names) EXPECT_TRUE(mentions(r.out, name)) << name << '\n' << r.out;
    for (const char* name : c.unnamed) EXPECT_FALSE(mentions(r.out, name)) << name << '\n' << r.out;
  }
  // Before the command it is the same help.
  EXPECT_EQ(runCli(joined({Args{"--help"}, c.command})).out, runCli(joined({c.command, Args{"--help"}})).out);
}

// Shared by the devices, status, leave and apply cases, whose help must list all seven of these
// entries.
const std::vector<const char*> kDeviceOptionNames = {"--device auto|sim",     "--sim-macro-memory 2040|4088",
                                                     "--sim-status-nibble N", "--sim-profile N",
                                                     "--sim-fail-after N",    "--trace FILE|-",
                                                     "--dump-memory FILE"};

// The second lists catch options leaking into help for a command that does not take them; for
// example, profile show must not name --device, --language or an Arguments: section.
INSTANTIATE_TEST_SUITE_P(
    Commands, HelpOfEachCommand,
    ::testing::Values(
        CommandHelp{"profile_show", {"profile", "show"}, {"--skins DIR"}, {"--device", "--language", "Arguments:"}},
        CommandHelp{"profile_reset", {"profile", "reset"}, {"--skins DIR", "configReset.ini"}, {"--device"}},
        CommandHelp{"profile_export", {"profile", "export"}, {"profile export FILE", "--skins DIR"}, {"--trace"}},
        CommandHelp{"profile_import", {"profile", "import"}, {"profile import FILE", "--skins DIR"}, {"--trace"}},
        CommandHelp{"macro_groups", {"macro", "groups"}, {"--language english|second", "--skins DIR"}, {"--device"}},
        CommandHelp{"macro_show",
                    {"macro", "show"},
                    {"macro show FILE [INDEX]", "--language english|second", "INDEX  "},
                    {"--device", "--dump-memory"}},
        CommandHelp{"macro_check", {"macro", "check"}, {"macro check FILE", "--language", "macroGrp.ini"}, {"--trace"}},
        CommandHelp{"devices", {"devices"}, kDeviceOptionNames, {"--language"}},
        CommandHelp{"status", {"status"}, kDeviceOptionNames, {"--language", "Arguments:"}},
        CommandHelp{"leave", {"leave"}, kDeviceOptionNames, {"--language"}},
        CommandHelp{"apply", {"apply"}, kDeviceOptionNames, {"--language"}},
        CommandHelp{"image", {"image"}, {"--sim-status-nibble N", "0x3A"}, {"--device", "--trace", "--language"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolHelp, ListsEveryCommandAndOptionAndTheGroupsListTheirOwn) {
  const auto r = runCli({"--help"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* word : {"usage: tarvosk-cli",
                           "profile show",
                           "profile reset",
                           "profile export FILE",
                           "profile import FILE",
                           "macro groups",
                           "macro show FILE [INDEX]",
                           "macro check FILE",
                           "devices",
                           "status",
                           "leave",
                           "apply",
                           "image",
                           "--skins DIR",
                           "--language english|second",
                           "--device auto|sim",
                           "--sim-macro-memory 2040|4088",
                           "--sim-status-nibble N",
                           "--sim-profile N",
                           "--sim-fail-after N",
                           "--trace FILE|-",
                           "--dump-memory FILE",
                           "Exit status: 0 done, 1 failed, 2 usage error"}) {
    EXPECT_TRUE(mentions(r.out, word)) << word << '\n' << r.out;
  }
  // Walks the help one newline-terminated line at a time; each line, newline excluded, must be at
  // most 80 characters.
  for (std::size_t at = 0, end; at < r.out.size(); at = end + 1) {
    end = r.out.find('\n', at);
    EXPECT_LE(end - at, 80u) << "a help line is wider than a terminal: " << r.out.substr(at, end - at);
  }

  // The macro group's own help starts with the group usage and lists its three commands. It must
  // not mention the other group.
  const auto macro = runCli({"macro", "--help"});
  EXPECT_EQ(macro.exitCode, 0);
  EXPECT_EQ(macro.out.rfind("usage: tarvosk-cli macro COMMAND", 0), 0u) << macro.out;
  for (const char* word : {"groups", "show FILE [INDEX]", "check FILE"}) EXPECT_TRUE(mentions(macro.out, word)) << word;
  EXPECT_FALSE(mentions(macro.out, "profile")) << macro.out;
}

// A wrong command line: exit 2, nothing on standard output, a line that names what is wrong,
// then the usage of the command and where its help is.
struct Mistake {
  const char* name;
  Args args;
  const char* message;
  const char* usage;
};

class CommandLineMistakes : public ::testing::TestWithParam<Mistake> {};

// Every mistake must leave standard output empty and put the message first on standard error,
// after the tool's name prefix. The expected usage and a pointer to --help must appear somewhere
// after it.
TEST_P(CommandLineMistakes, AreNamedWithTheUsageStatus) {
  const Mistake& m = GetParam();
  const auto r = runCli(m.args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.out.empty()) << r.out;
  // For example, for the arguments fly the error must begin with tarvosk-cli: unknown command
  // 'fly' and a newline.
  EXPECT_EQ(r.err.rfind(std::string("tarvosk-cli: ") + m.message + "\n", 0), 0u) << r.err;
  EXPECT_TRUE(mentions(r.err, m.usage)) << r.err;
  EXPECT_TRUE(mentions(r.err, "--help")) << r.err;
}

// Unknown options are caught wherever they stand, in both the separate-value and the = forms. A
// known option the command does not take gets its own message naming the command.
INSTANTIATE_TEST_SUITE_P(
    UnknownOptions, CommandLineMistakes,
    ::testing::Values(
        Mistake{"before_the_command",
                {"--colour", "x", "profile", "show"},
                "unknown option --colour",
                "usage: tarvosk-cli profile show [OPTIONS]"},
        Mistake{"after_the_command",
                {"profile", "show", "--colour=red"},
                "unknown option --colour",
                "usage: tarvosk-cli profile show [OPTIONS]"},
        Mistake{"short", {"status", "-x"}, "unknown option -x", "usage: tarvosk-cli status [OPTIONS]"},
        Mistake{"without_a_command", {"--verbose"}, "unknown option --verbose", "usage: tarvosk-cli [GROUP] COMMAND"},
        Mistake{"not_an_option_of_the_command_before",
                {"--language", "english", "profile", "show"},
                "profile show does not take --language",
                "usage: tarvosk-cli profile show [OPTIONS]"},
        Mistake{"not_an_option_of_the_command_after",
                {"image", "--language=english"},
                "image does not take --language",
                "usage: tarvosk-cli image [OPTIONS]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing value before any command gets the general usage, since no command is known yet. A
// surplus word is quoted in the message: b.dat after macro check a.dat, or leave after status.
INSTANTIATE_TEST_SUITE_P(
    MissingOrExtraWords, CommandLineMistakes,
    ::testing::Values(
        Mistake{"argument",
                {"profile", "export"},
                "profile export needs FILE",
                "usage: tarvosk-cli profile export FILE [OPTIONS]"},
        Mistake{"argument_of_macro_show",
                {"macro", "show", "--language", "english"},
                "macro show needs FILE",
                "usage: tarvosk-cli macro show FILE [INDEX] [OPTIONS]"},
        Mistake{"option_value", {"status", "--trace"}, "option --trace needs a value", "usage: tarvosk-cli status"},
        Mistake{"option_value_before_the_command",
                {"--skins"},
                "option --skins needs a value",
                "usage: tarvosk-cli [GROUP] COMMAND"},
        Mistake{"command_of_a_group",
                {"profile"},
                "profile needs a command: show, reset, export or import",
                "usage: tarvosk-cli profile COMMAND"},
        Mistake{"unknown_command", {"fly"}, "unknown command 'fly'", "usage: tarvosk-cli [GROUP] COMMAND"},
        Mistake{"unknown_command_of_a_group",
                {"macro", "fly"},
                "unknown command 'macro fly'",
                "usage: tarvosk-cli macro COMMAND"},
        Mistake{"argument_too_many",
                {"macro", "check", "a.dat", "b.dat"},
                "macro check takes FILE; 'b.dat' is one too many",
                "usage: tarvosk-cli macro check FILE"},
        Mistake{"second_command",
                {"status", "leave"},
                "status takes no arguments; 'leave' is one too many",
                "usage: tarvosk-cli status [OPTIONS]"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no arguments at all, the tool prints exactly its --help text, but on standard error and
// with exit status 2 instead of 0.
TEST(CommandLine, WithoutACommandTheHelpGoesToStandardErrorWithTheUsageStatus) {
  const auto r = runCli({});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(r.err, runCli({"--help"}).out);
}

}  // namespace
}  // namespace tarvosk
