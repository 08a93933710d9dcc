#pragma once
// The JSON scene loader: objects, parts and scripts with their fields, includes, references by
// path and UI bindings. A load either builds the whole scene or reports one precise error
// (file, object path, field) and builds nothing.

#include "engine/Scene.h"
#include "host/Registry.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sw {

struct LoadError {
  std::string file;        // the scene or included file
  std::string objectPath;  // "/Level02/DigArea", empty when the error is not on an object
  std::string field;       // "Rigidbody.mass", empty when not on a field
  std::string message;
  int line = 0;  // line in `file` for malformed JSON, 0 when not known
  // "content/scenes/gameplay.json: /Level02/DigArea: DigArea.yDec: expected a number"
  std::string ToString() const;
};

// Builds the scene of `file` (relative to `contentDir`; includes are relative to contentDir too).
// The objects come back inactive in the hierarchy; the engine activates the scene.
std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path& contentDir,
                                     const std::string& file, int buildIndex,
                                     const ComponentRegistry& registry, LoadError* error);

// The same from JSON text; `fileLabel` names it in errors.
std::unique_ptr<Scene> LoadSceneJson(const std::string& json, const std::string& fileLabel,
                                     const std::filesystem::path& contentDir, int buildIndex,
                                     const ComponentRegistry& registry, LoadError* error);

// The same as LoadSceneFile, but goes on after an error to report every error of the file in
// `errors` (used by `sitework check`). Returns null when there was any.
std::unique_ptr<Scene> LoadSceneFileAll(const std::filesystem::path& contentDir,
                                        const std::string& file, int buildIndex,
                                        const ComponentRegistry& registry,
                                        std::vector<LoadError>* errors);

// Reads build.json of `contentDir`: a JSON array of scene file names relative to that folder,
// in build order (position 0 is the start).
bool ReadBuildList(const std::filesystem::path& contentDir, std::vector<std::string>* files,
                   LoadError* error);

// Reads only the "name" of a scene file.
bool ReadSceneName(const std::filesystem::path& path, std::string* name, std::string* error);

}  // namespace sw
