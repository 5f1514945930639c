// How reading an INI document grows with its size: N junk section headers (or N keys in one
// section) before the sections the program reads, then every lookup the start-up makes. Reading
// must stay linear: the time per header should not grow with N (Complexity reports the fit).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/profile_file.h"
#include "settings/config_file.h"
#include "settings/settings_record.h"

namespace {

using namespace tarvosk;

constexpr std::string_view kRealSections =
    "[Init]\nCurConfig=0\nVER_SEL=1\n[ShareData]\nDPI_LEVEL=1\nFIRE_TIME=50\n[Config0]\nK0=1\nK1=2\n";

std::string junkHeaders(int64_t n) {
  std::string text;
  for (int64_t i = 0; i < n; ++i) text += "[Junk" + std::to_string(i) + "]\n";
  return text + std::string(kRealSections);
}

std::string junkKeys(int64_t n) {
  std::string text = "[Junk]\n";
  for (int64_t i = 0; i < n; ++i) text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  return text + std::string(kRealSections);
}

template <std::string (*Make)(int64_t)>
void BM_ParseAndLoadSlots(benchmark::State& state) {
  const std::string text = Make(state.range(0));
  for (auto _ : state) {
    const IniDocument doc = IniDocument::parse(text);
    SettingsRecord s;
    for (int slot = 0; slot < 4; ++slot) loadSlotFrom(s, doc, slot);
    benchmark::DoNotOptimize(s);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_ParseAndLoadSlots<junkHeaders>)->RangeMultiplier(10)->Range(100, 300000)->Complexity();
BENCHMARK(BM_ParseAndLoadSlots<junkKeys>)->RangeMultiplier(10)->Range(100, 300000)->Complexity();

}  // namespace
