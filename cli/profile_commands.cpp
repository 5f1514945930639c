// profile show | reset | export FILE | import FILE

#include <iostream>
#include <sstream>

#include "cli.h"
#include "platform/file_replace.h"
#include "platform/profile_file.h"
#include "settings/config_file.h"
#include "settings/profiles.h"

namespace tarvosk::cli {

// Loads the configuration as start-up does and prints each repair note. If refuseWithoutKnownKeys
// is true and the file has no known key, it returns false, so the caller sends and saves nothing.
// With the flag false, the same message is printed without the suffix and loading counts as a
// success.
bool loadConfiguration(Context& ctx, SettingsRecord& s, bool refuseWithoutKnownKeys, bool* warned) {
  ConfigReadReport report;
  if (!loadAtStartup(s, ctx.paths, ctx.prompter, report)) {
    ctx.err << "tarvosk-cli: no configuration file at " << ctx.paths.configFile << '\n';
    return false;
  }
  const std::string name = ctx.paths.configFile.filename().string();
  for (const std::string& note : report.notes) ctx.err << "tarvosk-cli: " << name << ": " << note << '\n';
  if (report.knownKeys == 0) {
    ctx.err << "tarvosk-cli: " << noKnownKeyMessage(ctx.paths.configFile)
            << (refuseWithoutKnownKeys ? "; nothing was sent or saved (profile reset restores the factory settings)\n"
                                       : "\n");
  }
  // warned is optional. When given, it reports whether anything was said about the file, so
  // profile show can still exit with failure after printing.
  if (warned) *warned = !report.notes.empty() || report.knownKeys == 0;
  return !(refuseWithoutKnownKeys && report.knownKeys == 0);
}

namespace {

// Each value is widened to long long so uint8_t elements print as numbers, not characters. {1, 2,
// 3} gives "1 2 3".
template <typename Array>
std::string joined(const Array& values) {
  std::ostringstream os;
  bool first = true;
  for (const auto& v : values) {
    if (!first) os << ' ';
    os << static_cast<long long>(v);
    first = false;
  }
  return os.str();
}

// Joins inner arrays with " | ", e.g. {{255,0,0},{0,255,0}} gives "255 0 0 | 0 255 0".
template <typename Groups>
std::string joinedGroups(const Groups& groups) {
  std::string out;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i) out += " | ";
    out += joined(groups[i]);
  }
  return out;
}

// Loads without refusing an empty configuration, because showing what was read is the point. The
// exit status still records any warning.
int profileShow(Context& ctx, const std::vector<std::string>& /*args*/) {
  SettingsRecord s;
  bool warned = false;
  if (!loadConfiguration(ctx, s, false, &warned)) return kExitFailure;
  auto& o = ctx.out;
  o << "currentProfile = " << s.currentProfile << '\n';
  o << "language = " << s.language << '\n';
  o << "profileName = " << s.profileName[0] << " | " << s.profileName[1] << " | " << s.profileName[2] << '\n';
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    o << "buttonFunction[" << slot << "] = " << joined(s.buttonFunction[slot]) << '\n';
    o << "ledReactEnable[" << slot << "] = " << joined(s.ledReactEnable[slot]) << '\n';
    o << "ledReactType[" << slot << "] = " << joined(s.ledReactType[slot]) << '\n';
  }
  o << "wheelStatus = " << s.wheelStatus << '\n';
  o << "dpiLevel = " << s.dpiLevel << '\n';
  o << "dpiValue = " << joined(s.dpiValue) << '\n';
  o << "dpiEnabled = " << joined(s.dpiEnabled) << '\n';
  o << "dpiColor = " << joinedGroups(s.dpiColor) << '\n';
  // int{} widens single-byte fields so they print as numbers rather than as characters.
  o << "ledType = " << int{s.ledType} << '\n';
  o << "cycleColorEnable = " << joined(s.cycleColorEnable) << '\n';
  o << "cycleColorMask = " << int{s.cycleColorMask} << '\n';
  o << "ledSwitchSpare = " << joined(s.ledSwitchSpare) << '\n';
  o << "ledCycleTime = " << int{s.ledCycleTime} << '\n';
  o << "ledUserColorEnable = " << s.ledUserColorEnable << '\n';
  o << "ledUserColor = " << joinedGroups(s.ledUserColor) << '\n';
  o << "ledFeatureSColor = " << s.ledFeatureSColor << '\n';
  o << "ledDirection = " << s.ledDirection << '\n';
  o << "ledSymmetry = " << s.ledSymmetry << '\n';
  o << "ledBrightness = " << s.ledBrightness << '\n';
  o << "pointerSpeed = " << int{s.pointerSpeed} << '\n';
  o << "wheelSpeed = " << int{s.wheelSpeed} << '\n';
  o << "usbRate = " << int{s.usbRate} << '\n';
  o << "fireTime = " << s.fireTime << '\n';
  o << "usbRateCode = " << int{s.usbRateCode} << '\n';
  o << "usbIntervalMs = " << s.usbIntervalMs << '\n';
  o << "ledUserColorRgb = " << joined(s.ledUserColorRgb) << '\n';

  // Lenient reading never fails, but a value that is not a number is worth telling about.
  const std::optional<IniDocument> doc = IniDocument::load(ctx.paths.configFile);
  // A file that IniDocument cannot load yields no malformed-value report; any problem loading it
  // was already told by loadConfiguration.
  const std::vector<MalformedValue> malformed = doc ? findMalformedValues(*doc) : std::vector<MalformedValue>{};
  for (const MalformedValue& m : malformed) {
    ctx.err << "tarvosk-cli: " << ctx.paths.configFile.filename().string() << ": [" << m.section << "] " << m.key
            << " = \"" << m.value << "\" is not a number; read as its leading digits\n";
  }
  // The full listing is always printed. The status is kExitFailure if any value was malformed or
  // the load produced notes or found no known key.
  return malformed.empty() && !warned ? kExitOk : kExitFailure;
}

