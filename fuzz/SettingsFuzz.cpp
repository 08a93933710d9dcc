// The settings store reading whatever a damaged or hostile file holds.
#include "engine/SettingsFile.h"
#include "fuzz/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const sw::fuzz::ScratchFolder folder("settings");
  const auto dir = folder.Fresh();
  {
    std::ofstream out(dir / "settings.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  bool reported = false;
  std::map<std::string, int, std::less<>> values;
  {
    sw::SettingsFile store(dir, [&](const std::string&) { reported = true; });
    // A file either reads into values or is reported and moved aside, never both.
    const bool kept = std::filesystem::exists(dir / "settings.json");
    if (reported == kept || (reported && !store.Values().empty())) std::abort();
    if (reported) return 0;
    // What was read is saved and, once this run has let the folder go, read back unchanged.
    store.Save();
    values = store.Values();
  }
  sw::SettingsFile again(dir, [](const std::string&) { std::abort(); });
  if (again.Values() != values) std::abort();
  return 0;
}
