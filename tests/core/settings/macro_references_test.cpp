/*
 * Tests how deleting one user macro or a whole macro group rewrites the function codes that point
 * at macros: in a single code, across every button of every profile slot in a SettingsRecord, and
 * in the K keys of a config.ini file. A user-macro code packs a group and an index as (group + 1)
 * * 256 + index. A code for a deleted macro becomes kFunctionMissingUserMacro, later macros or
 * groups shift down by one, and other codes stay as they are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "settings/config_file.h"
#include "settings/macro_references.h"
#include "test_support.h"

namespace tarvosk {
namespace {

// Macro `index` of group `group` as a button function names it.
constexpr int32_t ref(int group, int index) { return (group + 1) * 256 + index; }

struct RemapCase {
  const char* what;
  MacroDeletion deletion;
  int32_t before;
  int32_t after;
};

const MacroDeletion kMacro1OfGroup0 = MacroDeletion::macroOf(0, 1);
const MacroDeletion kMacro0OfGroup1 = MacroDeletion::macroOf(1, 0);
const MacroDeletion kGroup1 = MacroDeletion::wholeGroup(1);
const MacroDeletion kGroup0 = MacroDeletion::wholeGroup(0);

// With ref, ref(0, 2) is 258. Deleting macro 1 of group 0 turns 258 into 257, turns 257 itself
// into kFunctionMissingUserMacro, and leaves 256 and all of group 1's codes alone. Deleting group
// 1 sends any code from 512 to 767 to the missing code and turns ref(2, 0) = 768 into 512, keeping
// the index.
const std::vector<RemapCase> kRemapCases = {
    {"macro before the deleted one stays", kMacro1OfGroup0, ref(0, 0), ref(0, 0)},
    {"the deleted macro is missing", kMacro1OfGroup0, ref(0, 1), kFunctionMissingUserMacro},
    {"the macro after it moves down", kMacro1OfGroup0, ref(0, 2), ref(0, 1)},
    {"the last macro of the group moves down", kMacro1OfGroup0, ref(0, 19), ref(0, 18)},
    {"a macro past the group's end stays past it", kMacro1OfGroup0, ref(0, 255), ref(0, 254)},
    {"same index in another group stays", kMacro1OfGroup0, ref(1, 1), ref(1, 1)},
    {"later index in another group stays", kMacro1OfGroup0, ref(1, 2), ref(1, 2)},
    {"first macro of group 1 deleted", kMacro0OfGroup1, ref(1, 0), kFunctionMissingUserMacro},
    {"later macro of group 1 moves down", kMacro0OfGroup1, ref(1, 5), ref(1, 4)},
    {"earlier group untouched by a macro delete", kMacro0OfGroup1, ref(0, 5), ref(0, 5)},
    {"later group untouched by a macro delete", kMacro0OfGroup1, ref(2, 0), ref(2, 0)},
    {"group before the deleted one stays", kGroup1, ref(0, 3), ref(0, 3)},
    {"first macro of the deleted group is missing", kGroup1, ref(1, 0), kFunctionMissingUserMacro},
    {"any macro of the deleted group is missing", kGroup1, ref(1, 7), kFunctionMissingUserMacro},
    {"group after it moves down one group", kGroup1, ref(2, 0), ref(1, 0)},
    {"its macro index is kept", kGroup1, ref(2, 4), ref(1, 4)},
    {"the last group moves down", kGroup1, ref(11, 19), ref(10, 19)},
    {"deleting group 0 empties its references", kGroup0, ref(0, 2), kFunctionMissingUserMacro},
    {"deleting group 0 moves group 1 to 0", kGroup0, ref(1, 3), ref(0, 3)},
};

TEST(MacroReferences, RemapsUserMacroCodesAfterADeletion) {
  for (const RemapCase& c : kRemapCases) {
    EXPECT_EQ(remapMacroReference(c.before, c.deletion), c.after) << c.what;
  }
}

// The named built-in codes, small numbers up to 0xFF and negative codes such as -257 pass through
// both kinds of deletion unchanged.
TEST(MacroReferences, OtherFunctionCodesAreNeverTouched) {
  const std::vector<int32_t> codes = {kFunctionNone, kFunctionLeftClick, 5, kFunctionHost, 19, 21, 31,
                                      kFunctionFirstBuiltInMacro, 0xFF, -1, -257};
  for (const MacroDeletion& d : {kMacro1OfGroup0, kMacro0OfGroup1, kGroup0, kGroup1}) {
    for (int32_t code : codes) EXPECT_EQ(remapMacroReference(code, d), code) << code;
  }
}

// Each slot mixes untouched, deleted and shifted references, with indices that vary by slot.
// remapMacroReferences returns true when it changed something. After the group deletion, position
// 4 holds ref(1, 0), which the later deletion in group 0 leaves alone.
TEST(MacroReferences, EveryButtonOfEverySlotFollows) {
  SettingsRecord s;
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    s.buttonFunction[slot] = {kFunctionLeftClick, ref(0, 1), ref(0, 2 + slot), ref(1, slot), ref(2, 0), kFunctionHost};
  }
  SettingsRecord expected = s;
  ASSERT_TRUE(remapMacroReferences(s, kGroup1));
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    expected.buttonFunction[slot][3] = kFunctionMissingUserMacro;
    expected.buttonFunction[slot][4] = ref(1, 0);
  }
  EXPECT_EQ(s, expected);

  ASSERT_TRUE(remapMacroReferences(s, kMacro1OfGroup0));
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    expected.buttonFunction[slot][1] = kFunctionMissingUserMacro;
    expected.buttonFunction[slot][2] = ref(0, 1 + slot);
  }
  EXPECT_EQ(s, expected);

  // Nothing refers to group 5: nothing changes, and the answer says so.
  EXPECT_FALSE(remapMacroReferences(s, MacroDeletion::wholeGroup(5)));
  EXPECT_EQ(s, expected);
}

// The K keys of config.ini follow the same deletion; every other line stays as it was.
TEST(MacroReferences, ConfigFileKeysFollowAndNothingElseIsWritten) {
  // Only the K keys are remapped. K1 at ref(0, 1) is written back as 0, K2 and K8 move down one
  // index, and K3 in group 1 stays. WHEEL_STATUS keeps ref(0, 2) although it holds the same number
  // as a reference.
  test::ScratchDir dir;
  const std::filesystem::path file = dir.path() / "config.ini";
  std::string text = "[Init]\nCurConfig=0\n";
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    text += "[Config" + std::to_string(slot) + "]\n";
    text += "K0=1\nK1=" + std::to_string(ref(0, 1)) + "\nK2=" + std::to_string(ref(0, 3)) +
            "\nLED_REACT_EN0=1\nK3=" + std::to_string(ref(1, 2)) + "\nK8=" + std::to_string(ref(0, 2)) +
            "\nWHEEL_STATUS=" + std::to_string(ref(0, 2)) + "\n";
  }
  text += "[ShareData]\nDPI_LEVEL=2\n";
  test::writeFile(file, text);

  ASSERT_TRUE(remapMacroReferencesInFile(file, kMacro1OfGroup0));
  std::string expected = "[Init]\nCurConfig=0\n";
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    expected += "[Config" + std::to_string(slot) + "]\n";
    expected += "K0=1\nK1=0\nK2=" + std::to_string(ref(0, 2)) + "\nLED_REACT_EN0=1\nK3=" + std::to_string(ref(1, 2)) +
                "\nK8=" + std::to_string(ref(0, 1)) + "\nWHEEL_STATUS=" + std::to_string(ref(0, 2)) + "\n";
  }
  expected += "[ShareData]\nDPI_LEVEL=2\n";
  EXPECT_EQ(test::readFile(file), expected);

  // What the loader reads back is what the record would hold after the same remap.
  SettingsRecord loaded;
  // Slot 2's K2, written as ref(0, 3), comes back from the rewritten file as ref(0, 2).
  loadSlotFrom(loaded, *IniDocument::load(file), 2);
  EXPECT_EQ(loaded.buttonFunction[2][2], ref(0, 2));
}

TEST(MacroReferences, ConfigFileMissingOrUnreadable) {
  test::ScratchDir dir;
  // No file: nothing to remap, and no file appears.
  const std::filesystem::path missing = dir.path() / "config.ini";
  EXPECT_TRUE(remapMacroReferencesInFile(missing, kGroup0));
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A folder where the file should be cannot be read: the caller hears of it.
  std::filesystem::create_directory(missing);
  EXPECT_FALSE(remapMacroReferencesInFile(missing, kGroup0));
}

}  // namespace
}  // namespace tarvosk
