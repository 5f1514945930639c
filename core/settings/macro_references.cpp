/*
 * Renumbers function codes that refer to user macros after a single macro or a whole group is
 * deleted. A reference to the deleted item becomes kFunctionMissingUserMacro, later items move
 * down by one, and all other codes are kept. remapMacroReferences applies this to every button
 * code of the record.
 */
#include "settings/macro_references.h"

namespace tarvosk {

int32_t remapMacroReference(int32_t code, const MacroDeletion& deletion) {
  if (code < kFunctionFirstUserMacro || deletion.group < 0) return code;
  const int32_t group = userMacroGroup(code);
  const int32_t index = userMacroIndex(code);
  // Deleting group 1 turns group 2, index 3 into group 1, index 3.
  if (deletion.isWholeGroup()) {
    if (group == deletion.group) return kFunctionMissingUserMacro;
    return group > deletion.group ? userMacroFunction(group - 1, index) : code;
  }
  if (group != deletion.group) return code;
  if (index == deletion.macro) return kFunctionMissingUserMacro;
  // Deleting macro 2 turns index 5 into 4 and keeps index 1.
  return index > deletion.macro ? userMacroFunction(group, index - 1) : code;
}

bool remapMacroReferences(SettingsRecord& s, const MacroDeletion& deletion) {
  bool changed = false;
  for (auto& slot : s.buttonFunction) {
    for (int32_t& code : slot) {
      const int32_t remapped = remapMacroReference(code, deletion);
      changed = changed || remapped != code;
      code = remapped;
    }
  }
  return changed;
}

}  // namespace tarvosk
