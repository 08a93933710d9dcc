// Scene files: fields of every kind, transforms, includes, references and bindings by path, and
// load errors that name the file, the object and the field.
#include "support/EngineFixture.h"

#include "engine/SceneLoader.h"
#include "host/Physics.h"
#include "host/Registry.h"
#include "host/Ui.h"

#include <fstream>

namespace sw::test {
namespace {

// A script with a field of every kind the loader sets.
class LoaderSample : public Script {
 public:
  float speed = 1;
  double precise = 0;
  // Not zero, so a field the file leaves out can be told from one that was reset: object B below
  // expects 7 back.
  int count = 7;
  bool flag = false;
  std::string label = "default";
  Vec3 offset{0.0f};
  Quat turn{1, 0, 0, 0};
  Array<float> weights;
  Array<int> levels;
  Array<std::string> names;
  // Written in a file as a path from the scene root, or null for no target.
  Ref<SceneObject> target;
  Ref<Rigidbody> body;
  Array<Ref<SceneObject>> points;
  std::vector<Binding> onDone;

  // This and `said` are not listed in Reflect, so no scene file can set them; they change only
  // when a binding calls Ping or Say.
  int pings = 0;
  std::string said;
  // Taken inside AfterLoad, because a look at `target` after the load could not show whether it
  // was already set when AfterLoad ran.
  bool wiredAtAfterLoad = false;

  // The names given here are the keys a scene file uses, and they return in load errors after the
  // type name, as in LoaderSample.speed. A new member must be listed here before a file can set
  // it, as a key that is not known is a load error.
  void Reflect(Reflector& r) override {
    r.Field("speed", speed);
    r.Field("precise", precise);
    r.Field("count", count);
    r.Field("flag", flag);
    r.Field("label", label);
    r.Field("offset", offset);
    r.Field("turn", turn);
    r.Field("weights", weights);
    r.Field("levels", levels);
    r.Field("names", names);
    r.Field("target", target);
    r.Field("body", body);
    r.Field("points", points);
    r.Field("onDone", onDone);
    // The names of operations are what a binding gives as its "method". The lambdas capture
    // `this`, so a call changes the one script the binding targets.
    r.Op("Ping", [this] { ++pings; });
    // A text operation receives the binding's "arg".
    r.OpText("Say", [this](const std::string& text) { said = text; });
  }
  // Get returns null for an unset reference, whereas dereferencing one throws, so this is fine for
  // the object that is left unwired.
  void AfterLoad() override { wiredAtAfterLoad = target.Get() != nullptr; }
};

// Loads scenes from text or from files under mContent, with LoaderSample registered as a component
// type. Most tests call the loader directly and hold the scene themselves; the last one goes
// through the engine so that a button can be clicked.
class Engine_Loader : public EngineFixture {
 protected:
  Engine_Loader() {
    // GoogleTest builds the fixture anew for each test, so this runs before every load. Without
    // it, the type "LoaderSample" in the scenes would be reported as unknown.
    ComponentRegistry::Global().Add<LoaderSample>("LoaderSample");
    mContent = DataDir() / "content";
    std::filesystem::create_directories(mContent);
  }

