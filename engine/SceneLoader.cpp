// Placeholder until the JSON loader lands: every load fails with a clear message.
#include "engine/SceneLoader.h"

#include <fstream>

namespace sw {

std::string LoadError::ToString() const {
  std::string s = file;
  if (!objectPath.empty()) s += ": " + objectPath;
  if (!field.empty()) s += ": " + field;
  return s + ": " + message;
}

std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path&, const std::string& file, int,
                                     const ComponentRegistry&, LoadError* error) {
  if (error) *error = LoadError{file, {}, {}, "the scene loader is not built yet"};
  return nullptr;
}

std::unique_ptr<Scene> LoadSceneJson(const std::string&, const std::string& fileLabel,
                                     const std::filesystem::path&, int, const ComponentRegistry&,
                                     LoadError* error) {
  if (error) *error = LoadError{fileLabel, {}, {}, "the scene loader is not built yet"};
  return nullptr;
}

bool ReadSceneName(const std::filesystem::path& path, std::string* name, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = path.string() + ": cannot be opened";
    return false;
  }
  *name = path.stem().string();
  return true;
}

}  // namespace sw
