#pragma once
// Builds a scene from its parsed JSON document: objects with their transforms, includes, parts
// and scripts with their fields; then, once the whole tree exists, references by path and
// binding targets. It goes on after an error so that one pass reports every error it can find;
// a build with any error returns no scene. Engine-internal.

#include "engine/JsonDocument.h"
#include "engine/JsonFieldReader.h"
#include "engine/SceneLoader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sw {

// Bounds on what one scene may hold, so that hostile or broken content ends in a load error
// instead of exhausting the stack, the memory or the patience of whoever loads it.
struct SceneLimits {
  int maxDepth = 256;        // levels of objects below the scene root
  int maxIncludeDepth = 64;  // files including files
  int maxObjects = 100000;   // objects of the whole scene, includes expanded
};

class SceneBuilder {
 public:
  // Includes are read relative to `contentDir`.
  SceneBuilder(std::filesystem::path contentDir, const ComponentRegistry& registry,
               SceneLimits limits = {});

  // Builds the scene of `document`, read from `file` (the label used in errors). Every error is
  // appended to `errors`; returns null when there was any.
  std::unique_ptr<Scene> Build(JsonValue document, const std::string& file, int buildIndex,
                               std::vector<LoadError>* errors);

 private:
  // Where new objects of a list go: below `parent`, or as roots of `scene`.
  struct Destination {
    SceneObject* parent;
    Scene* scene;
    std::string path;  // the parent's path, "" for the roots
    int depth;         // level of the new objects, 1 for the roots
  };
  // An included file. Its document goes once its objects are built, so that a scene of many
  // files holds one parsed file at a time; a file included a second time is parsed again and
  // then kept, so however often it is included it is parsed at most twice.
  struct IncludedFile {
    std::string label;  // kept here for the components it authored
    JsonDocument document;
    bool ok = false;
    int uses = 0;  // includes built so far; the document is gone while this is 1
  };

  void ReadList(JsonValue list, const std::string& file, const Destination& to);
  void ReadInclude(JsonValue entry, const std::string& file, const Destination& to);
  std::unique_ptr<SceneObject> ReadObject(JsonValue entry, const std::string& file,
                                          const Destination& to, size_t index);
  IncludedFile& ReadIncludedFile(const std::string& label, const std::filesystem::path& relative,
                                 const std::string& name, const std::string& file,
                                 const Destination& to);
  void ReadComponents(JsonValue list, const std::string& file, SceneObject& object,
                      const std::string& path);
  void ResolveLinks(const Scene& scene);
  void Error(const std::string& file, const std::string& objectPath, const std::string& field,
             std::string message);

  std::filesystem::path mContentDir;
  const ComponentRegistry& mRegistry;
  SceneLimits mLimits;
  int mObjects = 0;                               // objects built so far
  bool mTooManyObjects = false;                   // the object cap was hit: nothing more is read
  std::map<std::string, IncludedFile> mIncluded;  // by label
  std::vector<LoadError>* mErrors = nullptr;
  PendingLinks mLinks;
  // Components in creation order with the file that authored them, for AfterLoad.
  // The file is the scene's own label or an included file's, both alive for the whole build.
  std::vector<std::pair<Component*, const std::string*>> mCreated;
  std::vector<std::string> mIncludeStack;  // files being read, outermost first
};

}  // namespace sw