  std::unique_ptr<Scene> Load(const std::string& json, LoadError* error) {
    return LoadSceneJson(json, "test.json", mContent, 0, ComponentRegistry::Global(), error);
  }
  // Uses EXPECT because ASSERT can only return from a void function. The result may therefore be
  // null, and a test has to assert it before use.
  std::unique_ptr<Scene> LoadOrFail(const std::string& json) {
    LoadError error;
    auto scene = Load(json, &error);
    EXPECT_TRUE(scene) << error.ToString();
    return scene;
  }
  void WriteFile(const std::string& relative, const std::string& text) {
    const auto path = mContent / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // Errors in a file on disk carry its path with the content folder in front, while those in the
  // text given to Load carry "test.json".
  std::string Label(const std::string& relative) const {
    return (mContent / relative).lexically_normal().generic_string();
  }

  std::filesystem::path mContent;
};

// Finds an object by path and returns its component of type T. The result is a reference, so a
// missing object has to throw; GoogleTest reports the exception as a failure of that test instead
// of a crash on a null pointer.
template <class T>
T& PartOf(const Scene& scene, const std::string& path) {
  SceneObject* object = scene.Find(path);
  if (!object) throw std::runtime_error("no object at " + path);
  return object->Require<T>();
}

TEST_F(Engine_Loader, FieldsOfEveryKindAreRead) {
  // A sets a value of every plain kind, and B sets only `turn`, so B shows what happens to fields
  // that are left out.
  auto scene = LoadOrFail(R"({ "name": "S", "objects": [
    { "name": "A", "components": [ { "type": "LoaderSample",
        "speed": 2.5, "precise": 0.125, "count": -3, "flag": true, "label": "hi",
        "offset": [1, 2, 3], "turn": [0, 90, 0],
        "weights": [0.5, 1], "levels": [1, 2, 3], "names": ["x", "y"] } ] },
    { "name": "B", "components": [ { "type": "LoaderSample", "turn": [0, 0, 0, 1] } ] } ] })");
  ASSERT_TRUE(scene);
  const auto& a = PartOf<LoaderSample>(*scene, "/A");
  EXPECT_FLOAT_EQ(a.speed, 2.5f);
  EXPECT_DOUBLE_EQ(a.precise, 0.125);
  EXPECT_EQ(a.count, -3);
  EXPECT_TRUE(a.flag);
  EXPECT_EQ(a.label, "hi");
  EXPECT_EQ(a.offset, Vec3(1, 2, 3));
  // Three numbers are angles in degrees. They are stored as a quaternion, so reading 90 back needs
  // a tolerance.
  EXPECT_NEAR(EulerFromQuat(a.turn).y, 90.0f, 1e-3f);
  EXPECT_EQ(a.weights, (Array<float>{0.5f, 1.0f}));
  EXPECT_EQ(a.levels, (Array<int>{1, 2, 3}));
  EXPECT_EQ(a.names, (Array<std::string>{"x", "y"}));
  // The list has three entries, so index 3 is the first one past the end.
  EXPECT_THROW(a.levels[3], ContentError) << "the list keeps its checked index";

  // Fields the file leaves out keep the class's own defaults; four numbers are a quaternion.
  const auto& b = PartOf<LoaderSample>(*scene, "/B");
  EXPECT_EQ(b.count, 7);
  EXPECT_EQ(b.label, "default");
  // The file puts w last: [0, 0, 0, 1] has to give w = 1.
  EXPECT_FLOAT_EQ(b.turn.w, 1.0f);
}

TEST_F(Engine_Loader, ObjectKeysTransformsAndDefaults) {
  // Plain gives only a name and shows the defaults; Root sets the other object keys to values that
  // differ from them.
  auto scene = LoadOrFail(R"({ "name": "S", "objects": [
    { "name": "Plain" },
    { "name": "Root", "active": false, "tag": "Player", "layer": 9,
      "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [ { "type": "BoxCollider", "enabled": false, "size": [1, 2, 3] } ],
      "children": [ { "name": "Child", "position": [0, 0, 1] }, { "name": "Child" } ] } ] })");
  ASSERT_TRUE(scene);
  SceneObject& plain = *scene->Find("/Plain");
  EXPECT_TRUE(plain.ActiveSelf());
  EXPECT_EQ(plain.Tag(), "Untagged");
  EXPECT_EQ(plain.Layer(), 0);
  EXPECT_FALSE(plain.ActiveInHierarchy()) << "the engine activates a loaded scene";

  SceneObject& root = *scene->Find("/Root");
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_EQ(root.Tag(), "Player");
  EXPECT_EQ(root.Layer(), 9);
  EXPECT_EQ(root.LocalScale(), Vec3(2.0f));
  // "enabled" stands among the component's own fields in the file but ends up as its enabled
  // state, next to `size`, which is a field of the collider.
  const auto& box = root.Require<BoxCollider>();
  EXPECT_FALSE(box.Enabled());
  EXPECT_EQ(box.size, Vec3(1, 2, 3));
  EXPECT_STREQ(box.TypeName(), "BoxCollider");

  // Duplicate names are allowed; a path finds the first. Transforms compose through the parent.
  ASSERT_EQ(root.ChildCount(), 2);
  EXPECT_EQ(scene->Find("/Root/Child"), &root.Child(0));
  // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
  // then moved by the parent's (1, 0, 0) to (3, 0, 0). A wrong order of these steps gives another
  // point.
  const Vec3 world = root.Child(0).Position();
  EXPECT_NEAR(world.x, 3.0f, 1e-4f);
  EXPECT_NEAR(world.z, 0.0f, 1e-4f);
}