int exitFor(TransferResult result) { return result == TransferResult::Ok ? kExitOk : kExitFailure; }

int profileReset(Context& ctx, const std::vector<std::string>& /*args*/) {
  SettingsRecord s;
  // Reset loads the stored record first, so the fields resetToFactory keeps (profile names and the
  // selected profile) come from the current file.
  if (!loadAtStartup(s, ctx.paths, ctx.prompter)) return kExitFailure;
  return resetToFactory(s, ctx.paths, ctx.prompter) ? kExitOk : kExitFailure;
}

int profileExport(Context& ctx, const std::vector<std::string>& args) {
  // Export needs no loaded record; it copies the configuration file to the given path.
  return exitFor(exportProfile(ctx.paths, args[0], ctx.prompter));
}

int profileImport(Context& ctx, const std::vector<std::string>& args) {
  SettingsRecord s;
  if (!loadAtStartup(s, ctx.paths, ctx.prompter)) return kExitFailure;
  // The file's content before import is kept, so a FileVersionError can be reported as leaving
  // config.ini unchanged only when its bytes really match.
  const std::optional<std::string> before = readRegularFile(ctx.paths.configFile);
  const TransferResult result = importProfile(s, ctx.paths, args[0], ctx.prompter);
  if (result == TransferResult::FileVersionError && readRegularFile(ctx.paths.configFile) == before) {
    ctx.err << "tarvosk-cli: " << ctx.paths.configFile.string() << " is unchanged\n";
  }
  if (result == TransferResult::Error) {
    // "Error!" alone does not say which side failed.
    if (!readRegularFile(args[0])) {
      ctx.err << "tarvosk-cli: cannot read " << args[0] << " (missing, not a regular file or larger than "
              << (kMaxDataFileBytes >> 20) << " MiB)\n";
    } else {
      ctx.err << "tarvosk-cli: " << ctx.paths.configFile.string()
              << " could not be written (is its folder read-only or full?); it is unchanged\n";
    }
  }
  return exitFor(result);
}

}  // namespace

// Registers the "profile" group and its show, reset, export and import commands. export and import
// each take one FILE argument.
void addProfileCommands(CommandRegistry& registry) {
  registry.groups.push_back({"profile", "the stored settings (config.ini)"});
  registry.commands.push_back(
      {.group = "profile",
       .name = "show",
       .summary = "print every field of the stored settings",
       .details = "One 'name = values' line each, as the program loads them at start. Exit status 1 when a value "
                  "is not a number (it is read as its leading digits) or the file needed repairs.",
       .run = profileShow});
  registry.commands.push_back(
      {.group = "profile",
       .name = "reset",
       .summary = "load every profile slot from the factory settings",
       .details = "Reads configReset.ini and saves the slots into config.ini; profile names and the selected profile "
                  "stay.",
       .run = profileReset});
  registry.commands.push_back({.group = "profile",
                               .name = "export",
                               .summary = "copy the configuration file to FILE",
                               .arguments = {{"FILE", "where the copy goes"}},
                               .run = profileExport});
  registry.commands.push_back(
      {.group = "profile",
       .name = "import",
       .summary = "copy FILE over the configuration file",
       .details = "Keeps the profile names of the current language and reloads every slot. A file that is not a "
                  "configuration is refused and config.ini stays as it was.",
       .arguments = {{"FILE", "a configuration file, exported before"}},
       .run = profileImport});
}

}  // namespace tarvosk::cli
