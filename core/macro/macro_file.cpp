/*
 * Converts macros between MacroRecord and the INI field-string form of the macro files.
 * encodeFieldString writes each byte as three digits and each 16-bit value as two such fields, low
 * byte first. decodeFields reads them back through FieldReader, which tolerates short, non-digit
 * or oversized fields and counts them. readStoreFile loads a document and hands it to readSlots,
 * which takes the clipped macroNum from readMacroCount and decodes each key into a reset slot,
 * routing findings through PrefixedIssues. Writers update the existing file through ProfileFile,
 * except replaceWithAllMacros, which saves a fresh document holding only the Macros section.
 */
#include "macro/macro_file.h"

#include <algorithm>
#include <optional>

#include "macro/key_tables.h"
#include "platform/profile_file.h"
#include "platform/text.h"

namespace tarvosk {

namespace {

// Fields per event: type, key code, then A, B and delay as two fields each, so event k starts at
// field kFieldEvents + 8k.
constexpr int kEventFields = 8;

// Reads fields out of one value and remembers the ones that were not three plain digits.
class FieldReader {
 public:
  // `cut`: the value was cut by the read buffer, so a short last field is expected.
  FieldReader(std::string_view value, bool cut) : m_value(value), m_cut(cut) {}

  // Field f is the text at 3f..3f+2. A field starting at or past the end reads 0 and is not
  // counted as bad. A field shorter than three characters is bad only when the value was not cut.
  // The value is kept modulo 256, so "300" is flagged and yields 44. Only the first bad field's
  // position and text are kept; later ones just raise the count.
  uint8_t byte(int field) {
    const std::size_t pos = 3 * static_cast<std::size_t>(field);
    if (pos >= m_value.size()) return 0;
    const std::string_view text = m_value.substr(pos, 3);
    const int v = wtoi(text);
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if ((text.size() != 3 && !m_cut) || !digits || v > 255) {
      if (m_badFields++ == 0) {
        m_firstBadField = field;
        m_firstBadText = std::string(text);
      }
    }
    return static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFF);
  }
  // Two consecutive fields, low byte first: fields "001" and "002" give 0x0201 = 513.
  uint16_t word(int field) { return static_cast<uint16_t>(byte(field) | (byte(field + 1) << 8)); }

  int badFields() const { return m_badFields; }
  int firstBadField() const { return m_firstBadField; }
  const std::string& firstBadText() const { return m_firstBadText; }