TEST_F(Engine_Loader, ReferencesResolveAnywhereInTheTreeBeforeAfterLoad) {
  // User stands before Later, so its paths name objects that come further down in the text. They
  // can only resolve once the whole tree is known.
  auto scene = LoadOrFail(R"({ "name": "S", "objects": [
    { "name": "User", "components": [ { "type": "LoaderSample",
        "target": "/Later/Deep", "body": "/Later", "points": ["/Later", null, "/Later/Deep"] } ] },
    { "name": "Unwired", "components": [ { "type": "LoaderSample", "target": null } ] },
    { "name": "Later", "components": [ { "type": "Rigidbody" } ],
      "children": [ { "name": "Deep" } ] } ] })");
  ASSERT_TRUE(scene);
  const auto& user = PartOf<LoaderSample>(*scene, "/User");
  EXPECT_EQ(user.target.Get(), scene->Find("/Later/Deep"));
  // The path names an object, and the loader takes the Rigidbody on it because the field is a
  // reference to that type.
  EXPECT_EQ(user.body.Get(), scene->Find("/Later")->Get<Rigidbody>());
  // The null entry keeps its place in the list, so the entries after it do not move up.
  ASSERT_EQ(user.points.size(), 3u);
  EXPECT_EQ(user.points[0].Get(), scene->Find("/Later"));
  EXPECT_FALSE(user.points[1]);
  EXPECT_TRUE(user.wiredAtAfterLoad);

  const auto& unwired = PartOf<LoaderSample>(*scene, "/Unwired");
  // A null reference is no load error; the fault only shows when a script uses it.
  EXPECT_FALSE(unwired.wiredAtAfterLoad);
  // A try block, since EXPECT_THROW would not let the test look at the field name inside the
  // exception.
  try {
    (void)*unwired.target;
    FAIL() << "an unwired reference must throw";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "target") << "the reference carries its field name";
  }
}

