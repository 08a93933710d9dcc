/*
 * Turns a parsed JSON document into a Scene in three stages whose order matters. First ReadList,
 * ReadObject and ReadInclude call each other down the tree, creating objects and attaching
 * components, while references between objects are just noted in mLinks. ResolveLinks then looks
 * up the noted paths, which needs the finished tree because a path may point at an object read
 * later. Last, AfterLoad runs on the components in mCreated, provided the earlier stages added no
 * error. The stages share the members that Build sets at its start, and report through mErrors.
 */
#include "engine/SceneBuilder.h"

#include "engine/EngineAccess.h"
#include "engine/JsonFile.h"
#include "engine/OperationFinder.h"

#include <algorithm>

namespace sw {

namespace {

std::string Got(JsonValue value) { return std::string(", got ") + JsonKindName(value); }

// "name[3]"; an empty name gives the bare index.
std::string Indexed(const char* name, size_t index) {
  // For "components" and 2 this gives "components[2]"; ResolveLinks passes an empty name to get a
  // "[2]" it can put after a field.
  std::string out = name;
  out += '[';
  out += std::to_string(index);
  out += ']';
  return out;
}

}  // namespace

SceneBuilder::SceneBuilder(std::filesystem::path contentDir, const ComponentRegistry& registry,
                           SceneLimits limits)
    : mContentDir(std::move(contentDir)), mRegistry(registry), mLimits(limits) {}

// The LoadError made here keeps its default line of 0, as a value that parsed well brings no line
// number along. mErrors must be set, which Build does first.
void SceneBuilder::Error(const std::string& file, const std::string& objectPath,
                         const std::string& field, std::string message) {
  mErrors->push_back(LoadError{file, objectPath, field, std::move(message)});
}

// The caller's vector may already hold errors, so success is judged by whether it grew, not by
// whether it is empty. The string behind file must outlive the call, since mCreated keeps its
// address.
std::unique_ptr<Scene> SceneBuilder::Build(JsonValue document, const std::string& file,
                                           int buildIndex, std::vector<LoadError>* errors) {
  mErrors = errors;
  const size_t errorsBefore = errors->size();
  // A builder can be used for several scenes, so what an earlier Build left is dropped, above all
  // the component pointers in mCreated, whose scene may be gone.
  mLinks = PendingLinks{};
  mCreated.clear();
  mIncludeStack = {file};
  mIncluded.clear();
  mObjects = 0;
  mTooManyObjects = false;

  if (!document.IsObject()) {
    Error(file, "", "", "expected a scene { \"name\": ..., \"objects\": [...] }" + Got(document));
    return nullptr;
  }
  // An unknown key is an error but reading goes on, whereas a missing name below ends the build
  // before an object is read.
  for (size_t i = 0; i < document.Size(); ++i) {
    const std::string_view key = document.KeyAt(i);
    if (key != "name" && key != "objects") Error(file, "", std::string(key), "unknown scene key");
  }
  const JsonValue name = document.Find("name");
  if (!name || !name.IsString() || name.String().empty()) {
    Error(file, "", "name", "expected the scene's name as a string");
    return nullptr;
  }

  auto scene = std::make_unique<Scene>(std::string(name.String()), buildIndex);
  // A scene without "objects" is accepted and comes back empty.
  if (const JsonValue objects = document.Find("objects")) {
    if (objects.IsList())
      ReadList(objects, file, Destination{nullptr, scene.get(), "", 1});
    else
      Error(file, "", "objects", "expected a list of objects" + Got(objects));
  }
  // Runs even after read errors, so that unresolved paths are reported in the same pass. The check
  // after it keeps AfterLoad away from components whose fields or references were not filled in.
  ResolveLinks(*scene);
  if (errors->size() != errorsBefore) return nullptr;

  // mCreated follows reading order, so an object's components come before those of its children. A
  // throw becomes an error and the loop goes on, so one bad component does not hide the next.
  for (const auto& [component, from] : mCreated) {
    try {
      component->AfterLoad();
    } catch (const ContentError& e) {
      // A part that names the field at fault is reported at that field.
      const std::string type = component->TypeName();
      // A type "Rigidbody" with e.Field() "mass" is reported as "Rigidbody.mass". Path() works
      // here because the objects are linked to their parents by now, unlike in ReadObject.
      Error(*from, component->Owner().Path(), e.Field().empty() ? type : type + "." + e.Field(),
            e.what());
    } catch (const std::exception& e) {
      Error(*from, component->Owner().Path(), component->TypeName(), e.what());
    }
  }
  if (errors->size() != errorsBefore) return nullptr;

  // Done last, when nothing can fail any more. While an object has no scene, SceneObject::Attach
  // and SetActive leave out their calls to the engine.
  for (const auto& root : scene->Roots()) EngineAccess::SetScene(*root, scene.get());
  return scene;
}

// An entry that fails is left out and the next is still read, but once the object limit is hit the
// loops at all levels stop.
void SceneBuilder::ReadList(JsonValue list, const std::string& file, const Destination& to) {
  for (size_t i = 0; i < list.Size() && !mTooManyObjects; ++i) {
    const JsonValue entry = list[i];
    if (entry.IsObject() && entry.Find("include")) {
      ReadInclude(entry, file, to);
      continue;
    }
    // The object comes back with its whole subtree and is linked to its parent only afterwards.
    // Until then its Path() would lack the parents, which is why the path travels as a string in
    // Destination.
    std::unique_ptr<SceneObject> object = ReadObject(entry, file, to, i);
    if (!object) continue;
    if (to.parent)
      EngineAccess::AddChild(*to.parent, std::move(object));
    else
      to.scene->AddRoot(std::move(object));
  }
}

// Puts the other file's list in at this place. The same destination is passed on, so an include
// adds no level to the depth or the paths.
void SceneBuilder::ReadInclude(JsonValue entry, const std::string& file, const Destination& to) {
  const JsonValue value = entry.Find("include");
  if (entry.Size() != 1) {
    Error(file, to.path, "include", "an include entry holds nothing but \"include\"");
    return;
  }
  if (!value.IsString() || value.String().empty()) {
    Error(file, to.path, "include",
          "expected a file name relative to the content folder" + Got(value));
    return;
  }
  const std::string name(value.String());
  if (name.find('\0') != std::string::npos) {
    Error(file, to.path, "include", "the file name holds a NUL character");
    return;
  }
  // Normalising must come before the checks: "a/../../x.json" becomes "../x.json" and is refused,
  // while "a/../b.json" becomes "b.json" and shares the label of a direct include.
  const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
  // has_root_name catches a Windows path such as "C:x.json", which has a drive but is not
  // absolute. The empty test must precede *relative.begin(), which has nothing to point at in an
  // empty path.
  if (relative.is_absolute() || relative.has_root_name() || relative.empty() ||
      *relative.begin() == "..") {
    Error(file, to.path, "include", "\"" + name + "\" is not a file inside the content folder");
    return;
  }
  const std::string label = (mContentDir / relative).generic_string();
  // The stack holds just the files still being read, so including a file twice side by side is
  // fine; a cycle is a file reached from within itself.
  if (std::find(mIncludeStack.begin(), mIncludeStack.end(), label) != mIncludeStack.end()) {
    std::string chain;
    for (const auto& f : mIncludeStack) chain += f + " -> ";
    Error(file, to.path, "include", "include cycle: " + chain + label);
    return;
  }

  // The scene file counts too: with a limit of 64 the stack holds 65 entries once 64 includes are
  // nested, and the next one is refused.
  if (static_cast<int>(mIncludeStack.size()) > mLimits.maxIncludeDepth) {
    Error(file, to.path, "include",
          "includes nest deeper than " + std::to_string(mLimits.maxIncludeDepth) + " files");
    return;
  }
  // The reference stays valid while nested includes add entries, because std::map does not move
  // its elements.
  IncludedFile& included = ReadIncludedFile(label, relative, name, file, to);
  if (!included.ok) return;
  const JsonValue document = included.document.Root();
  const JsonValue list = document.IsList() ? document : document.Find("objects");
  mIncludeStack.push_back(label);
  // Pass included.label, not the local label: ReadComponents stores the string's address in
  // mCreated, and Build reads it after this function has returned.
  ReadList(list, included.label, to);
  mIncludeStack.pop_back();
  // The first use releases the document, the second parses it again and brings uses to 2, and from
  // the third on the kept one serves. The release must wait until ReadList is done with list.
  if (++included.uses == 1) included.document.Release();
}

SceneBuilder::IncludedFile& SceneBuilder::ReadIncludedFile(const std::string& label,
                                                           const std::filesystem::path& relative,
                                                           const std::string& name,
                                                           const std::string& file,
                                                           const Destination& to) {
  // A file's errors are reported at its first include only; a file that failed is not read
  // again however often it is included. One whose document went after its first include is
  // read again, and kept from then on.
  auto [it, added] = mIncluded.try_emplace(label);
  IncludedFile& included = it->second;
  if (!added && !(included.ok && included.uses == 1)) return included;
  included.label = label;
  // Cleared before reading, so that a second read that fails also marks the file as failed and
  // later includes skip it silently.
  included.ok = false;
  LoadError error;
  if (!ReadJsonFile(mContentDir / relative, label, &included.document, &error)) {
    if (error.line > 0) {
      mErrors->push_back(error);  // malformed: the included file's own line
    } else {
      // An error without a line, such as a file that cannot be opened, is reported at the entry
      // that includes it.
      Error(file, to.path, "include",
            "cannot include \"" + name + "\": " + error.message + " (" + label + ")");
    }
    return included;
  }
  const JsonValue document = included.document.Root();
  const JsonValue objects = document.Find("objects");
  // An object must have "objects" as its single key, so a full scene file, which also has a
  // "name", is refused as an include.
  included.ok = document.IsList() ||
                (document.IsObject() && document.Size() == 1 && objects && objects.IsList());
  if (!included.ok)
    Error(label, "", "", "an included file holds { \"objects\": [...] } or a list of objects");
  return included;
}

std::unique_ptr<SceneObject> SceneBuilder::ReadObject(JsonValue entry, const std::string& file,
                                                      const Destination& to, size_t index) {
  const std::string& parentPath = to.path;
  // An entry without a usable name has no path of its own, so it is reported by position at its
  // parent, such as "children[2]".
  const std::string listName = parentPath.empty() ? "objects" : "children";
  if (!entry.IsObject()) {
    Error(file, parentPath, Indexed(listName.c_str(), index), "expected an object" + Got(entry));
    return nullptr;
  }
  const JsonValue nameValue = entry.Find("name");
  if (!nameValue || !nameValue.IsString() || nameValue.String().empty()) {
    Error(file, parentPath, Indexed(listName.c_str(), index),
          "expected the object's \"name\" as a non-empty string");
    return nullptr;
  }
  const std::string name(nameValue.String());
  std::string path;
  path.reserve(parentPath.size() + 1 + name.size());
  path += parentPath;
  path += '/';
  path += name;
  // With a '/' in names, an object "a/b" would have the same path as b below a, and references
  // could not tell them apart.
  if (name.find('/') != std::string::npos) {
    Error(file, parentPath, Indexed(listName.c_str(), index),
          "the name \"" + name + "\" holds a '/', which paths use between names");
    return nullptr;
  }

  // Counted before the object is made: with a limit of 100000 the 100001st is refused. As the flag
  // stops further reading, this error is added once per build.
  if (++mObjects > mLimits.maxObjects) {
    mTooManyObjects = true;
    Error(file, parentPath, Indexed(listName.c_str(), index),
          "the scene holds more than " + std::to_string(mLimits.maxObjects) +
              " objects (includes expanded)");
    return nullptr;
  }

  auto object = std::make_unique<SceneObject>(name);
  std::string why;
  // Held back until the loop is over, so the order of the keys does not matter and components are
  // created before children.
  JsonValue components, children;
  for (size_t i = 0; i < entry.Size(); ++i) {
    const std::string_view key = entry.KeyAt(i);
    const JsonValue value = entry[i];
    if (key == "name") continue;
    if (key == "components") {
      components = value;
    } else if (key == "children") {
      children = value;
    } else if (key == "active") {
      if (value.IsBoolean())
        EngineAccess::SetActiveSelfRaw(*object, value.Boolean());
      else
        Error(file, path, std::string(key), "expected true or false" + Got(value));
    } else if (key == "tag") {
      if (value.IsString() && !value.String().empty())
        object->SetTag(std::string(value.String()));
      else
        Error(file, path, std::string(key), "expected a non-empty string" + Got(value));
    } else if (key == "layer") {
      int layer = 0;
      if (!JsonToInt(value, &layer, &why))
        Error(file, path, std::string(key), why);
      else if (layer < 0 || layer > 31)
        Error(file, path, std::string(key), "a layer is 0 to 31, got " + std::to_string(layer));
      else
        object->SetLayer(layer);
    } else if (key == "position" || key == "rotation" || key == "scale") {
      Vec3 v;
      if (!JsonToVec3(value, &v, &why))
        Error(file, path, std::string(key), why);
      else if (key == "position")
        object->SetLocalPosition(v);
      else if (key == "rotation")
        object->SetLocalEulerAngles(v);
      else
        object->SetLocalScale(v);
    } else {
      Error(file, path, std::string(key), "unknown object key");
    }
  }

  if (components) {
    if (components.IsList())
      ReadComponents(components, file, *object, path);
    else
      Error(file, path, "components", "expected a list of components" + Got(components));
  }
  // Roots are level 1, so with a limit of 256 an object on level 256 may have an empty list but no
  // child. This bounds the recursion between ReadObject and ReadList.
  if (children) {
    if (!children.IsList())
      Error(file, path, "children", "expected a list of objects" + Got(children));
    else if (to.depth >= mLimits.maxDepth && !children.Empty())
      Error(file, path, "children",
            "objects nest deeper than " + std::to_string(mLimits.maxDepth) + " levels");
    else
      ReadList(children, file, Destination{object.get(), nullptr, path, to.depth + 1});
  }
  return object;
}

void SceneBuilder::ReadComponents(JsonValue list, const std::string& file, SceneObject& object,
                                  const std::string& path) {
  for (size_t i = 0; i < list.Size(); ++i) {
    const JsonValue entry = list[i];
    const JsonValue type = entry.Find("type");
    if (!type || !type.IsString()) {
      Error(file, path, Indexed("components", i), "expected { \"type\": NAME, fields... }");
      continue;
    }
    const std::string typeName(type.String());
    std::unique_ptr<Component> created = mRegistry.Create(typeName);
    if (!created) {
      Error(file, path, typeName, "unknown type \"" + typeName + "\"");
      continue;
    }
    if (const JsonValue enabled = entry.Find("enabled")) {
      if (enabled.IsBoolean())
        EngineAccess::SetEnabledRaw(*created, enabled.Boolean());
      else
        Error(file, path, typeName + ".enabled", "expected true or false" + Got(enabled));
    }
    // Attached before Reflect, so the component has its owner while its fields are read. The move
    // hands over ownership and leaves the component where it is, so the reference holds.
    Component& component = object.Attach(std::move(created));
    JsonFieldReader reader(entry, typeName, file, path, mLinks, *mErrors);
    try {
      component.Reflect(reader);
    } catch (const std::exception& e) {
      // The component stays attached and listed after a throw, but this error keeps Build from
      // calling AfterLoad.
      Error(file, path, typeName, std::string("reading the fields failed: ") + e.what());
    }
    // These two keys were handled above and not by Reflect, so they are named here to keep them
    // from being reported.
    reader.ReportUnknownKeys({"type", "enabled"});
    mCreated.emplace_back(&component, &file);
  }
}

// Works through single references, lists and bindings in turn; a failed one is reported at its
// site and the rest go on.
void SceneBuilder::ResolveLinks(const Scene& scene) {
  for (auto& ref : mLinks.refs) {
    // A reference without a path skips the lookup and is assigned a null object.
    SceneObject* object = nullptr;
    if (ref.path && !(object = scene.Find(*ref.path))) {
      mErrors->push_back(ref.site.Error("unresolved path: no object at " + *ref.path));
      continue;
    }
    if (!ref.assign(object))
      mErrors->push_back(ref.site.Error(*ref.path + " has no " + ref.typeName));
  }

  for (auto& list : mLinks.lists) {
    std::vector<SceneObject*> objects;
    bool resolved = true;
    for (size_t i = 0; i < list.paths.size(); ++i) {
      // An absent path leaves a null in its place, so that positions in objects match those in
      // paths. A path that finds nothing keeps the whole list from being assigned.
      SceneObject* object = list.paths[i] ? scene.Find(*list.paths[i]) : nullptr;
      if (list.paths[i] && !object) {
        FieldSite site = list.site;
        site.field += Indexed("", i);
        mErrors->push_back(site.Error("unresolved path: no object at " + *list.paths[i]));
        resolved = false;
      }
      objects.push_back(object);
    }
    if (!resolved) continue;
    // assign returns the position of an object it refuses, or a negative number when it took them:
    // 2 gives an error at the field followed by "[2]".
    if (const int bad = list.assign(objects); bad >= 0) {
      FieldSite site = list.site;
      site.field += Indexed("", static_cast<size_t>(bad));
      mErrors->push_back(
          site.Error(*list.paths[static_cast<size_t>(bad)] + " has no " + list.typeName));
    }
  }

  for (auto& pending : mLinks.bindings) {
    // Reached by vector and index, which still hold after the vector has grown, where a pointer to
    // the element might not.
    Binding& binding = (*pending.bindings)[pending.index];
    SceneObject* target = scene.Find(pending.targetPath);
    if (!target) {
      FieldSite site = pending.site;
      site.field += ".target";
      mErrors->push_back(site.Error("unresolved path: no object at " + pending.targetPath));
      continue;
    }
    binding.target = Ref<SceneObject>(target);
    if (pending.argObjectPath) {
      binding.arg.object = scene.Find(*pending.argObjectPath);
      if (!binding.arg.object) {
        FieldSite site = pending.site;
        site.field += ".arg";
        mErrors->push_back(site.Error("unresolved path: no object at " + *pending.argObjectPath));
        continue;
      }
    }
    // A binding must name an operation that its target really offers, or a press would only
    // report an error at run time.
    Component* script = nullptr;
    for (const auto& c : target->Components())
      if (binding.script == c->TypeName()) {
        script = c.get();
        break;
      }
    if (!script) {
      mErrors->push_back(pending.site.Error(mRegistry.Has(binding.script)
                                                ? pending.targetPath + " has no " + binding.script
                                                : "unknown script type \"" + binding.script +
                                                      "\" (target " + pending.targetPath + ")"));
      continue;
    }
    // Reflect runs again with a probe in place of the field reader, to learn whether the script
    // names an operation called binding.method.
    OperationFinder probe(binding.method);
    script->Reflect(probe);
    if (!probe.found)
      mErrors->push_back(
          pending.site.Error(binding.script + " has no operation \"" + binding.method + "\""));
  }
}

}  // namespace sw
