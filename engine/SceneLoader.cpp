#include "engine/SceneLoader.h"

#include "engine/JsonFile.h"
#include "engine/SceneBuilder.h"

namespace sw {

std::string LoadError::ToString() const {
  std::string out = file;
  if (line > 0) {
    out += ':';
    out += std::to_string(line);
  }
  for (const std::string* part : {&objectPath, &field, &message}) {
    if (part->empty()) continue;
    if (!out.empty()) out += ": ";
    out += *part;
  }
  return out;
}

namespace {

std::string FileLabel(const std::filesystem::path& contentDir, const std::string& file) {
  return (contentDir / file).lexically_normal().generic_string();
}

std::unique_ptr<Scene> FirstError(std::unique_ptr<Scene> scene,
                                  const std::vector<LoadError>& errors, const std::string& file,
                                  LoadError* error) {
  if (!scene && error)
    *error =
        errors.empty() ? LoadError{file, "", "", "the scene could not be built"} : errors.front();
  return scene;
}

}  // namespace

std::unique_ptr<Scene> LoadSceneFileAll(const std::filesystem::path& contentDir,
                                        const std::string& file, int buildIndex,
                                        const ComponentRegistry& registry,
                                        std::vector<LoadError>* errors) {
  const std::string label = FileLabel(contentDir, file);
  nlohmann::json document;
  LoadError error;
  if (!ReadJsonFile(contentDir / file, label, &document, &error)) {
    errors->push_back(error);
    return nullptr;
  }
  SceneBuilder builder(contentDir, registry);
  return builder.Build(document, label, buildIndex, errors);
}

std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path& contentDir,
                                     const std::string& file, int buildIndex,
                                     const ComponentRegistry& registry, LoadError* error) {
  std::vector<LoadError> errors;
  auto scene = LoadSceneFileAll(contentDir, file, buildIndex, registry, &errors);
  return FirstError(std::move(scene), errors, FileLabel(contentDir, file), error);
}

std::unique_ptr<Scene> LoadSceneJson(const std::string& json, const std::string& fileLabel,
                                     const std::filesystem::path& contentDir, int buildIndex,
                                     const ComponentRegistry& registry, LoadError* error) {
  nlohmann::json document;
  if (!ParseJsonText(json, fileLabel, &document, error)) return nullptr;
  std::vector<LoadError> errors;
  SceneBuilder builder(contentDir, registry);
  auto scene = builder.Build(document, fileLabel, buildIndex, &errors);
  return FirstError(std::move(scene), errors, fileLabel, error);
}

bool ReadBuildList(const std::filesystem::path& contentDir, std::vector<std::string>* files,
                   LoadError* error) {
  const std::string label = FileLabel(contentDir, "build.json");
  nlohmann::json document;
  if (!ReadJsonFile(contentDir / "build.json", label, &document, error)) return false;
  auto fail = [&](std::string message) {
    if (error) *error = LoadError{label, "", "", std::move(message)};
    return false;
  };
  if (!document.is_array() || document.empty())
    return fail("expected a list of scene file names, position 0 first");
  files->clear();
  for (size_t i = 0; i < document.size(); ++i) {
    if (!document[i].is_string() || document[i].get_ref<const std::string&>().empty())
      return fail("entry " + std::to_string(i) + ": expected a scene file name");
    if (document[i].get_ref<const std::string&>().find('\0') != std::string::npos)
      return fail("entry " + std::to_string(i) + ": the file name holds a NUL character");
    files->push_back(document[i].get<std::string>());
  }
  return true;
}

bool ReadSceneName(const std::filesystem::path& path, std::string* name, std::string* error) {
  nlohmann::json document;
  LoadError loadError;
  if (!ReadJsonFile(path, path.generic_string(), &document, &loadError)) {
    if (error) *error = loadError.ToString();
    return false;
  }
  const auto it = document.is_object() ? document.find("name") : document.end();
  if (it == document.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    if (error) *error = path.generic_string() + ": name: expected the scene's name as a string";
    return false;
  }
  *name = it->get<std::string>();
  return true;
}

}  // namespace sw
