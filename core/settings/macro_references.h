#pragma once
// Button functions that name a user macro, (group + 1) * 256 + macro index, kept pointing at the
// same macro when the macro page deletes a macro or a whole group and everything after it moves
// up one place.

#include <cstdint>

#include "settings/settings_record.h"

namespace tarvosk {

// What a button function naming a user macro that does not exist becomes: the apply sends it so,
// and a deletion turns references to the deleted macro (or into the deleted group) into it.
inline constexpr int32_t kFunctionMissingUserMacro = kFunctionNone;

// One deletion on the macro page: macro `macro` of group `group`, or the whole group.
struct MacroDeletion {
  static constexpr int kWholeGroup = -1;

  int group = 0;
  int macro = kWholeGroup;

  static MacroDeletion macroOf(int group, int macro) { return {group, macro}; }
  static MacroDeletion wholeGroup(int group) { return {group, kWholeGroup}; }
  bool isWholeGroup() const { return macro < 0; }
};

// The function code that names, after `deletion`, what `code` named before it. Codes below
// kFunctionFirstUserMacro come back unchanged; a reference to the deleted macro or into the
// deleted group becomes kFunctionMissingUserMacro; a later macro of the same group moves down one
// index; a macro of a later group moves down one group. A reference that named nothing before
// still names nothing after.
int32_t remapMacroReference(int32_t code, const MacroDeletion& deletion);

// remapMacroReference on every button of every profile slot. True when any function changed.
bool remapMacroReferences(SettingsRecord& s, const MacroDeletion& deletion);

}  // namespace tarvosk