 private:
  std::string_view m_value;
  bool m_cut;
  int m_badFields = 0;
  // Stays -1, and m_firstBadText stays empty, until the first bad field is seen.
  int m_firstBadField = -1;
  std::string m_firstBadText;
};

// Every finding goes through here, so a null list turns reporting off without any other check.
void note(MacroIssues* issues, std::string text) {
  if (issues) issues->push_back(std::move(text));
}

// Clips an array-indexing count down to `limit` and records the old value. For example, a count of
// 7 with a limit of 5 becomes 5, with one finding.
template <typename T>
void clipCount(T& count, int limit, const char* what, MacroIssues* issues) {
  if (count <= limit) return;
  note(issues, std::string(what) + " " + std::to_string(count) + " is above " + std::to_string(limit) +
                   "; clipped to " + std::to_string(limit));
  count = static_cast<T>(limit);
}

// Hundreds digit first: 7 gives "007" and 255 gives "255". A uint8_t never needs a fourth digit.
void appendPad3(std::string& out, uint8_t value) {
  out += static_cast<char>('0' + value / 100);
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

// Low byte then high byte, the inverse of FieldReader::word: 513 gives "001002".
void appendWord(std::string& out, uint16_t value) {
  appendPad3(out, static_cast<uint8_t>(value & 0xFF));
  appendPad3(out, static_cast<uint8_t>(value >> 8));
}

// Issues of one macro are prefixed with its key, so a file's report reads "macro 3: ...".
class PrefixedIssues {
 public:
  PrefixedIssues(MacroIssues* target, int index) : m_target(target), m_index(index) {}
  // A local list is handed out only when there is a target, so a macro's findings are neither
  // gathered nor prefixed when no report is wanted.
  MacroIssues* list() { return m_target ? &m_local : nullptr; }
  // Findings move to the target when the object ends, which is at the end of each pass of
  // readSlots' loop. For key 3, "key missing..." becomes "macro 3: key missing...".
  ~PrefixedIssues() {
    if (!m_target) return;
    for (std::string& s : m_local) m_target->push_back("macro " + std::to_string(m_index) + ": " + s);
  }

 private:
  MacroIssues* m_target;
  int m_index;
  MacroIssues m_local;
};

// Field f starts at character 3f, counted in UTF-16 units as the read buffers count them. A value
// with text other than ASCII (only a hand-edited file has any) gets one char per unit, '?' for the
// units outside ASCII: they stand where they stand and, being no digit, end the number they interrupt.
std::string oneCharPerUnit(std::string_view value) {
  // Pure-ASCII values are used unchanged. Any byte of 0x80 or more means UTF-8 that must be re-cut
  // into UTF-16 units, so that field offsets match the stored length.
  if (std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(value);
  }
  std::string out;
  for (char16_t unit : utf8ToUtf16(value)) out += unit < 0x80 ? static_cast<char>(unit) : '?';
  return out;
}

// `storedLength` is the length, in UTF-16 units, of the value in the file, which the built-in
// reader sees only in part.
void decodeFields(std::string_view utf8, std::size_t storedLength, int32_t language, MacroRecord& m,
                  MacroIssues* issues) {
  const std::string value = oneCharPerUnit(utf8);
  // The value counts as cut when the file holds more units than were read. A short last field is
  // then expected rather than flagged.
  FieldReader r(value, storedLength > value.size());
  bool terminated = false;
  // All name units are read even after a zero unit, so text after the NUL stays in the record.
  // `terminated` only records that some unit was zero.
  for (int u = 0; u < kMacroNameUnits; ++u) {
    m.name[static_cast<std::size_t>(u)] = static_cast<char16_t>(r.word(kFieldName + 2 * u));
    if (m.name[static_cast<std::size_t>(u)] == 0) terminated = true;
  }
  m.playMode = r.byte(kFieldPlayMode);
  m.repeatCount = r.word(kFieldRepeatCount);
  m.eventCount = r.word(kFieldEventCount);
  m.moveCount = r.word(kFieldMoveCount);
  m.reservedF7Count = r.word(kFieldReservedF7Count);
  m.dpiCount = r.word(kFieldDpiCount);
  m.reservedFACount = r.word(kFieldReservedFACount);
  m.ledCount = r.byte(kFieldLedCount);
  m.reservedFBCount = r.byte(kFieldReservedFBCount);
  for (int k = 0; k < kMacroEvents; ++k) {
    const int f = kFieldEvents + kEventFields * k;
    const auto i = static_cast<std::size_t>(k);
    m.eventType[i] = r.byte(f);
    // Files hold virtual-key codes. The record keeps the HID usage that the language's table gives
    // for each one.
    m.eventCode[i] = virtualKeyToHid(r.byte(f + 1), language);
    m.eventParamA[i] = r.word(f + 2);
    m.eventParamB[i] = r.word(f + 4);
    m.eventDelay[i] = r.word(f + 6);
  }
  for (int p = 0; p < kLedProgramCount; ++p) {
    for (int b = 0; b < kLedProgramBytes; ++b) {
      m.ledPrograms[static_cast<std::size_t>(p)].bytes[static_cast<std::size_t>(b)] =
          r.byte(kFieldLedPrograms + kLedProgramBytes * p + b);
    }
  }

  // Without a list the index-bearing counts are still clipped, only silently. Callers that ignore
  // findings thus still get counts no larger than the arrays they index.
  if (!issues) {
    m.eventCount = std::min<uint16_t>(m.eventCount, kMacroEvents);
    m.ledCount = std::min<uint8_t>(m.ledCount, kMaxLedEvents);
    m.reservedFBCount = std::min<uint8_t>(m.reservedFBCount, kMaxReservedFBEvents);
    return;
  }
  // Compared in UTF-16 units of the stored value, not of the possibly cut value that was read.
  if (storedLength < kFieldStringLength) {
    note(issues, "value has " + std::to_string(storedLength) + " of " + std::to_string(kFieldStringLength) +
                     " characters; the missing fields read as 0");
  } else if (storedLength > kFieldStringLength) {
    note(issues, "value has " + std::to_string(storedLength) + " characters; everything past " +
                     std::to_string(kFieldStringLength) + " is ignored");
  }
  // One summary finding for all bad fields, naming only the first.
  if (r.badFields() > 0) {
    note(issues, std::to_string(r.badFields()) + " field(s) are not three digits 000..255 (first: field " +
                     std::to_string(r.firstBadField()) + " \"" + r.firstBadText() + "\"); their low byte is kept");
  }
  if (!terminated) note(issues, "name has no terminating NUL; all 10 units are used");
  clipCount(m.eventCount, kMacroEvents, "eventCount", issues);
  clipCount(m.ledCount, kMaxLedEvents, "ledCount", issues);
  clipCount(m.reservedFBCount, kMaxReservedFBEvents, "reservedFBCount", issues);
}

// Decodes keys 0..count-1 of `doc` into fresh slots; values are cut to bufferChars - 1 units.
void readSlots(const IniDocument& doc, int32_t language, MacroStore& store, std::size_t bufferChars, int limit,
               MacroIssues* issues) {
  // Slots at and past the clipped count keep whatever they held.
  store.count = static_cast<int16_t>(readMacroCount(doc, issues, limit));
  for (int i = 0; i < store.count; ++i) {
    PrefixedIssues macroIssues(issues, i);
    const std::string key = std::to_string(i);
    // The unbounded value tells a missing key from an empty one and shows what the bounded
    // readString dropped.
    const std::optional<std::string> raw = doc.value(kMacroSection, key);
    if (!raw) note(macroIssues.list(), "key missing; the macro reads as empty");
    const std::string value = doc.readString(kMacroSection, key, "", bufferChars);
    // Only for the smaller built-in buffer: a loss is reported when the unread part holds any
    // character other than '0'. Zero fields past the cut would read as 0 anyway.
    if (raw && value.size() < raw->size() && bufferChars < kMacroValueBufferChars &&
        raw->find_first_not_of('0', value.size()) != std::string::npos) {
      note(macroIssues.list(), "characters past " + std::to_string(bufferChars - 1) +
                                   " of a built-in macro are not read; what they hold is lost");
    }
    MacroRecord& slot = store.slots[static_cast<std::size_t>(i)];
    // The slot is reset first, so nothing from its previous content survives a short value.
    slot = MacroRecord{};
    // A missing key decodes an empty value of stored length 0 with no list, so its only finding is
    // "key missing".
    decodeFields(value, raw ? utf16Length(*raw) : 0, language, slot, raw ? macroIssues.list() : nullptr);
  }
}

// When the path is not a regular file or fails to load, the missing-file message is shown and the
// count is zeroed; slot contents are left alone.
bool readStoreFile(const std::filesystem::path& file, int32_t language, MacroStore& store, Prompter& prompter,
                   std::size_t bufferChars, int limit, MacroIssues* issues) {
  std::error_code ec;
  std::optional<IniDocument> doc;
  if (std::filesystem::is_regular_file(file, ec)) doc = IniDocument::load(file);
  if (!doc) {
    prompter.showMessage(kMissingMacroFileMessage);
    store.count = 0;
    return false;
  }
  readSlots(*doc, language, store, bufferChars, limit, issues);
  return true;
}

}  // namespace

std::string pad3(uint8_t value) {
  std::string out;
  appendPad3(out, value);
  return out;
}

// Appends in exactly the order decodeFields reads. Moving one line shifts every later field of the
// format.
std::string encodeFieldString(const MacroRecord& m, int32_t language) {
  std::string out;
  out.reserve(kFieldStringLength);
  for (char16_t unit : m.name) appendWord(out, static_cast<uint16_t>(unit));
  appendPad3(out, m.playMode);
  appendWord(out, m.repeatCount);
  appendWord(out, m.eventCount);
  appendWord(out, m.moveCount);
  appendWord(out, m.reservedF7Count);
  appendWord(out, m.dpiCount);
  appendWord(out, m.reservedFACount);
  appendPad3(out, m.ledCount);
  appendPad3(out, m.reservedFBCount);
  for (std::size_t k = 0; k < kMacroEvents; ++k) {
    appendPad3(out, m.eventType[k]);
    appendPad3(out, hidToVirtualKey(m.eventCode[k], language));
    appendWord(out, m.eventParamA[k]);
    appendWord(out, m.eventParamB[k]);
    appendWord(out, m.eventDelay[k]);
  }
  for (const LedProgram& p : m.ledPrograms) {
    for (uint8_t b : p.bytes) appendPad3(out, b);
  }
  return out;
}

// The stored length is the given value's own length, so the value never counts as cut and a short
// last field is flagged.
void decodeFieldString(std::string_view value, int32_t language, MacroRecord& m, MacroIssues* issues) {
  decodeFields(value, utf16Length(value), language, m, issues);
}

// Negative values read as 0 and values above `limit` read as `limit`. With the default limit of
// 20, a macroNum of 25 gives 20 and a finding.
int readMacroCount(const IniDocument& doc, MacroIssues* issues, int limit) {
  const int count = doc.readInt(kMacroSection, kMacroCountKey, kMacroCountBufferChars);
  if (count < 0) {
    note(issues, "macroNum " + std::to_string(count) + " is negative; read as 0");
    return 0;
  }
  if (count > limit) {
    note(issues, "macroNum " + std::to_string(count) + " is above " + std::to_string(limit) + "; only macros 0.." +
                     std::to_string(limit - 1) + " are read");
    return limit;
  }
  return count;
}

bool readGroupFile(const std::filesystem::path& file, int32_t language, MacroStore& store, Prompter& prompter,
                   MacroIssues* issues) {
  return readStoreFile(file, language, store, prompter, kMacroValueBufferChars, kMacrosPerGroup, issues);
}

bool readBuiltInMacros(const std::filesystem::path& file, int32_t language, BuiltInMacroTable& table,
                       Prompter& prompter, MacroIssues* issues) {
  return readStoreFile(file, language, table, prompter, kBuiltInValueBufferChars, kMacroSlots, issues);
}

// Uses no prompter and no list. A missing file, an unloadable document or an index outside the
// count all return a default-constructed record.
MacroRecord readMacroFromFile(const std::filesystem::path& file, int index, int32_t language) {
  MacroRecord m;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return m;
  const std::optional<IniDocument> doc = IniDocument::load(file);
  if (!doc || index < 0 || index >= readMacroCount(*doc)) return m;
  decodeFieldString(doc->readString(kMacroSection, std::to_string(index), "", kMacroValueBufferChars), language, m);
  return m;
}

// macroNum is rewritten too, so a slot just appended at index count-1 is seen by readers. The
// count is clamped to 0..kMacroSlots.
bool writeOneMacro(const std::filesystem::path& file, const MacroStore& store, int index, int32_t language) {
  if (index < 0 || index >= kMacroSlots) return false;
  const std::string value = encodeFieldString(store.slots[static_cast<std::size_t>(index)], language);
  return ProfileFile(file).update([&](IniDocument& doc) {
    doc.writeInt(kMacroSection, kMacroCountKey, std::clamp<int>(store.count, 0, kMacroSlots));
    doc.write(kMacroSection, std::to_string(index), value);
  });
}

namespace {

// Writes keys 0..count-1 only. On a document loaded from a file, keys at or past the count stay,
// but readers stop at macroNum.
void writeAllMacrosTo(IniDocument& doc, const MacroStore& store, int32_t language) {
  const int count = std::clamp<int>(store.count, 0, kMacroSlots);
  doc.writeInt(kMacroSection, kMacroCountKey, count);
  for (int i = 0; i < count; ++i) {
    doc.write(kMacroSection, std::to_string(i), encodeFieldString(store.slots[static_cast<std::size_t>(i)], language));
  }
}

}  // namespace

bool writeAllMacros(const std::filesystem::path& file, const MacroStore& store, int32_t language) {
  return ProfileFile(file).update([&](IniDocument& doc) { writeAllMacrosTo(doc, store, language); });
}

// Starts from an empty document, so after a deletion no key past the new count remains in the
// file.
bool replaceWithAllMacros(const std::filesystem::path& file, const MacroStore& store, int32_t language) {
  IniDocument doc;
  writeAllMacrosTo(doc, store, language);
  return doc.save(file);
}

}  // namespace tarvosk