TEST_F(Engine_Loader, LoadErrorsNameTheObjectAndTheField) {
  struct Row {
    const char* name;
    // Pasted in as the value of "objects", so each row must be a complete JSON list.
    const char* objects;  // the scene's objects list
    // The nearest object that has a path. A nameless child is reported on its parent "/A" as
    // children[0], and a root with a bad name has no parent, so its path is empty.
    const char* objectPath;
    // A component's field follows its type, as in Rigidbody.mass, and a list entry adds its index
    // from zero, as in names[1]. Keys of the object itself stand alone, as in layer, and an
    // unknown type is given by its own name.
    const char* field;
    const char* message;  // a part of the message
  } rows[] = {
      {"unknown type", R"([{ "name": "A", "components": [{ "type": "Nope" }] }])", "/A", "Nope",
       "unknown type"},
      {"unknown field", R"([{ "name": "A", "components": [{ "type": "Rigidbody", "mas": 1 }] }])",
       "/A", "Rigidbody.mas", "unknown field"},
      {"string for a number",
       R"([{ "name": "A", "children": [{ "name": "B", "components": [{ "type": "LoaderSample", "speed": "fast" }] }] }])",
       "/A/B", "LoaderSample.speed", "expected a number"},
      {"fraction for a whole number",
       R"([{ "name": "A", "components": [{ "type": "LoaderSample", "count": 2.5 }] }])", "/A",
       "LoaderSample.count", "whole number"},
      {"short vector",
       R"([{ "name": "A", "components": [{ "type": "LoaderSample", "offset": [1, 2] }] }])", "/A",
       "LoaderSample.offset", "[x, y, z]"},
      {"bad list element",
       R"([{ "name": "A", "components": [{ "type": "LoaderSample", "names": ["a", 3] }] }])", "/A",
       "LoaderSample.names[1]", "expected a string"},
      {"unresolved path",
       R"([{ "name": "A", "components": [{ "type": "LoaderSample", "target": "/Missing" }] }])",
       "/A", "LoaderSample.target", "no object at /Missing"},
      {"relative path",
       R"([{ "name": "A", "components": [{ "type": "LoaderSample", "target": "A" }] }])", "/A",
       "LoaderSample.target", "from the scene root"},
      {"object lacks the part",
       R"([{ "name": "A", "components": [{ "type": "LoaderSample", "body": "/A" }] }])", "/A",
       "LoaderSample.body", "/A has no Rigidbody"},
      {"list entry lacks the part",
       R"([{ "name": "A", "components": [{ "type": "BallJoint", "connectedBody": "/B" }] }, { "name": "B" }])",
       "/A", "BallJoint.connectedBody", "/B has no Rigidbody"},
      {"unknown shape",
       R"([{ "name": "A", "components": [{ "type": "MeshRenderer", "shape": "bxo" }] }])", "/A",
       "MeshRenderer.shape", "unknown shape \"bxo\" (box, sphere,"},
      {"unknown material",
       R"([{ "name": "A", "components": [{ "type": "MeshRenderer", "material": "steel" }] }])",
       "/A", "MeshRenderer.material", "unknown material \"steel\" (paint, metal,"},
      {"unknown particle look",
       R"([{ "name": "A", "components": [{ "type": "ParticleEffect", "look": "smoke" }] }])", "/A",
       "ParticleEffect.look", "unknown look \"smoke\" (dust, pour, exhaust, chips)"},
      {"negative mass", R"([{ "name": "A", "components": [{ "type": "Rigidbody", "mass": -2 }] }])",
       "/A", "Rigidbody.mass", "mass is negative"},
      {"negative box side",
       R"([{ "name": "A", "components": [{ "type": "BoxCollider", "size": [1, -1, 1] }] }])", "/A",
       "BoxCollider.size", "negative side"},
      {"negative sphere radius",
       R"([{ "name": "A", "components": [{ "type": "SphereCollider", "radius": -0.5 }] }])", "/A",
       "SphereCollider.radius", "radius is negative"},
      {"negative capsule height",
       R"([{ "name": "A", "components": [{ "type": "CapsuleCollider", "height": -2 }] }])", "/A",
       "CapsuleCollider.height", "height is negative"},
      {"layer out of range", R"([{ "name": "A", "layer": 32 }])", "/A", "layer", "0 to 31"},
      {"unknown object key", R"([{ "name": "A", "childs": [] }])", "/A", "childs",
       "unknown object key"},
      {"missing name", R"([{ "name": "A", "children": [{ "tag": "x" }] }])", "/A", "children[0]",
       "name"},
      {"slash in a name", R"([{ "name": "A/B" }])", "", "objects[0]", "'/'"},
      {"binding to a missing operation",
       R"([{ "name": "A", "components": [{ "type": "LoaderSample" }, { "type": "Button",
          "onClick": [{ "target": "/A", "script": "LoaderSample", "method": "Pong" }] }] }])",
       "/A", "Button.onClick[0]", "LoaderSample has no operation \"Pong\""},
      {"binding to a script the target lacks",
       R"([{ "name": "A", "components": [{ "type": "Button",
          "onClick": [{ "target": "/A", "script": "LoaderSample", "method": "Ping" }] }] }])",
       "/A", "Button.onClick[0]", "/A has no LoaderSample"},
      {"binding without a target",
       R"([{ "name": "A", "components": [{ "type": "Button",
          "onClick": [{ "script": "LoaderSample", "method": "Ping" }] }] }])",
       "/A", "Button.onClick[0].target", "target"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoadError error;
    auto scene = Load(std::string(R"({ "name": "S", "objects": )") + row.objects + "}", &error);
    EXPECT_FALSE(scene) << "a scene with an error loads nothing";
    EXPECT_EQ(error.file, "test.json");
    EXPECT_EQ(error.objectPath, row.objectPath);
    // Path and field must match exactly, as they tell an author where to look; of the message only
    // a part is compared.
    EXPECT_EQ(error.field, row.field);
    EXPECT_NE(error.message.find(row.message), std::string::npos) << error.message;
  }
}

