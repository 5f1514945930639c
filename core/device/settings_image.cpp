/*
 * Turns the settings record into the 0x00..0x7F memory image the upload writes, along with the
 * per-button device codes it needs. prepareUpload must run first. It clears slot 1, rewrites
 * buttons that point at user macros the MacroSource lacks, and translates every button function
 * into a device code and flags, then rebuilds the cycle colour mask. buildSettingsImage packs the
 * record and that translation into fixed addresses. keyByte merges each key's LED reaction with
 * its button's device code. SettingsImage::blocks cuts the image into the pieces the device is
 * written in.
 */
#include "device/settings_image.h"

#include "device/macro_area_source.h"
#include "settings/macro_references.h"
#include "settings/settings_rules.h"

namespace tarvosk {

namespace {

// Indexed by dpiStepIndex of a stored DPI value; dpiStepCode returns the entry.
constexpr std::array<uint8_t, kDpiSteps> kDpiStepCodes = {1, 2, 3, 4, 5, 6, 7, 9, 0x0B, 0x0D, 0x0E, 0x0F};

constexpr uint8_t kLedTypeButtonResponse = 8;
[[maybe_unused]] constexpr uint8_t kLedTypeOff = 9;  // and every value above: the branch after button response

// A button whose device code is one of these gets the dpiFunction flag in translateButtons.
bool isDpiDeviceCode(uint8_t code) { return code == 6 || code == 11 || code == 12; }

// Keeps the low 8 bits: 0x1234 gives 0x34, and -1 gives 0xFF.
uint8_t low(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

}  // namespace

// A code outside the built-in range maps to macro 0, so an index past kMacroSlots is never passed
// to the source.
int builtInMacroIndex(int32_t functionCode) {
  const int index = functionCode - kFunctionFirstBuiltInMacro;
  return index >= 0 && index < kMacroSlots ? index : 0;
}

// False for codes below the user range, for a source with no groups, for a group past the last
// one, for an empty group, and for an index past the group's count.
bool userMacroExists(int32_t functionCode, const MacroSource& macros) {
  if (functionCode < kFunctionFirstUserMacro) return false;
  const int group = userMacroGroup(functionCode);
  const int index = userMacroIndex(functionCode);
  const int groups = macros.groupCount();
  if (groups <= 0 || group >= groups) return false;
  const int count = macros.macroCount(group);
  return count > 0 && index < count;
}

// Traced: 0..6 pass through, 7..14 subtract 5 (10 gives 5), 15..16 subtract 4, 17 gives 12,
// 19/20/21 give 23/25/26, and 22..31 give kMultimedia. Macros give kMacroOwnCode or kMacro by play
// mode. A missing user macro and any negative code give 0.
uint8_t deviceFunctionCode(int32_t c, const MacroSource& macros) {
  if (c < 0) return 0;
  if (c <= 6) return static_cast<uint8_t>(c);
  if (c <= 14) return static_cast<uint8_t>(c - 5);
  if (c <= 16) return static_cast<uint8_t>(c - 4);
  if (c == 17) return 12;
  if (c == kFunctionHost) return 0;
  if (c == 19) return 23;
  if (c == 20) return 25;
  if (c == 21) return 26;
  if (c <= 31) return device_code::kMultimedia;
  MacroRecord macro;
  if (c < kFunctionFirstUserMacro) {
    macro = macros.builtInMacro(builtInMacroIndex(c));
  } else if (userMacroExists(c, macros)) {
    macro = macros.userMacro(userMacroGroup(c), userMacroIndex(c));
  } else {
    return 0;
  }
  return macro.playMode == play::kOnceOwnCode ? device_code::kMacroOwnCode : device_code::kMacro;
}

ButtonTranslation translateButtons(SettingsRecord& s, const MacroSource& macros) {
  // Each table is rebuilt in full before anything is sent, so the listener never acts on a
  // half-translated profile.
  ButtonTranslation t;
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    for (int b = 0; b < kButtons; ++b) {
      int32_t& code = s.buttonFunction[slot][b];
      // The rewrite happens in the record itself, before the device code is looked up, so the code
      // sent, the flags and the caller's copy all agree.
      if (code >= kFunctionFirstUserMacro && !userMacroExists(code, macros)) code = kFunctionMissingUserMacro;
      const uint8_t device = deviceFunctionCode(code, macros);
      t.deviceCode[slot][b] = device;
      t.flags.hostFunction[slot][b] = code == kFunctionHost;
      // Codes 19..21 are the ones that translate to device codes 23, 25 and 26 above.
      t.flags.profileSwitch[slot][b] = code >= 19 && code <= 21;
      t.flags.dpiFunction[slot][b] = isDpiDeviceCode(device);
    }
  }
  return t;
}

ButtonTranslation prepareUpload(SettingsRecord& s, const MacroSource& macros) {
  // Slot 1 cannot be selected in the window; it always travels without functions.
  s.buttonFunction[1].fill(kFunctionNone);
  // Slot 1 is emptied before translation, so its device codes and flags are computed from
  // kFunctionNone.
  ButtonTranslation t = translateButtons(s, macros);
  rebuildCycleColorMask(s);
  return t;
}

// Out-of-range slot or key gives 0. Keys with no button in kButtonOrder get device code 0, and if
// two buttons map to one key the later one wins. Example: enable 1, type 2 gives reaction 5; with
// device 3 the byte is 5*32+3 = 0xA3.
uint8_t keyByte(const SettingsRecord& s, const ButtonTranslation& t, int slot, int key) {
  if (slot < 0 || slot >= kProfileSlots || key < 0 || key >= kImageKeys) return 0;
  // Only the low byte is sent; unsigned arithmetic keeps any value a hand-edited file holds
  // from overflowing on the way there.
  uint32_t reaction = 0;
  if (key < kReactionKeys) {
    reaction =
        static_cast<uint32_t>(s.ledReactEnable[slot][key]) + 2u * static_cast<uint32_t>(s.ledReactType[slot][key]);
  }
  uint8_t device = 0;
  for (int b = 0; b < kButtons; ++b) {
    if (kButtonOrder[b] - 1 == key) device = t.deviceCode[slot][b];
  }
  return static_cast<uint8_t>((reaction * 32u + device) & 0xFF);
}

uint8_t dpiStepCode(uint8_t dpiValue) { return kDpiStepCodes[dpiStepIndex(dpiValue)]; }

// Bit n is set for each enabled level: levels 0 and 2 enabled give 0x05.
uint8_t dpiEnableMask(const SettingsRecord& s) {
  uint8_t mask = 0;
  for (int n = 0; n < kDpiLevels; ++n) {
    if (s.dpiEnabled[n] != 0) mask |= static_cast<uint8_t>(1u << n);
  }
  return mask;
}

// Type below 8 is the mode. Type 8 is mode 1 with effect 1. Anything higher keeps the previous
// mode's low 3 bits and forces speed 7. Example: type 3, cycle time 10 gives speed 2 and (6*8)+2 =
// 0x32. The mode is returned as well and stored in image.ledMode.
LedModeByte ledModeByte(uint8_t ledType, uint8_t ledCycleTime, uint8_t previousMode) {
  uint8_t mode = 0;
  uint8_t effect = 0;
  uint8_t speed = ledCycleTime & 7;
  if (ledType < kLedTypeButtonResponse) {
    mode = ledType;
  } else if (ledType == kLedTypeButtonResponse) {
    mode = 1;
    effect = 1;
  } else {
    mode = previousMode & 7;
    speed = 7;
  }
  return {static_cast<uint8_t>(((mode * 2 + effect) * 8 + speed) & 0xFF), mode};
}

// Produces one two-byte block at 0x01, then 15 eight-byte blocks from 0x08 through 0x78. Address
// 0x00 and 0x03..0x07 fall in no block.
std::vector<MemoryBlock> SettingsImage::blocks() const {
  std::vector<MemoryBlock> out;
  out.push_back({0x01, {bytes[0x01], bytes[0x02]}});
  for (int a = 0x08; a < 0x80; a += 8) {
    out.push_back({static_cast<uint16_t>(a), std::vector<uint8_t>(bytes.begin() + a, bytes.begin() + a + 8)});
  }
  return out;
}

SettingsImage buildSettingsImage(const SettingsRecord& s, const ButtonTranslation& t, uint8_t statusNibble,
                                 uint8_t previousLedMode) {
  SettingsImage image;
  auto& m = image.bytes;
  // Profile 2 gives 2*32+2 = 0x42.
  m[0x01] = static_cast<uint8_t>((s.currentProfile & 3) * 32 + 2);
  m[0x02] = 0xA5;
  // Slot 0 keys 0..8 sit at 0x08..0x10; keys 9..11 sit at 0x3B..0x3D below.
  for (int k = 0; k < 9; ++k) m[0x08 + k] = keyByte(s, t, 0, k);
  m[0x13] = 0x3F;
  m[0x14] = low(s.wheelStatus);
  std::array<uint8_t, kDpiLevels> step{};
  for (int n = 0; n < kDpiLevels; ++n) step[n] = dpiStepCode(s.dpiValue[n]);
  // Two step codes per byte, the lower-numbered level in the high nibble.
  m[0x15] = static_cast<uint8_t>(step[0] << 4 | step[1]);
  m[0x16] = static_cast<uint8_t>(step[2] << 4 | step[3]);
  // Levels 4 and 5 exist in the mouse but not in the record; they repeat level 3 (the top
  // configured level), so a mouse that ever reached them would behave like a level it knows.
  m[0x17] = static_cast<uint8_t>(step[3] << 4 | step[3]);
  // Level 2 gives 0x1A.
  m[0x18] = static_cast<uint8_t>(0x18 + (s.dpiLevel & 7));
  m[0x19] = dpiEnableMask(s);
  // A negative repeat time (only from a hand-edited file) is sent as 0 rather than as 0xFFFF.
  const int32_t fire = s.fireTime > 0 ? s.fireTime / 8 : 0;
  m[0x1A] = low(fire);
  m[0x1B] = low(fire >> 8);
  const LedModeByte led = ledModeByte(s.ledType, s.ledCycleTime, previousLedMode);
  m[0x1C] = led.byte;
  image.ledMode = led.mode;
  uint8_t cycle = 0;
  // Enabled cycle colours set the even bits 0, 2, 4, 6, and the user colour sets bit 7. Enables
  // {1,0,1,0} with user colour give 0x91.
  for (int i = 0; i < 4; ++i) {
    if (s.cycleColorEnable[i] != 0) cycle |= static_cast<uint8_t>(1u << (2 * i));
  }
  if (s.ledUserColorEnable != 0) cycle |= 0x80;
  m[0x1D] = cycle;
  m[0x1E] = usbRateCodeFor(s.usbRate);
  m[0x1F] = 0x00;
  // Three colour bytes per level from 0x20. The block at 0x2C..0x31 for levels 4 and 5 copies
  // level 3's colour.
  for (int n = 0; n < kDpiLevels; ++n) {
    for (int c = 0; c < 3; ++c) m[0x20 + 3 * n + c] = low(s.dpiColor[n][c]);
  }
  for (int n = 4; n < 6; ++n) {
    for (int c = 0; c < 3; ++c) m[0x20 + 3 * n + c] = low(s.dpiColor[3][c]);
  }
  m[0x32] = 0x07;
  m[0x33] = 0x03;
  // Bit 6 is symmetry, bits 4..5 are direction, and the low nibble is the status. Symmetry 1,
  // direction 2, nibble 5 give 0x65.
  m[0x3A] = static_cast<uint8_t>((s.ledSymmetry & 1) * 64 + (s.ledDirection & 3) * 16 + (statusNibble & 0x0F));
  for (int k = 9; k < 12; ++k) m[0x3B + (k - 9)] = keyByte(s, t, 0, k);
  // Brightness occupies the high nibble: 5 gives 0x50.
  m[0x3F] = static_cast<uint8_t>((s.ledBrightness & 7) * 16);
  m[0x43] = 0xFD;
  // Slots 1, 2 and 3 each get kImageKeys key bytes at 0x44, 0x50 and 0x60.
  for (int k = 0; k < kImageKeys; ++k) {
    m[0x44 + k] = keyByte(s, t, 1, k);
    m[0x50 + k] = keyByte(s, t, 2, k);
    m[0x60 + k] = keyByte(s, t, 3, k);
  }
  return image;
}

}  // namespace tarvosk
