/*
 * Carries out the macro page's edits on a MacroWorkspace and reports each outcome in a
 * ManagerResult: a message, field text to show, a line to select, what to refresh, and whether a
 * write failed. The workspace is passed as const, yet its library, store and currentMacro are
 * changed in place. Most edits change the current slot and write that macro to its group file at
 * once through writeCurrentMacro. Actions that leave a group first write the macro being edited.
 * Deletions rewrite the group file or the index before followDeletion remaps button references.
 * Messages from library calls are caught by CollectingPrompter instead of being shown.
 */
#include "macro/macro_manager.h"

#include <algorithm>
#include <system_error>

#include "macro/macro_file.h"
#include "platform/file_replace.h"
#include "platform/profile_file.h"
#include "platform/prompter.h"
#include "platform/text.h"
#include "settings/config_file.h"

namespace tarvosk {

namespace fs = std::filesystem;

namespace {

// Keeps what a library function wanted to show, for the result.
class CollectingPrompter : public Prompter {
 public:
  // Only the first message is kept, since a result carries one message.
  void showMessage(std::string_view text) override {
    if (!message) message = std::string(text);
  }
  std::optional<std::string> message;
};

// The stored count clamped to 0..kMacrosPerGroup, so a bad count read from a file cannot index
// past a group's slots.
int storeCount(const MacroWorkspace& ws) { return std::clamp<int>(ws.store.count, 0, kMacrosPerGroup); }

bool hasGroup(const MacroWorkspace& ws) {
  // A group is usable only when the library is non-empty and currentGroup lies within it.
  return ws.library.groupCount > 0 && ws.library.currentGroup >= 0 && ws.library.currentGroup < ws.library.groupCount;
}

bool hasCurrentMacro(const MacroWorkspace& ws) { return ws.currentMacro >= 0 && ws.currentMacro < storeCount(ws); }

// Callers check hasCurrentMacro first; the index is not checked here.
MacroRecord& currentRecord(const MacroWorkspace& ws) {
  return ws.store.slots[static_cast<std::size_t>(ws.currentMacro)];
}

fs::path currentGroupFile(const MacroWorkspace& ws) {
  return groupFile(ws.macroFolder, ws.library.groupNames[static_cast<std::size_t>(ws.library.currentGroup)]);
}

bool isBlankName(std::string_view text) { return text.empty() || text == " "; }

// The message shown for a taken name: a single quote, the name, then kDoubleNameSuffix.
std::string doubleName(std::string_view name) { return "'" + std::string(name) + std::string(kDoubleNameSuffix); }

// True when a macro of the store other than `except` is named `name`.
bool macroNameTaken(const MacroWorkspace& ws, std::string_view name, int except) {
  for (int i = 0; i < storeCount(ws); ++i) {
    if (i != except && macroNameText(ws.store.slots[static_cast<std::size_t>(i)]) == name) return true;
  }
  return false;
}

bool groupNameTaken(const MacroLibrary& lib, std::string_view name) {
  // Also bounded by kMaxGroups, so a groupCount above the array size reads no further than the
  // array.
  for (int g = 0; g < lib.groupCount && g < kMaxGroups; ++g) {
    if (lib.groupNames[static_cast<std::size_t>(g)] == name) return true;
  }
  return false;
}

void clearStore(MacroStore& store) {
  store.count = 0;
  for (MacroRecord& slot : store.slots) slot = MacroRecord{};
}

// Loads the current group into the store (an empty store when its file is gone) and makes its
// first macro current.
void loadCurrentGroup(const MacroWorkspace& ws, ManagerResult& result) {
  // currentMacro is reset before loading. When there is no valid group or the load fails, the
  // store is emptied rather than keeping the old group's macros.
  CollectingPrompter prompter;
  ws.currentMacro = 0;
  if (!hasGroup(ws) ||
      !loadGroup(ws.macroFolder, ws.library, ws.library.currentGroup, ws.language, ws.store, prompter)) {
    clearStore(ws.store);
  }
  // A message already in the result takes precedence over the loader's.
  if (prompter.message && !result.message) result.message = prompter.message;
  collectMacroNames(ws.macroFolder, ws.library, ws.language);
}

// Keeps the button functions naming the macros they named before `deletion`: the record under
// its lock and, under the same lock, the K keys of the configuration file (only those change).
void followDeletion(const MacroWorkspace& ws, const MacroDeletion& deletion, ManagerResult& result) {
  // Without a button owner or a changeRecord callback there is nothing to remap, and nothing is
  // reported.
  if (ws.buttons == nullptr || !ws.buttons->changeRecord) return;
  bool recordChanged = false;
  // Starts true, so an empty configFile path counts as written.
  bool fileWritten = true;
  const bool changed = ws.buttons->changeRecord([&](SettingsRecord& s) {
    recordChanged = remapMacroReferences(s, deletion);
    if (!ws.buttons->configFile.empty()) {
      fileWritten = remapMacroReferencesInFile(ws.buttons->configFile, deletion);
    }
  });
  // buttonsChanged is set only when the locked change ran and remapMacroReferences reported a
  // change. A refused lock or a failed file write sets writeFailed.
  result.buttonsChanged = changed && recordChanged;
  if (!changed || !fileWritten) result.writeFailed = true;
}

// Renames the current macro, selects its line and writes it at once. writeFailed reflects that
// write only.
void storeName(const MacroWorkspace& ws, std::string_view text, ManagerResult& result) {
  setMacroName(currentRecord(ws), text);
  result.changed = true;
  result.selectMacroLine = ws.currentMacro;
  result.writeFailed = !writeCurrentMacro(ws);
}

}  // namespace

bool isValidNewGroupName(std::string_view name) {
  if (isBlankName(name) || !isUsableGroupName(name)) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  return true;
}

bool writeCurrentMacro(const MacroWorkspace& ws) {
  if (!hasGroup(ws) || !hasCurrentMacro(ws)) return false;
  return writeOneMacro(currentGroupFile(ws), ws.store, ws.currentMacro, ws.language);
}

ManagerResult selectMacro(const MacroWorkspace& ws, int line, bool recording) {
  ManagerResult result;
  if (recording) {
    result.message = std::string(kRecordingRefusedMessage);
    result.selectMacroLine = ws.currentMacro;
    return result;
  }
  if (hasCurrentMacro(ws)) result.writeFailed = !writeCurrentMacro(ws);
  ws.currentMacro = (line >= 0 && line < storeCount(ws)) ? line : 0;
  result.changed = true;
  result.refresh = PageRefresh::EventList;
  // An empty group shows an empty name field.
  result.fieldText = storeCount(ws) > 0 ? macroNameText(currentRecord(ws)) : std::string();
  return result;
}

// A blank edit restores the stored name. The text is cut to kMacroNameMaxChars UTF-16 units before
// the duplicate check. Because `except` is -1, a name equal to the macro's own name counts as
// taken, and the edit is ignored without a message.
ManagerResult macroNameEdited(const MacroWorkspace& ws, std::string_view text) {
  ManagerResult result;
  if (!hasGroup(ws) || !hasCurrentMacro(ws)) return result;
  if (isBlankName(text)) {
    result.fieldText = macroNameText(currentRecord(ws));
    return result;
  }
  const std::string name = truncateUtf16(text, kMacroNameMaxChars);
  if (macroNameTaken(ws, name, -1)) return result;
  storeName(ws, name, result);
  return result;
}

// Selects the edited line first. Unlike macroNameEdited, an overlong name is refused with a
// message rather than cut, and the line's own name is left out of the duplicate check. Each
// refusal puts the stored name back in the field.
ManagerResult macroRenamedInList(const MacroWorkspace& ws, int line, std::string_view text) {
  ManagerResult result;
  if (!hasGroup(ws) || line < 0 || line >= storeCount(ws)) return result;
  ws.currentMacro = line;
  const std::string stored = macroNameText(currentRecord(ws));
  result.selectMacroLine = line;
  if (text == stored) return result;
  if (utf16Length(text) > static_cast<std::size_t>(kMacroNameMaxChars)) {
    result.message = std::string(kManagerLimitMessage);
    result.fieldText = stored;
    return result;
  }
  if (isBlankName(text)) {
    result.fieldText = stored;
    return result;
  }
  if (macroNameTaken(ws, text, line)) {
    result.message = doubleName(text);
    result.fieldText = stored;
    return result;
  }
  storeName(ws, text, result);
  result.refresh = PageRefresh::NameFields;
  return result;
}

ManagerResult repeatCountEdited(const MacroWorkspace& ws, std::string_view text) {
  ManagerResult result;
  if (!hasGroup(ws) || !hasCurrentMacro(ws)) return result;
  // Clamped to 1..65535 and echoed when changed: "0" stores 1 and shows "1", and "70000" stores
  // 65535.
  int v = wtoi(text);
  if (v < 1) {
    v = 1;
    result.fieldText = "1";
  } else if (v > 65535) {
    v = 65535;
    result.fieldText = "65535";
  }
  currentRecord(ws).repeatCount = static_cast<uint16_t>(v);
  result.changed = true;
  result.writeFailed = !writeCurrentMacro(ws);
  return result;
}

// Modes 0..2 only. play::kRepeat clears bits 0, 1 and 3 and keeps repeatCount. Any other mode
// replaces the low three bits with `mode` and forces repeatCount to 1. For example, playMode 0x0A
// with mode 1 gives (0x0A & ~0x07) + 1 = 0x09.
ManagerResult setPlayMode(const MacroWorkspace& ws, int mode) {
  ManagerResult result;
  if (!hasGroup(ws) || !hasCurrentMacro(ws) || mode < 0 || mode > 2) return result;
  MacroRecord& m = currentRecord(ws);
  if (mode == play::kRepeat) {
    m.playMode = static_cast<uint8_t>(m.playMode & ~0x0B);
  } else {
    m.playMode = static_cast<uint8_t>((m.playMode & ~0x07) + mode);
    m.repeatCount = 1;
  }
  result.changed = true;
  result.fieldText = mode == play::kRepeat ? std::to_string(m.repeatCount) : "1";
  result.writeFailed = !writeCurrentMacro(ws);
  return result;
}

// The new macro is appended at index count. It is refused when the group is full, or when a macro
// already has kNewMacroName, so the previous new macro must be renamed first.
ManagerResult newMacro(const MacroWorkspace& ws) {
  ManagerResult result;
  if (!hasGroup(ws)) return result;
  if (storeCount(ws) >= kMacrosPerGroup) {
    result.message = std::string(kManagerLimitMessage);
    return result;
  }
  if (macroNameTaken(ws, kNewMacroName, -1)) {
    result.message = doubleName(kNewMacroName);
    return result;
  }
  const int index = storeCount(ws);
  ws.store.slots[static_cast<std::size_t>(index)] = MacroRecord{};
  setMacroName(ws.store.slots[static_cast<std::size_t>(index)], kNewMacroName);
  ws.store.count = static_cast<int16_t>(index + 1);
  ws.currentMacro = index;
  result.changed = true;
  result.refresh = PageRefresh::AllLists;
  result.selectMacroLine = index;
  result.writeFailed = !writeCurrentMacro(ws);
  return result;
}

ManagerResult deleteMacro(const MacroWorkspace& ws, int line, bool recording) {
  ManagerResult result;
  const int count = storeCount(ws);
  if (recording || count == 0 || !hasGroup(ws)) return result;
  const int i = (line >= 0 && line < count) ? line : ws.currentMacro;
  if (i < 0 || i >= count) return result;
  for (int k = i; k + 1 < count; ++k)
    ws.store.slots[static_cast<std::size_t>(k)] = ws.store.slots[static_cast<std::size_t>(k + 1)];
  ws.store.slots[static_cast<std::size_t>(count - 1)] = MacroRecord{};
  ws.store.count = static_cast<int16_t>(count - 1);
  ws.currentMacro = i > 0 ? i - 1 : 0;
  // The file follows the list at once: a later single-macro write would leave the deleted macro
  // under the old keys.
  result.writeFailed = !replaceWithAllMacros(currentGroupFile(ws), ws.store, ws.language);
  // The names the window shows come from the file: the references follow it once it changed.
  if (!result.writeFailed) followDeletion(ws, MacroDeletion::macroOf(ws.library.currentGroup, i), result);
  collectMacroNames(ws.macroFolder, ws.library, ws.language);
  result.changed = true;
  result.refresh = PageRefresh::AllLists;
  // Once the last macro is gone, no line is selected.
  if (ws.store.count > 0) result.selectMacroLine = ws.currentMacro;
  return result;
}

namespace {

// Appends group `name` to the list and writes the index. When the index cannot be written the
// list is as before, the group's new file is removed (so the folder is as it was) and "Error!"
// is set: a group the index does not name would be lost at the next start.
bool addToIndex(const MacroWorkspace& ws, std::string_view name, ManagerResult& result) {
  MacroLibrary& lib = ws.library;
  // Both callers check groupCount < kMaxGroups first, so this slot exists.
  const std::size_t slot = static_cast<std::size_t>(lib.groupCount);
  lib.groupNames[slot] = std::string(name);
  ++lib.groupCount;
  if (writeGroupIndex(ws.macroFolder, lib)) return true;
  --lib.groupCount;
  lib.groupNames[slot].clear();
  result.message = std::string(kManagerErrorMessage);
  result.writeFailed = true;
  return false;
}

}  // namespace

// A new group always takes kNewGroupName, so a second one is refused until the first is renamed.
ManagerResult newGroup(const MacroWorkspace& ws) {
  ManagerResult result;
  MacroLibrary& lib = ws.library;
  if (lib.groupCount >= kMaxGroups) {
    result.message = std::string(kManagerLimitMessage);
    return result;
  }
  if (groupNameTaken(lib, kNewGroupName)) {
    result.message = doubleName(kNewGroupName);
    return result;
  }
  // The macro being edited belongs to the group being left.
  if (hasCurrentMacro(ws)) result.writeFailed = !writeCurrentMacro(ws);
  CollectingPrompter prompter;
  const fs::path file = groupFile(ws.macroFolder, kNewGroupName);
  std::error_code ec;
  // Records whether the file existed before, so that a failed index write removes only a file this
  // call created.
  const bool existed = fs::exists(file, ec);
  if (!createEmptyGroupFile(ws.macroFolder, prompter)) {
    result.message = prompter.message;
    return result;
  }
  if (!addToIndex(ws, kNewGroupName, result)) {
    if (!existed) fs::remove(file, ec);
    return result;
  }
  // The new group becomes current, with an empty store.
  lib.currentGroup = lib.groupCount - 1;
  clearStore(ws.store);
  ws.currentMacro = 0;
  collectMacroNames(ws.macroFolder, lib, ws.language);
  result.changed = true;
  result.refresh = PageRefresh::AllLists;
  return result;
}

// A blank or too-long name restores the field. A name already taken is ignored without restoring
// it. When the group's file is missing, a not-found message is set, but the name still changes in
// the index.
ManagerResult groupNameEdited(const MacroWorkspace& ws, std::string_view text) {
  ManagerResult result;
  if (!hasGroup(ws)) return result;
  MacroLibrary& lib = ws.library;
  std::string& name = lib.groupNames[static_cast<std::size_t>(lib.currentGroup)];
  if (isBlankName(text) || utf16Length(text) > static_cast<std::size_t>(kGroupNameMaxChars)) {
    result.fieldText = name;
    return result;
  }
  if (groupNameTaken(lib, text)) return result;
  if (!isValidNewGroupName(text)) {
    result.message = std::string(kInvalidCharacterMessage);
    result.fieldText = name;
    return result;
  }
  const fs::path oldFile = groupFile(ws.macroFolder, name);
  const fs::path newFile = groupFile(ws.macroFolder, text);
  std::error_code ec;
  if (!fs::is_regular_file(oldFile, ec)) {
    result.message = std::string(kFileNotFoundMessage);
  } else {
    // The file moves first: the index never names a file that is not there.
    fs::rename(oldFile, newFile, ec);
    if (ec) {
      result.message = std::string(kInvalidCharacterMessage);
      result.fieldText = name;
      return result;
    }
  }
  name = std::string(text);
  result.writeFailed = !writeGroupIndex(ws.macroFolder, lib);
  result.changed = true;
  return result;
}

// The file is removed, with errors ignored, and later names shift down one place. The first group
// then becomes current: deleting group 2 of 5 moves groups 3 and 4 to 2 and 3 and leaves a count
// of 4.
ManagerResult deleteGroup(const MacroWorkspace& ws) {
  ManagerResult result;
  if (!hasGroup(ws)) return result;
  MacroLibrary& lib = ws.library;
  const int deleted = lib.currentGroup;
  std::error_code ec;
  fs::remove(currentGroupFile(ws), ec);
  for (int g = lib.currentGroup; g + 1 < kMaxGroups; ++g) {
    lib.groupNames[static_cast<std::size_t>(g)] = std::move(lib.groupNames[static_cast<std::size_t>(g + 1)]);
  }
  lib.groupNames[kMaxGroups - 1].clear();
  --lib.groupCount;
  lib.currentGroup = 0;
  result.writeFailed = !writeGroupIndex(ws.macroFolder, lib);
  // The index names the groups the upload reads: the references follow it once it changed.
  if (!result.writeFailed) followDeletion(ws, MacroDeletion::wholeGroup(deleted), result);
  // When no group is left, hasGroup fails and the store is cleared.
  loadCurrentGroup(ws, result);
  result.changed = true;
  result.refresh = PageRefresh::AllLists;
  return result;
}

// An out-of-range group is ignored. Otherwise the macro of the group being left is written before
// the switch.
ManagerResult chooseGroup(const MacroWorkspace& ws, int group) {
  ManagerResult result;
  if (group < 0 || group >= ws.library.groupCount) return result;
  if (hasCurrentMacro(ws)) result.writeFailed = !writeCurrentMacro(ws);
  ws.library.currentGroup = group;
  loadCurrentGroup(ws, result);
  result.changed = true;
  result.refresh = PageRefresh::AllLists;
  return result;
}

ManagerResult importGroup(const MacroWorkspace& ws, const fs::path& file) {
  ManagerResult result;
  MacroLibrary& lib = ws.library;
  if (lib.groupCount >= kMaxGroups) {
    result.message = std::string(kManagerLimitMessage);
    return result;
  }
  const std::string fileName = file.filename().string();
  const std::string_view ext = kGroupFileExtension;
  // The group name is the file name without kGroupFileExtension. A file named only the extension,
  // or lacking it, gives an empty name, which is rejected.
  const bool named = fileName.size() > ext.size() && fileName.ends_with(ext);
  const std::string name = named ? fileName.substr(0, fileName.size() - ext.size()) : std::string();
  if (!isValidNewGroupName(name)) {
    result.message = std::string(kManagerErrorMessage);
    return result;
  }
  if (groupNameTaken(lib, name)) {
    result.message = std::string(kDoubleNameMessage);
    return result;
  }
  const fs::path target = groupFile(ws.macroFolder, name);
  std::error_code ec;
  // A file already at the target is not copied. When equivalent reports an error, for instance
  // because the target does not exist, the result is false and the file is copied.
  const bool copied = !fs::equivalent(file, target, ec);
  if (copied) {
    // Read whole first (never a FIFO, nothing past the size limit), refused when it is not a
    // macro file at all, and written through a temporary file: a full or read-only folder
    // leaves no half group file behind.
    const std::optional<std::string> bytes = readRegularFile(file);
    // An empty file is accepted as an empty group.
    const bool macroFile = bytes && (bytes->empty() || IniDocument::parse(*bytes).hasSection(kMacroSection));
    if (!macroFile || !replaceFileContents(target, *bytes)) {
      result.message = std::string(kManagerErrorMessage);
      // writeFailed is set only when a real macro file could not be written. A non-macro file is
      // just refused.
      result.writeFailed = macroFile;
      return result;
    }
  }
  if (hasCurrentMacro(ws)) result.writeFailed = !writeCurrentMacro(ws);
  if (!addToIndex(ws, name, result)) {
    if (copied) fs::remove(target, ec);
    return result;
  }
  CollectingPrompter prompter;
  // The index is read back so the library matches the file, and the imported group, appended last,
  // becomes current.
  readGroupIndex(ws.macroFolder, lib, prompter);
  lib.currentGroup = std::max(lib.groupCount - 1, 0);
  loadCurrentGroup(ws, result);
  if (prompter.message && !result.message) result.message = prompter.message;
  result.changed = true;
  result.refresh = PageRefresh::AllLists;
  return result;
}

// Writes the store as held in memory, not the group file, and replaces the target's whole
// contents.
ManagerResult exportGroup(const MacroWorkspace& ws, const fs::path& file) {
  ManagerResult result;
  if (!hasGroup(ws)) {
    result.message = std::string(kManagerErrorMessage);
    return result;
  }
  if (!replaceWithAllMacros(file, ws.store, ws.language)) {
    result.message = std::string(kManagerErrorMessage);
    result.writeFailed = true;
  }
  return result;
}

ManagerResult restoreGroups(const MacroWorkspace& ws) {
  ManagerResult result;
  CollectingPrompter prompter;
  // On failure only the missing-index message is returned, and nothing is marked changed.
  if (!restoreLibrary(ws.macroFolder, ws.resetFolder, ws.language, ws.library, ws.store, ws.currentMacro, prompter)) {
    result.message = std::string(kMissingGroupIndexMessage);
    return result;
  }
  result.message = prompter.message;
  result.changed = true;
  result.refresh = PageRefresh::AllLists;
  return result;
}

}  // namespace tarvosk