TEST_F(Engine_Loader, MalformedJsonNamesTheLine) {
  LoadError error;
  EXPECT_FALSE(
      Load("{ \"name\": \"S\",\n  \"objects\": [\n    { \"name\": \"A\" },\n  ]\n}", &error));
  EXPECT_EQ(error.line, 4);
  EXPECT_NE(error.message.find("malformed JSON"), std::string::npos);
  EXPECT_EQ(error.ToString().rfind("test.json:4: malformed JSON", 0), 0u) << error.ToString();
}

TEST_F(Engine_Loader, EveryErrorOfAFileIsCollectedForTheCheck) {
  // Four separate faults: the layer, the unknown type, a boolean for a number and a path to no
  // object.
  WriteFile("scenes/bad.json", R"({ "name": "S", "objects": [
    { "name": "A", "layer": -1, "components": [ { "type": "Nope" },
      { "type": "LoaderSample", "speed": true, "target": "/Gone" } ] } ] })");
  std::vector<LoadError> errors;
  EXPECT_FALSE(
      LoadSceneFileAll(mContent, "scenes/bad.json", 0, ComponentRegistry::Global(), &errors));
  std::vector<std::string> fields;
  for (const auto& e : errors) fields.push_back(e.field);
  // One error does not stop the search for others: the unresolved path is still reported although
  // the scene has already failed. The comparison also fixes the order of the errors.
  EXPECT_EQ(fields, (std::vector<std::string>{"layer", "Nope", "LoaderSample.speed",
                                              "LoaderSample.target"}));
  // A fault in well-formed JSON is shown by file, object and field, without the line number that
  // malformed JSON gets.
  EXPECT_EQ(errors.front().ToString(),
            Label("scenes/bad.json") + ": /A: layer: a layer is 0 to 31, got -1");
}

TEST_F(Engine_Loader, IncludesInsertTheirObjectsWhereTheyStand) {
  // Include paths start at the content folder, not at the folder of the file that holds them:
  // level01.json names its neighbour as levels/extra.json.
  WriteFile("scenes/main.json", R"({ "name": "Main", "objects": [
    { "name": "First" },
    { "include": "levels/level01.json" },
    { "name": "Canvas", "children": [ { "include": "ui/panel.json" }, { "name": "Last" } ] } ] })");
  // The documented form and the bare list; includes nest, and paths cross files.
  WriteFile("levels/level01.json", R"({ "objects": [
    { "name": "Level01", "active": false, "children": [ { "name": "SpawnPoint" } ] },
    { "include": "levels/extra.json" } ] })");
  // Included from the top level of level01.json, so Extra becomes a root of the scene, right after
  // Level01.
  WriteFile("levels/extra.json", R"([ { "name": "Extra" } ])");
  // Paths are read in the assembled scene. The panel can name an object from another file, and it
  // has to name itself as /Canvas/Panel although this file knows no Canvas.
  WriteFile("ui/panel.json", R"([ { "name": "Panel", "components": [
    { "type": "LoaderSample", "target": "/Level01/SpawnPoint" },
    { "type": "Button", "onClick": [ { "target": "/Canvas/Panel", "script": "LoaderSample", "method": "Ping" } ] } ] } ])");

  LoadError error;
  auto scene = LoadSceneFile(mContent, "scenes/main.json", 2, ComponentRegistry::Global(), &error);
  ASSERT_TRUE(scene) << error.ToString();
  EXPECT_EQ(scene->Name(), "Main");
  // The 2 passed to LoadSceneFile, which the scene keeps as its build index.
  EXPECT_EQ(scene->BuildIndex(), 2);
  std::vector<std::string> roots;
  for (const auto& r : scene->Roots()) roots.push_back(r->Name());
  // Level01 and Extra stand where the include stood, between First and Canvas, and not at the end.
  EXPECT_EQ(roots, (std::vector<std::string>{"First", "Level01", "Extra", "Canvas"}));
  EXPECT_EQ(scene->Find("/Canvas")->Child(0).Name(), "Panel");
  EXPECT_EQ(scene->Find("/Canvas")->Child(1).Name(), "Last");
  EXPECT_FALSE(scene->Find("/Level01")->ActiveSelf());
  EXPECT_EQ(PartOf<LoaderSample>(*scene, "/Canvas/Panel").target.Get(),
            scene->Find("/Level01/SpawnPoint"));
}

