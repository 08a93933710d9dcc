/*
 * Offers the ways into scene loading: JSON is read or parsed, its root goes to a fresh
 * SceneBuilder, and the scene or what went wrong comes back. LoadSceneFile runs LoadSceneFileAll
 * and keeps just the first error; LoadSceneJson does likewise for text in memory. The JsonDocument
 * is a local of the loading function and must outlast Build, which reads from it. ReadBuildList
 * and ReadSceneName fetch single facts without building a scene.
 */
#include "engine/SceneLoader.h"

#include "engine/FastJson.h"
#include "engine/JsonFile.h"
#include "engine/SceneBuilder.h"
#include "engine/TextFile.h"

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

// "content" and "x/../a.json" give "content/a.json", with forward slashes on Windows too.
std::string FileLabel(const std::filesystem::path& contentDir, const std::string& file) {
  return (contentDir / file).lexically_normal().generic_string();
}

// Passes scene through and writes *error just when scene is null and the caller gave a pointer.
// Errors are in the order found, so front() is the earliest.
std::unique_ptr<Scene> FirstError(std::unique_ptr<Scene> scene,
                                  const std::vector<LoadError>& errors, const std::string& file,
                                  LoadError* error) {
  if (!scene && error)
    *error =
        errors.empty() ? LoadError{file, "", "", "the scene could not be built"} : errors.front();
  return scene;
}

}  // namespace

// errors must not be null. A file that cannot be read or parsed adds one error and no builder is
// made.
std::unique_ptr<Scene> LoadSceneFileAll(const std::filesystem::path& contentDir,
                                        const std::string& file, int buildIndex,
                                        const ComponentRegistry& registry,
                                        std::vector<LoadError>* errors) {
  const std::string label = FileLabel(contentDir, file);
  JsonDocument document;
  LoadError error;
  if (!ReadJsonFile(contentDir / file, label, &document, &error)) {
    errors->push_back(error);
    return nullptr;
  }
  SceneBuilder builder(contentDir, registry);
  return builder.Build(document.Root(), label, buildIndex, errors);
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
  JsonDocument document;
  // A syntax error reaches the caller straight from ParseJsonText; errors of the build go through
  // FirstError below.
  if (!ParseJsonText(json, fileLabel, &document, error)) return nullptr;
  std::vector<LoadError> errors;
  SceneBuilder builder(contentDir, registry);
  auto scene = builder.Build(document.Root(), fileLabel, buildIndex, &errors);
  return FirstError(std::move(scene), errors, fileLabel, error);
}

bool ReadBuildList(const std::filesystem::path& contentDir, std::vector<std::string>* files,
                   LoadError* error) {
  const std::string label = FileLabel(contentDir, "build.json");
  JsonDocument parsed;
  if (!ReadJsonFile(contentDir / "build.json", label, &parsed, error)) return false;
  auto fail = [&](std::string message) {
    if (error) *error = LoadError{label, "", "", std::move(message)};
    return false;
  };
  const JsonValue document = parsed.Root();
  if (!document.IsList() || document.Empty())
    return fail("expected a list of scene file names, position 0 first");
  // From here files is filled while the entries are checked, so after a failure at entry 2 it
  // holds entries 0 and 1. Callers must go by the return value.
  files->clear();
  for (size_t i = 0; i < document.Size(); ++i) {
    if (!document[i].IsString() || document[i].String().empty())
      return fail("entry " + std::to_string(i) + ": expected a scene file name");
    // System calls that take C strings would end the name at the NUL and open another file than
    // the one listed.
    if (document[i].String().find('\0') != std::string::npos)
      return fail("entry " + std::to_string(i) + ": the file name holds a NUL character");
    files->push_back(std::string(document[i].String()));
  }
  return true;
}

bool ReadSceneName(const std::filesystem::path& path, std::string* name, std::string* error) {
  const std::string label = path.generic_string();
  auto noName = [&] {
    // Spelled as LoadError::ToString would write an error on the field "name".
    if (error) *error = label + ": name: expected the scene's name as a string";
    return false;
  };
  std::string text;
  std::string problem;
  if (!ReadWholeFile(path, &text, &problem)) {
    if (error) *error = LoadError{label, "", "", problem}.ToString();
    return false;
  }
  // Well-formed text (nearly always) is checked whole but not built into a document.
  if (ReadWellFormedTopString(text, "name", name)) return name->empty() ? noName() : true;
  // Reached when the quick read did not deliver a name. The full parse tells malformed text,
  // reported through loadError, from a document that just lacks a usable name.
  JsonDocument document;
  LoadError loadError;
  if (!ParseJsonText(text, label, &document, &loadError)) {
    if (error) *error = loadError.ToString();
    return false;
  }
  const JsonValue value = document.Root().Find("name");
  if (!value || !value.IsString() || value.String().empty()) return noName();
  *name = std::string(value.String());
  return true;
}

}  // namespace sw
