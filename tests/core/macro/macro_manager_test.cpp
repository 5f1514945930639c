/*
 * Checks the macro page's manager functions against a scratch copy of the shipped English library.
 * Each call goes through `ws`, which binds the fixture's `library`, `store` and `current`, so the
 * tests read results from those fields as well as from the returned `ManagerResult`. Most tests
 * then re-read the group files, the group index or config.ini from disk, so they check what was
 * written and not only what is held in memory. `MacroReferencesTest` adds button settings and a
 * change hook, to check that deleting macros or groups remaps the buttons that name them. The
 * parameterised suites run tables of cases for repeat counts, group renames and imports.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "macro/macro_file.h"
#include "macro/macro_manager.h"
#include "platform/profile_file.h"
#include "replace_fault.h"
#include "settings/config_file.h"
#include "settings/language.h"
#include "test_support.h"

namespace tarvosk {
namespace {

namespace fs = std::filesystem;

// The shipped English library in a scratch folder: "Office" (8 macros) and "Gaming" (4).
class MacroManagerTest : public ::testing::Test {
 protected:
  // Reads the index and loads group 0 ("Office"). Names are also collected for every group, which
  // the button tests later read back from `library.macroNames`.
  void SetUp() override {
    test::RecordingPrompter prompter;
    ASSERT_TRUE(readGroupIndex(folder, library, prompter));
    ASSERT_TRUE(loadGroup(folder, library, 0, kLanguageEnglish, store, prompter));
    collectMacroNames(folder, library, kLanguageEnglish);
    ASSERT_EQ(library.groupCount, 2);
    ASSERT_EQ(store.count, 8);
  }

  // Names of the occupied in-memory slots, in slot order, so tests can compare both order and
  // count.
  std::vector<std::string> storeNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < store.count; ++i) names.push_back(macroNameText(store.slots[i]));
    return names;
  }
  // Reads the group file into a separate store, so the result shows only what was written to disk
  // and not the fixture's `store`.
  std::vector<std::string> fileNames(std::string_view group) const {
    MacroStore onDisk;
    test::RecordingPrompter prompter;
    readGroupFile(groupFile(folder, group), kLanguageEnglish, onDisk, prompter);
    std::vector<std::string> names;
    for (int i = 0; i < onDisk.count; ++i) names.push_back(macroNameText(onDisk.slots[i]));
    return names;
  }
  // Only the first `groupCount` entries are copied, because `groupNames` is a fixed array that can
  // hold stale or empty names past the count.
  std::vector<std::string> indexNames() const {
    const MacroLibrary onDisk = readGroupList(folder, kLanguageEnglish);
    return {onDisk.groupNames.begin(), onDisk.groupNames.begin() + onDisk.groupCount};
  }
  // Reads a single macro straight from the group file, to check that an edit was written and not
  // just held in memory.
  MacroRecord fileMacro(std::string_view group, int index) const {
    return readMacroFromFile(groupFile(folder, group), index, kLanguageEnglish);
  }
  // Adds empty group files named G2, G3 and so on up to `kMaxGroups`, then writes the index. Any
  // further `newGroup` or import then meets the group limit.
  void fillGroups() {
    for (int g = library.groupCount; g < kMaxGroups; ++g) {
      const std::string name = "G" + std::to_string(g);
      test::writeFile(groupFile(folder, name), "");
      library.groupNames[g] = name;
    }
    library.groupCount = kMaxGroups;
    writeGroupIndex(folder, library);
  }

  // Members are built in declaration order. `paths` needs `dir`, `folder` needs `paths`, and `ws`
  // needs all the members above it, so `ws` must stay last.
  test::ScratchDir dir;
  Paths paths = test::scratchPaths(dir.path(), true);
  fs::path folder = paths.macroFolder(kLanguageEnglish);
  MacroLibrary library;
  MacroStore store;
  // Index of the current macro in `store`. Manager calls move it through `ws`.
  int current = 0;
  MacroWorkspace ws{folder, paths.macroResetFolder(kLanguageEnglish), kLanguageEnglish, library, store, current};
};

// The eight Office macros, in file order, as `SetUp` loads them.
const std::vector<std::string> kOffice{"Copy", "Paste", "Cut", "Undo", "Redo", "SelectAll", "Save", "Find"};

// The new macro is appended after the eight existing ones, at index 8. It becomes current and is
// already in the group file before any other call.
TEST_F(MacroManagerTest, ANewMacroIsAddedCurrentAndWrittenAtOnce) {
  const ManagerResult result = newMacro(ws);
  EXPECT_FALSE(result.message);
  EXPECT_EQ(result.refresh, PageRefresh::AllLists);
  EXPECT_EQ(current, 8);
  EXPECT_EQ(result.selectMacroLine, 8);
  std::vector<std::string> expected = kOffice;
  expected.push_back("New");
  EXPECT_EQ(storeNames(), expected);
  EXPECT_EQ(fileNames("Office"), expected);
}

// Each added macro is renamed at once, which frees the default name "New" for the next `newMacro`.
// This fills the group to `kMacrosPerGroup` without hitting the double-name check.
TEST_F(MacroManagerTest, ASecondNewMacroIsADoubleNameAndThe21stIsOverTheLimit) {
  newMacro(ws);
  EXPECT_EQ(newMacro(ws).message, "'New' Double name!");
  EXPECT_EQ(store.count, 9);
  for (int i = 9; i < kMacrosPerGroup; ++i) {
    macroNameEdited(ws, "M" + std::to_string(i));
    ASSERT_FALSE(newMacro(ws).message) << i;
  }
  EXPECT_EQ(store.count, kMacrosPerGroup);
  EXPECT_EQ(newMacro(ws).message, "More than limit!");
  EXPECT_EQ(store.count, kMacrosPerGroup);
}

// Deleting "Cut" at index 2 makes the macro before it (index 1) current.
TEST_F(MacroManagerTest, DeletingAMacroRewritesTheFileToHoldExactlyTheList) {
  const ManagerResult result = deleteMacro(ws, 2, false);
  EXPECT_TRUE(result.changed);
  EXPECT_FALSE(result.writeFailed);
  EXPECT_EQ(current, 1);
  const std::vector<std::string> expected{"Copy", "Paste", "Undo", "Redo", "SelectAll", "Save", "Find"};
  EXPECT_EQ(storeNames(), expected);
  EXPECT_EQ(fileNames("Office"), expected);
  // The raw INI is loaded so the test can see leftover keys. With 7 macros the keys run from 0 to
  // 6, so key "7" must have been removed rather than left behind.
  const std::optional<IniDocument> doc = IniDocument::load(groupFile(folder, "Office"));
  ASSERT_TRUE(doc);
  EXPECT_FALSE(doc->value(kMacroSection, "7")) << "the old last key is gone";
  EXPECT_EQ(store.slots[7], MacroRecord{});
  EXPECT_EQ(library.macroCounts[0], 7);
}

// A group file the user made private stays private when the page rewrites it, and an export onto
// a link writes the file the link names, as every other save of the program does.
TEST_F(MacroManagerTest, RewritingAGroupFileKeepsItsModeAndExportFollowsALink) {
  // The group file's mode is narrowed to 0600 before the rewrite, so the test can see whether the
  // rewrite keeps that mode.
  const fs::path office = groupFile(folder, "Office");
  fs::permissions(office, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_FALSE(deleteMacro(ws, 2, false).writeFailed);
  EXPECT_EQ(fs::status(office).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  test::ScratchDir outside;
  const fs::path target = outside / "shared.dat";
  test::writeFile(target, "");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The export goes to the link. It must stay a link, and its target must keep mode 0640 and
  // receive the 7 macros left after the delete.
  fs::create_symlink(target, outside / "link.dat");
  EXPECT_FALSE(exportGroup(ws, outside / "link.dat").message);
  EXPECT_TRUE(fs::is_symlink(outside / "link.dat"));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  MacroStore exported;
  test::RecordingPrompter prompter;
  readGroupFile(target, kLanguageEnglish, exported, prompter);
  EXPECT_EQ(exported.count, 7);
}

// Deleting index 0 leaves `current` at 0, which now points at "Paste". The loop then empties the
// group, and deleting from an empty list reports no change.
TEST_F(MacroManagerTest, DeletingTheFirstAndTheOnlyMacros) {
  deleteMacro(ws, 0, false);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(storeNames().front(), "Paste");
  while (store.count > 0) deleteMacro(ws, 0, false);
  EXPECT_TRUE(fileNames("Office").empty());
  EXPECT_FALSE(deleteMacro(ws, 0, false).changed) << "an empty list";
}

// The second argument marks a recording in progress, so the delete is refused and the list stays
// whole.
TEST_F(MacroManagerTest, NothingIsDeletedDuringATake) {
  EXPECT_FALSE(deleteMacro(ws, 1, true).changed);
  EXPECT_EQ(storeNames(), kOffice);
}

// A rename is written to the file at once. Another macro's name is ignored without a message. A
// blank name puts the current name back in the field.
TEST_F(MacroManagerTest, TheNameFieldRenamesTheCurrentMacro) {
  current = 1;
  ManagerResult result = macroNameEdited(ws, "Paste2");
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(result.selectMacroLine, 1);
  EXPECT_EQ(macroNameText(fileMacro("Office", 1)), "Paste2");

  result = macroNameEdited(ws, "Copy");  // another macro's name: nothing, no message
  EXPECT_FALSE(result.changed);
  EXPECT_FALSE(result.message);
  EXPECT_EQ(macroNameText(store.slots[1]), "Paste2");

  result = macroNameEdited(ws, " ");
  EXPECT_EQ(result.fieldText, "Paste2");
  EXPECT_EQ(macroNameText(store.slots[1]), "Paste2");
}

// The 10-letter "TenLetters" is refused and the 9-letter "NineChars" is accepted. On each refusal
// the field goes back to "Cut", and a successful in-list rename also makes that line current.
TEST_F(MacroManagerTest, ALineRenamedInPlaceIsCheckedForLengthAndDoubles) {
  ManagerResult result = macroRenamedInList(ws, 2, "TenLetters");
  EXPECT_EQ(result.message, "More than limit!");
  EXPECT_EQ(result.fieldText, "Cut");
  result = macroRenamedInList(ws, 2, "Paste");
  EXPECT_EQ(result.message, "'Paste' Double name!");
  EXPECT_EQ(result.fieldText, "Cut");
  result = macroRenamedInList(ws, 2, "NineChars");
  EXPECT_FALSE(result.message);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(macroNameText(fileMacro("Office", 2)), "NineChars");
}

// A `fieldText` of nullopt means the field keeps what was typed. Otherwise it holds the corrected
// text the field is set to.
struct RepeatCase {
  const char* name;
  const char* text;
  uint16_t stored;
  std::optional<std::string> fieldText;
};

class RepeatCount : public MacroManagerTest, public ::testing::WithParamInterface<RepeatCase> {};

// The first macro is current, so the count is checked in slot 0 and in the file's macro 0.
TEST_P(RepeatCount, IsClippedStoredAndWritten) {
  const ManagerResult result = repeatCountEdited(ws, GetParam().text);
  EXPECT_EQ(store.slots[0].repeatCount, GetParam().stored);
  EXPECT_EQ(fileMacro("Office", 0).repeatCount, GetParam().stored);
  EXPECT_EQ(result.fieldText, GetParam().fieldText);
}

// Values below 1, negative values and text with no digits all become 1. 70000 is clipped to 65535,
// the largest `uint16_t`, and only a corrected value is sent back to the field.
INSTANTIATE_TEST_SUITE_P(Table, RepeatCount,
                         ::testing::Values(RepeatCase{"Plain", "12", 12, std::nullopt}, RepeatCase{"Zero", "0", 1, "1"},
                                           RepeatCase{"NoDigits", "abc", 1, "1"}, RepeatCase{"Negative", "-4", 1, "1"},
                                           RepeatCase{"AboveTheField", "70000", 65535, "65535"},
                                           RepeatCase{"Largest", "65535", 65535, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting mode 1 forces the count of 9 back to 1. The mode is compared through `play::kModeMask`
// because `playMode` may carry other bits. Mode 3 is refused.
TEST_F(MacroManagerTest, PlayModesSetTheRepeatFieldAndAreWritten) {
  repeatCountEdited(ws, "9");
  ManagerResult result = setPlayMode(ws, 1);
  EXPECT_EQ(store.slots[0].playMode & play::kModeMask, 1);
  EXPECT_EQ(store.slots[0].repeatCount, 1);
  EXPECT_EQ(result.fieldText, "1");
  EXPECT_EQ(fileMacro("Office", 0).playMode & play::kModeMask, 1);
  result = setPlayMode(ws, 2);
  EXPECT_EQ(fileMacro("Office", 0).playMode & play::kModeMask, 2);
  result = setPlayMode(ws, 0);
  EXPECT_EQ(store.slots[0].playMode & play::kModeMask, 0);
  EXPECT_EQ(result.fieldText, "1") << "the count was forced to 1";
  EXPECT_FALSE(setPlayMode(ws, 3).changed);
}

// The repeat count of 33 is set only in memory. Selecting macro 3 must first write the macro being
// left. A selection during a recording is refused, and the list line goes back to 3.
TEST_F(MacroManagerTest, SelectingAMacroWritesTheOneLeft) {
  store.slots[0].repeatCount = 33;
  const ManagerResult result = selectMacro(ws, 3, false);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(result.fieldText, "Undo");
  EXPECT_EQ(result.refresh, PageRefresh::EventList);
  EXPECT_EQ(fileMacro("Office", 0).repeatCount, 33);
  const ManagerResult refused = selectMacro(ws, 5, true);
  EXPECT_EQ(refused.message, "Recording");
  EXPECT_EQ(refused.selectMacroLine, 3);
  EXPECT_EQ(current, 3);
}

// Macro 2's unsaved count of 44 must reach "Office" before the new, empty group "New" is added as
// group 2 and becomes current.
TEST_F(MacroManagerTest, ANewGroupWritesTheMacroLeftAndIsCreatedEmpty) {
  store.slots[2].repeatCount = 44;
  current = 2;
  const ManagerResult result = newGroup(ws);
  EXPECT_FALSE(result.message);
  EXPECT_EQ(fileMacro("Office", 2).repeatCount, 44);
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Office", "Gaming", "New"}));
  EXPECT_TRUE(fs::exists(groupFile(folder, "New")));
  EXPECT_EQ(library.currentGroup, 2);
  EXPECT_EQ(store.count, 0);
  EXPECT_EQ(newGroup(ws).message, "'New' Double name!");
  EXPECT_EQ(library.groupCount, 3);
}

// After `fillGroups` the library holds `kMaxGroups` groups, so a further group is refused and the
// index keeps that count.
TEST_F(MacroManagerTest, ThirteenGroupsAreOverTheLimit) {
  fillGroups();
  EXPECT_EQ(newGroup(ws).message, "More than limit!");
  EXPECT_EQ(indexNames().size(), static_cast<std::size_t>(kMaxGroups));
}

// `message` and `fieldText` follow the same rule as `RepeatCase`: nullopt means no message, or no
// field correction.
struct RenameCase {
  const char* name;
  std::string text;
  std::string indexName;  // group 0's name in the index afterwards
  std::optional<std::string> message;
  std::optional<std::string> fieldText;
};

class GroupRename : public MacroManagerTest, public ::testing::WithParamInterface<RenameCase> {};

// Whatever the outcome, Office's macros must sit in the file named in the index. The old "Office"
// file may remain only when the rename was refused.
TEST_P(GroupRename, MovesTheFileOrKeepsTheOldName) {
  const RenameCase& c = GetParam();
  const ManagerResult result = groupNameEdited(ws, c.text);
  EXPECT_EQ(result.message, c.message);
  EXPECT_EQ(result.fieldText, c.fieldText);
  EXPECT_EQ(indexNames().front(), c.indexName);
  EXPECT_EQ(library.groupNames[0], c.indexName);
  EXPECT_EQ(fileNames(c.indexName), kOffice) << "the group's macros are under its name";
  EXPECT_EQ(fs::exists(groupFile(folder, "Office")), c.indexName == "Office");
}

// Both 19-character texts are accepted, and the 20-character one is refused without a message.
// Another group's name is refused silently. Blank texts put "Office" back in the field. '/', '..',
// ':' and '*' produce the invalid-character message.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupRename,
    ::testing::Values(
        RenameCase{"NewName", "Work", "Work", std::nullopt, std::nullopt},
        RenameCase{"NineteenCharacters", "Nineteen characters", "Nineteen characters", std::nullopt, std::nullopt},
        RenameCase{"AnotherGroupsName", "Gaming", "Office", std::nullopt, std::nullopt},
        RenameCase{"Empty", "", "Office", std::nullopt, "Office"},
        RenameCase{"OneSpace", " ", "Office", std::nullopt, "Office"},
        RenameCase{"TwentyCharacters", "Twenty characters!!", "Twenty characters!!", std::nullopt, std::nullopt},
        RenameCase{"TooLongForTheIndex", "Twenty characters!!!", "Office", std::nullopt, "Office"},
        RenameCase{"Slash", "a/b", "Office", "Invalid: Delete Invalid character", "Office"},
        RenameCase{"ParentFolder", "../up", "Office", "Invalid: Delete Invalid character", "Office"},
        RenameCase{"Colon", "a:b", "Office", "Invalid: Delete Invalid character", "Office"},
        RenameCase{"Star", "a*", "Office", "Invalid: Delete Invalid character", "Office"}),
    [](const auto& info) { return std::string(info.param.name); });

// With the group file removed, the index still takes the new name and the page is told that the
// file was not found.
TEST_F(MacroManagerTest, RenamingAGroupWithoutItsFileKeepsTheNewNameAndSaysSo) {
  fs::remove(groupFile(folder, "Office"));
  const ManagerResult result = groupNameEdited(ws, "Lost");
  EXPECT_EQ(result.message, "not find File!");
  EXPECT_EQ(library.groupNames[0], "Lost");
}

// Deleting group 0 removes its file and index entry, then loads Gaming as the new group 0.
// Deleting the last group clears the store and its first slot. A third delete reports no change.
TEST_F(MacroManagerTest, DeletingGroupsLoadsGroup0AndTheLastEmptiesThePage) {
  ManagerResult result = deleteGroup(ws);
  EXPECT_FALSE(fs::exists(groupFile(folder, "Office")));
  EXPECT_EQ(indexNames(), std::vector<std::string>{"Gaming"});
  EXPECT_EQ(storeNames(), (std::vector<std::string>{"Burst x3", "Rapid x5", "Auto fire", "Sniper"}));
  EXPECT_EQ(result.refresh, PageRefresh::AllLists);
  result = deleteGroup(ws);
  EXPECT_TRUE(indexNames().empty());
  EXPECT_EQ(library.groupCount, 0);
  EXPECT_EQ(store.count, 0);
  EXPECT_EQ(store.slots[0], MacroRecord{});
  EXPECT_FALSE(result.message);
  EXPECT_FALSE(deleteGroup(ws).changed);
}

// Macro 5's unsaved count of 55 must reach "Office" before Gaming is loaded. Index 2 does not
// exist when there are two groups, so choosing it changes nothing.
TEST_F(MacroManagerTest, ChoosingAGroupWritesTheMacroOfTheGroupLeftFirst) {
  current = 5;
  store.slots[5].repeatCount = 55;
  const ManagerResult result = chooseGroup(ws, 1);
  EXPECT_EQ(fileMacro("Office", 5).repeatCount, 55);
  EXPECT_EQ(library.currentGroup, 1);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(store.count, 4);
  EXPECT_EQ(result.refresh, PageRefresh::AllLists);
  EXPECT_FALSE(chooseGroup(ws, 2).changed);
}

struct ImportCase {
  const char* name;
  std::string fileName;
  std::optional<std::string> message;
};

class Import : public MacroManagerTest, public ::testing::WithParamInterface<ImportCase> {};

// Gaming's file is copied under each case's name. On success the file stem becomes group 2 and
// current, and its file matches Gaming's. On failure the index and the current group are
// untouched.
TEST_P(Import, RefusesFilesThatCannotBeAGroup) {
  test::ScratchDir outside;
  const fs::path source = outside / GetParam().fileName;
  fs::copy_file(groupFile(folder, "Gaming"), source);
  const ManagerResult result = importGroup(ws, source);
  EXPECT_EQ(result.message, GetParam().message);
  if (!GetParam().message) {
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Office", "Gaming", "Extra"}));
    EXPECT_EQ(library.currentGroup, 2);
    EXPECT_EQ(store.count, 4);
    EXPECT_EQ(fileNames("Extra"), fileNames("Gaming"));
  } else {
    EXPECT_EQ(indexNames(), (std::vector<std::string>{"Office", "Gaming"}));
    EXPECT_EQ(library.currentGroup, 0);
  }
}

// Only a lowercase ".dat" final extension is accepted. The stem must not be empty, must not be 20
// characters long, and must not already name a group.
INSTANTIATE_TEST_SUITE_P(Table, Import,
                         ::testing::Values(ImportCase{"DatFile", "Extra.dat", std::nullopt},
                                           ImportCase{"UpperCaseExtension", "Extra.DAT", "Error!"},
                                           ImportCase{"DatInsideTheName", "Extra.dat.bak", "Error!"},
                                           ImportCase{"OnlyTheExtension", ".dat", "Error!"},
                                           ImportCase{"TooLongForTheIndex", "Twenty characters!!!.dat", "Error!"},
                                           ImportCase{"AGroupsName", "Gaming.dat", "Double name!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Importing also writes the macro being left first. With the library full, the same file is
// refused at the group limit.
TEST_F(MacroManagerTest, ImportWritesTheMacroLeftAndRefusesA13thGroup) {
  test::ScratchDir outside;
  fs::copy_file(groupFile(folder, "Gaming"), outside / "Extra.dat");
  store.slots[0].repeatCount = 66;
  importGroup(ws, outside / "Extra.dat");
  EXPECT_EQ(fileMacro("Office", 0).repeatCount, 66);
  fillGroups();
  EXPECT_EQ(importGroup(ws, outside / "Extra.dat").message, "More than limit!");
}

// The target starts with another section and a stale key "8". The export replaces the whole file
// with the store's 8 macros, keys 0 to 7, including the count of 77 that exists only in memory.
TEST_F(MacroManagerTest, ExportWritesTheStoreAndReplacesWhatTheFileHeld) {
  test::ScratchDir outside;
  const fs::path target = outside / "out.dat";
  test::writeFile(target, "[Other]\nkey=1\n[Macros]\nmacroNum=9\n8=stale\n");
  store.slots[0].repeatCount = 77;  // not written to the group file yet: the export has it
  const ManagerResult result = exportGroup(ws, target);
  EXPECT_FALSE(result.message);
  MacroStore exported;
  test::RecordingPrompter prompter;
  readGroupFile(target, kLanguageEnglish, exported, prompter);
  EXPECT_EQ(exported.count, 8);
  EXPECT_EQ(exported.slots[0].repeatCount, 77);
  const std::optional<IniDocument> doc = IniDocument::load(target);
  ASSERT_TRUE(doc);
  EXPECT_FALSE(doc->value("Other", "key"));
  EXPECT_FALSE(doc->value(kMacroSection, "8"));
}

// A target in a missing folder fails. With zero groups there is nothing to export, so it fails too
// and no file is created.
TEST_F(MacroManagerTest, ExportFailsWithAMessageWithoutAGroupOrAWritableFolder) {
  EXPECT_EQ(exportGroup(ws, dir / "missing-folder" / "out.dat").message, "Error!");
  library.groupCount = 0;
  EXPECT_EQ(exportGroup(ws, dir / "out.dat").message, "Error!");
  EXPECT_FALSE(fs::exists(dir / "out.dat"));
}

// Restore removes the user's "Mine" group and its file. It then brings back the reset folder's two
// groups and reloads Office as current.
TEST_F(MacroManagerTest, RestoreBringsBackTheFactoryLibrary) {
  newGroup(ws);
  groupNameEdited(ws, "Mine");
  const ManagerResult result = restoreGroups(ws);
  EXPECT_FALSE(result.message);
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Office", "Gaming"}));
  EXPECT_FALSE(fs::exists(groupFile(folder, "Mine")));
  EXPECT_EQ(library.currentGroup, 0);
  EXPECT_EQ(storeNames(), kOffice);
}

// Without the reset folder's index, restore shows a message and leaves the library, including the
// added "New" group, as it was.
TEST_F(MacroManagerTest, RestoreWithoutAFactoryIndexChangesNothing) {
  fs::remove(groupIndexFile(ws.resetFolder));
  newGroup(ws);
  EXPECT_EQ(restoreGroups(ws).message, "Can't find the file.");
  EXPECT_EQ(indexNames(), (std::vector<std::string>{"Office", "Gaming", "New"}));
}

// The library above with buttons naming its macros: the record, applied once to config.ini, then
// changed further without an apply.
class MacroReferencesTest : public MacroManagerTest {
 protected:
  // Arithmetic example: ref(0, 1) = 1 × 256 + 1 = 257, and ref(1, 1) = 2 × 256 + 1 = 513.
  static constexpr int32_t ref(int group, int index) { return (group + 1) * 256 + index; }

  // Every slot is saved with the same six buttons and a DPI level of 1. After that, a DPI change
  // and slot 0's button 5 set to Find (ref(0, 7)) stay in the record only, so the file can show
  // whether unapplied edits leaked into it.
  void SetUp() override {
    MacroManagerTest::SetUp();
    for (int slot = 0; slot < kProfileSlots; ++slot) {
      // Office: Copy(0) Paste(1) Cut(2) Undo(3); Gaming: macro 1.
      record.buttonFunction[slot] = {kFunctionLeftClick, ref(0, 1), ref(0, 2), ref(0, 3), ref(1, 1), kFunctionHost};
    }
    record.dpiLevel = 1;
    for (int slot = 0; slot < kProfileSlots; ++slot) ASSERT_TRUE(saveSlot(record, paths.configFile, slot));
    // Not applied: neither may reach the file.
    record.dpiLevel = 3;
    record.buttonFunction[0][5] = ref(0, 7);
    references.configFile = paths.configFile;
    // The hook counts its calls and applies the change to `record` under `mutex`. It saves
    // config.ini's text before releasing the lock, and reports success unless `refuse` is set.
    references.changeRecord = [this](const std::function<void(SettingsRecord&)>& change) {
      std::scoped_lock lock(mutex);
      ++changes;
      change(record);
      fileInsideTheLock = test::readFile(paths.configFile);
      return !refuse;
    };
    ws.buttons = &references;
  }
  // Loads the settings fresh from disk, as at startup, to compare the file with the in-memory
  // record.
  SettingsRecord onDisk() {
    SettingsRecord s;
    test::RecordingPrompter prompter;
    EXPECT_TRUE(loadAtStartup(s, paths, prompter));
    return s;
  }

  SettingsRecord record;
  std::mutex mutex;
  ButtonReferences references;
  // `changes` counts calls to the hook. `refuse` makes the hook report failure.
  // `fileInsideTheLock` holds config.ini as the last hook call saw it.
  int changes = 0;
  bool refuse = false;
  std::string fileInsideTheLock;
};

// Deleting Paste turns ref(0, 1) into the missing-macro value, and shifts Cut and Undo down one
// index each. Gaming's reference is unchanged, and the unapplied ref(0, 7) becomes ref(0, 6) in
// the record only.
TEST_F(MacroReferencesTest, DeletingAMacroRemapsTheRecordAndTheFileOnly) {
  const ManagerResult result = deleteMacro(ws, 1, false);  // Paste
  EXPECT_FALSE(result.writeFailed);
  EXPECT_TRUE(result.buttonsChanged);
  EXPECT_EQ(changes, 1);
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    const std::array<int32_t, kButtons> expected = {kFunctionLeftClick, kFunctionMissingUserMacro,
                                                    ref(0, 1),          ref(0, 2),
                                                    ref(1, 1),          slot == 0 ? ref(0, 6) : kFunctionHost};
    EXPECT_EQ(record.buttonFunction[slot], expected) << slot;
  }
  // Cut and Undo keep their names under the new indices.
  EXPECT_EQ(library.macroNames[0][1], "Cut");
  EXPECT_EQ(library.macroNames[0][2], "Undo");

  // On disk slot 0 still holds `kFunctionHost` and a DPI level of 1. The file is remapped from its
  // own contents, not rewritten from the record.
  const SettingsRecord disk = onDisk();
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    const std::array<int32_t, kButtons> expected = {
        kFunctionLeftClick, kFunctionMissingUserMacro, ref(0, 1), ref(0, 2), ref(1, 1), kFunctionHost};
    EXPECT_EQ(disk.buttonFunction[slot], expected) << slot;
  }
  EXPECT_EQ(disk.dpiLevel, 1) << "an unapplied change reached the file";
  // The file was written while the record's lock was held.
  EXPECT_EQ(fileInsideTheLock, test::readFile(paths.configFile));
}

// Removing "Office" makes all four of its references missing, including slot 0's unapplied ref(0,
// 7). Gaming's ref(1, 1) becomes ref(0, 1) because Gaming is now group 0.
TEST_F(MacroReferencesTest, DeletingAGroupRemapsTheRecordAndTheFile) {
  const ManagerResult result = deleteGroup(ws);  // Office; Gaming becomes group 0
  EXPECT_FALSE(result.writeFailed);
  EXPECT_TRUE(result.buttonsChanged);
  const std::array<int32_t, kButtons> expected = {
      kFunctionLeftClick, kFunctionMissingUserMacro, kFunctionMissingUserMacro, kFunctionMissingUserMacro, ref(0, 1),
      kFunctionHost};
  for (int slot = 1; slot < kProfileSlots; ++slot) EXPECT_EQ(record.buttonFunction[slot], expected) << slot;
  EXPECT_EQ(record.buttonFunction[0][5], kFunctionMissingUserMacro);
  const SettingsRecord disk = onDisk();
  for (int slot = 0; slot < kProfileSlots; ++slot) EXPECT_EQ(disk.buttonFunction[slot], expected) << slot;
  EXPECT_EQ(disk.dpiLevel, 1);
}

// With config.ini turned into a folder, the record is still remapped: slot 2's ref(0, 1) for Paste
// becomes ref(0, 0). A refused hook reports a failed write and no button change.
TEST_F(MacroReferencesTest, AFileThatCannotBeWrittenOrARefusedChangeIsAFailedWrite) {
  // config.ini replaced by a folder: the record still follows, the page hears of the file.
  std::filesystem::remove(paths.configFile);
  std::filesystem::create_directory(paths.configFile);
  ManagerResult result = deleteMacro(ws, 0, false);  // Copy
  EXPECT_TRUE(result.writeFailed);
  EXPECT_EQ(record.buttonFunction[2][1], ref(0, 0));
  EXPECT_EQ(storeNames().front(), "Paste");

  refuse = true;
  result = deleteMacro(ws, 0, false);
  EXPECT_TRUE(result.writeFailed);
  EXPECT_FALSE(result.buttonsChanged);
}

// The fault stops the group file from being replaced. The hook is never called, so buttons in
// memory and on disk keep ref(0, 2).
TEST_F(MacroReferencesTest, NothingIsRemappedWhenTheGroupFileKeepsTheMacro) {
  // The group file cannot be replaced (no temporary file can be made beside it): the file still
  // holds the macro, so the buttons keep naming what the file holds.
  ManagerResult result;
  {
    const test::ScopedReplaceFault fault(test::readOnlyFolder());
    result = deleteMacro(ws, 1, false);
  }
  EXPECT_TRUE(result.writeFailed);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(record.buttonFunction[0][2], ref(0, 2));
  EXPECT_EQ(onDisk().buttonFunction[0][2], ref(0, 2));
}

}  // namespace
}  // namespace tarvosk