TEST_F(Engine_Loader, BadIncludesAreReportedWhereTheyStand) {
  // The scene includes a, a includes b, and b includes a again. The error is reported in b, as its
  // entry closes the circle.
  WriteFile("levels/cycle_a.json", R"([ { "include": "levels/cycle_b.json" } ])");
  WriteFile("levels/cycle_b.json", R"([ { "include": "levels/cycle_a.json" } ])");
  WriteFile("levels/broken.json", "[\n  { \"name\": \"A\" \n]");
  // A lone object is not accepted as a list of one; an included file is either a bare list or an
  // object with "objects".
  WriteFile("levels/object.json", R"({ "name": "Level03" })");
  WriteFile("levels/wrong_field.json",
            R"([ { "name": "L", "components": [ { "type": "Rigidbody", "mass": "heavy" } ] } ])");
  struct Row {
    const char* name;
    const char* include;
    std::string file;  // where the error is reported
    const char* message;
    // Zero where the fault is not in the JSON syntax, so only the malformed file has a line.
    int line;
  } rows[] = {
      {"missing file", "levels/missing.json", "test.json", "no such file", 0},
      {"outside the content folder", "../secret.json", "test.json", "not a file inside", 0},
      {"absolute path", "/etc/hostname", "test.json", "not a file inside", 0},
      {"cycle", "levels/cycle_a.json", Label("levels/cycle_b.json"), "include cycle", 0},
      {"malformed included file", "levels/broken.json", Label("levels/broken.json"),
       "malformed JSON", 3},
      {"a single object instead of a list", "levels/object.json", Label("levels/object.json"),
       "\"objects\"", 0},
      {"error inside the included file", "levels/wrong_field.json",
       Label("levels/wrong_field.json"), "expected a number", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoadError error;
    auto scene =
        Load(std::string(
                 R"({ "name": "S", "objects": [ { "name": "Root", "children": [ { "include": ")") +
                 row.include + R"(" } ] } ] })",
             &error);
    EXPECT_FALSE(scene);
    // An include that cannot be followed is reported in the file that holds the entry, and a fault
    // in the content in the included file itself.
    EXPECT_EQ(error.file, row.file);
    EXPECT_EQ(error.line, row.line);
    EXPECT_NE(error.message.find(row.message), std::string::npos) << error.ToString();
  }
}

TEST_F(Engine_Loader, LoadedBindingsCallTheirOperationWithTheArgument) {
  LoadJson(R"({ "name": "S", "objects": [
    { "name": "Target", "components": [ { "type": "LoaderSample" } ] },
    { "name": "Button", "components": [
      { "type": "Button", "onClick": [
        { "target": "/Target", "script": "LoaderSample", "method": "Ping" },
        { "target": "/Target", "script": "LoaderSample", "method": "Say", "arg": "hello" } ] },
      { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 4 } ] } ] })");
  std::string why;
  // One click runs both bindings of the button, so the checks below cover the call without an
  // argument and the one with it.
  ASSERT_TRUE(engine().Click(Find("/Button"), &why)) << why;
  const auto& target = Find("/Target").Require<LoaderSample>();
  EXPECT_EQ(target.pings, 1);
  EXPECT_EQ(target.said, "hello");
  // The file asks for 4 with a maximum of 1. The value is brought down to 1 and the scene still
  // loads, unlike a layer out of range, which is an error.
  EXPECT_FLOAT_EQ(Find("/Button").Require<Slider>().Value(), 1.0f) << "kept within its range";
  // Neither the calls nor the corrected slider value may leave a message behind.
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace sw::test
