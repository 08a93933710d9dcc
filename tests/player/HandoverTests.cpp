// Handing the level's machine to the player: the level table and the vehicle-number table.
#include "app/GameRegistry.h"
#include "support/EngineFixture.h"

#include "flow/Preferences.h"
#include "host/Physics.h"
#include "host/Rendering.h"
#include "host/Vehicle.h"
#include "player/FollowCamera.h"
#include "player/PlayerHandler.h"
#include "player/VehicleManager.h"

namespace sw::test {
namespace {

// A gameplay scene in miniature: the cameras, the minimap, the panels and three machines, all
// authored inactive as the real content has them.
class HandoverFixture : public EngineFixture {
 protected:
  // Tests with a single scene rely on this call; table tests call Build again for each row.
  HandoverFixture() { Build(); }

  // A fresh scene and a fresh run (so a fresh progress object).
  void Build() {
    ResetGameStatics();
    EmptyScene();
    // The panels are raw pointers into the scene being replaced. The other members are reassigned
    // below, so a pointer copied out before a rebuild must not be used after it.
    panels.clear();
    // Unlike the cameras, panels and machines, the map object itself stays active.
    map = &Spawn("Map");
    map->Add<Minimap>();
    followCam = Inactive("FollowCamera");
    followCam->Add<FollowCamera>();
    rig = Inactive("VehicleCameraRig");
    rig->Add<VehicleCamera>();
    for (const char* name : {"Controls", "ExcavatorControls", "ForklifterControls",
                             "BuildozerControls", "PalletControlls"})
      panels[name] = Inactive(name);
    excavator = Machine("Excavator");
    // The bucket is active within an inactive parent, so it appears as soon as the excavator is
    // switched on. Its renderer and collider can then be turned off without touching the object.
    bucket = &Spawn("Bucket", excavator);
    bucket->Add<MeshRenderer>();
    bucket->Add<BoxCollider>();
    jaw = &Spawn("Jaw", excavator);
    jaw->SetActive(false);
    forkLifter = Machine("ForkLifter");
    mixer = Machine("MixerTruck");
  }

  SceneObject* Inactive(const std::string& name) {
    SceneObject& o = Spawn(name);
    o.SetActive(false);
    return &o;
  }
  // The object is switched off before its components go on, so a machine is never live before
  // something activates it.
  SceneObject* Machine(const std::string& name) {
    SceneObject* o = Inactive(name);
    o->Add<Rigidbody>();
    o->Add<VehicleController>();
    return o;
  }
  void SetLevel(int level) { Preferences::Instance().Level(level); }
  // Reads the controller's own flag, which is independent of whether the object is active. The
  // machine must have a VehicleController.
  bool Accepts(SceneObject* machine) {
    return machine->Require<VehicleController>().AcceptsInput();
  }

  // These have no initialisers; Build, called from the constructor, gives each its first value.
  SceneObject *map, *followCam, *rig, *excavator, *bucket, *jaw, *forkLifter, *mixer;
  std::map<std::string, SceneObject*> panels;
};

class Player_PlayerHandler : public HandoverFixture {
 protected:
  PlayerHandler& AddHandler() {
    SceneObject& o = Spawn("PlayerHandler");
    // Kept off while the references are filled in, so the handler cannot start with half of them
    // empty. Activating it at the end lets the next frame run the level table, which is why tests
    // set the level before they step.
    o.SetActive(false);
    auto& h = o.Add<PlayerHandler>();
    h.Maps = Ref<SceneObject>(map);
    h.followCam = Ref<SceneObject>(followCam);
    h.rig_Camera = Ref<SceneObject>(rig);
    h.Controls = Ref<SceneObject>(panels["Controls"]);
    h.ExcavatorControls = Ref<SceneObject>(panels["ExcavatorControls"]);
    h.ForklifterControls = Ref<SceneObject>(panels["ForklifterControls"]);
    h.excavatorDigg = Ref<SceneObject>(excavator);
    h.forkLifter = Ref<SceneObject>(forkLifter);
    h.MixerVehicle = Ref<SceneObject>(mixer);
    h.Bucket = Ref<SceneObject>(bucket);
    h.Jaw = Ref<SceneObject>(jaw);
    o.SetActive(true);
    return h;
  }
};

TEST_F(Player_PlayerHandler, TheLevelTableHandsOverTheRightMachine) {
  struct Row {
    const char* name;
    int level;
    const char* machine;  // nullptr: nothing happens
    const char* panel;    // machine panel besides Controls
    bool jaw;
  } rows[] = {
      {"level 1 walks: nothing", 1, nullptr, nullptr, false},
      {"level 2 digs with the bucket", 2, "Excavator", "ExcavatorControls", false},
      {"level 3 lifts", 3, "ForkLifter", "ForklifterControls", false},
      {"level 11 lifts", 11, "ForkLifter", "ForklifterControls", false},
      {"level 5 pours: no machine panel", 5, "MixerTruck", nullptr, false},
      {"level 12 swaps the bucket for the jaw", 12, "Excavator", "ExcavatorControls", true},
      {"level 13 is another handler's", 13, nullptr, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs its own scene, because a handover leaves machines, panels and cameras
    // switched on. The level is stored afterwards, since Build resets the game statics.
    Build();
    SetLevel(row.level);
    AddHandler();
    StepFrames(1);

    // Built inside the loop because Build has just replaced the machine objects.
    std::map<std::string, SceneObject*> machines = {
        {"Excavator", excavator}, {"ForkLifter", forkLifter}, {"MixerTruck", mixer}};
    for (auto& [name, machine] : machines) {
      // A row without a machine makes this false for all three, so the same checks prove that
      // nothing was switched on.
      const bool chosen = row.machine && name == row.machine;
      EXPECT_EQ(machine->ActiveSelf(), chosen) << name;
      EXPECT_EQ(Accepts(machine), chosen) << name;
    }
    EXPECT_EQ(panels["Controls"]->ActiveSelf(), row.machine != nullptr);
    for (const char* panel : {"ExcavatorControls", "ForklifterControls"})
      EXPECT_EQ(panels[panel]->ActiveSelf(), row.panel && std::string(row.panel) == panel) << panel;
    EXPECT_EQ(rig->ActiveSelf(), row.machine != nullptr);
    // The table films through the rig only; the follow camera stays off whichever level is chosen.
    EXPECT_FALSE(followCam->ActiveSelf());
    auto& vcam = rig->Require<VehicleCamera>();
    // The null check comes first because a null name cannot be turned into a map key.
    EXPECT_EQ(vcam.TargetVehicle(), row.machine ? machines[row.machine] : nullptr);
    if (row.machine) {
      EXPECT_EQ(vcam.CurrentMode(), VehicleCamera::Mode::Orbit);
      EXPECT_EQ(map->Require<Minimap>().Target(), machines[row.machine]);
    }
    // At level 12 the jaw object is activated, while the bucket only loses its renderer and
    // collider. In the other rows both are as Build left them.
    EXPECT_EQ(jaw->ActiveSelf(), row.jaw);
    EXPECT_EQ(bucket->Require<MeshRenderer>().Enabled(), !row.jaw);
    EXPECT_EQ(bucket->Require<BoxCollider>().Enabled(), !row.jaw);
  }
}

TEST_F(Player_PlayerHandler, TargetActivateWithBothCamerasLeavesBothActive) {
  // Level 1 hands nothing over, so both cameras are still off and whatever is active later comes
  // from the direct calls below.
  SetLevel(1);
  PlayerHandler& handler = AddHandler();
  StepFrames(1);
  SceneObject& worker = Spawn("Worker");  // no VehicleController: the flag step is skipped
  // The two calls differ only in the flag. Between them they switch on both cameras, and the
  // second does not undo the first.
  handler.TargetActivate(worker, false);
  handler.TargetActivate(worker, true);
  EXPECT_TRUE(rig->ActiveSelf());
  EXPECT_TRUE(followCam->ActiveSelf());
  EXPECT_EQ(followCam->Require<FollowCamera>().target.Get(), &worker);
  EXPECT_EQ(map->Require<Minimap>().Target(), &worker);

  // This overload also sets the follow camera's framing; the numbers are distance, height and
  // angle, in that order.
  handler.TargetActivate(*mixer, 7.0f, 2.5f, 30.0f);
  auto& follow = followCam->Require<FollowCamera>();
  EXPECT_EQ(follow.target.Get(), mixer);
  EXPECT_FLOAT_EQ(follow.distance, 7.0f);
  EXPECT_FLOAT_EQ(follow.height, 2.5f);
  EXPECT_FLOAT_EQ(follow.Angle, 30.0f);
  // The mixer is inactive here and still accepts input, so a caller that wants to see the machine
  // has to activate it as well.
  EXPECT_TRUE(Accepts(mixer));
  EXPECT_FALSE(mixer->ActiveSelf()) << "handing over never activates the target";
}

class Player_VehicleManager : public HandoverFixture {
 protected:
  Player_VehicleManager() { BuildCars(); }
  // Build is included, so one call replaces the whole scene; the scene made by the base
  // constructor is discarded.
  void BuildCars() {
    Build();
    cars.clear();
    cams = &Spawn("VehicleCams");
    // Cameras are added in order under one parent, so child index i belongs to vehicle number i +
    // 1, as does `cars[i]` below.
    for (int i = 0; i < 8; ++i) {
      SceneObject& cam = Spawn("Cam" + std::to_string(i + 1), cams);
      cam.SetActive(false);
    }
    for (int i = 0; i < 8; ++i) {
      SceneObject* car = Machine("Car" + std::to_string(i + 1));
      // Every car begins fully frozen, which lets a test tell the chosen one by its released
      // constraints.
      car->Require<Rigidbody>().constraints = kFreezeAll;
      cars.push_back(car);
    }
  }
  // `carCount` shortens the list given to the manager, not the scene, and must not exceed
  // `cars.size()`. With `test` set the number comes from `testID`, otherwise from the stored
  // level.
  VehicleManager& AddManager(bool test, int testID, int carCount = 8) {
    SceneObject& o = Spawn("VehicleManager");
    o.SetActive(false);
    auto& m = o.Add<VehicleManager>();
    for (int i = 0; i < carCount; ++i) m.Cars.push_back(Ref<SceneObject>(cars[i]));
    m.VehicleCams = Ref<SceneObject>(cams);
    m.test = test;
    m.testID = testID;
    m.ExcavatorControls = Ref<SceneObject>(panels["ExcavatorControls"]);
    m.PalletControlls = Ref<SceneObject>(panels["PalletControlls"]);
    m.BuildozerControls = Ref<SceneObject>(panels["BuildozerControls"]);
    m.Map = Ref<SceneObject>(map);
    o.SetActive(true);
    return m;
  }
  SceneObject* cams = nullptr;
  std::vector<SceneObject*> cars;
};

TEST_F(Player_VehicleManager, TheVehicleNumberChoosesCarCameraAndPanel) {
  struct Row {
    const char* name;
    int carId;
    const char* panel;  // nullptr: none
  } rows[] = {
      {"1 is an excavator", 1, "ExcavatorControls"},
      {"3 is an excavator", 3, "ExcavatorControls"},
      {"4 has no panel", 4, nullptr},
      {"5 has no panel", 5, nullptr},
      {"6 is the bulldozer", 6, "BuildozerControls"},
      {"7 is the pallet jack", 7, "PalletControlls"},
      {"8 has no panel", 8, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BuildCars();
    SetLevel(row.carId);
    VehicleManager& manager = AddManager(false, 0);
    StepFrames(1);
    EXPECT_EQ(manager.CarId, row.carId);
    for (int i = 0; i < 8; ++i) {
      // Vehicle numbers start at 1 and both lists at 0: number 6 selects `cars[5]` and the camera
      // at child 5.
      const bool chosen = i == row.carId - 1;
      EXPECT_EQ(cams->Child(i).ActiveSelf(), chosen) << i;
      EXPECT_EQ(Accepts(cars[i]), chosen) << i;
      EXPECT_EQ(cars[i]->Require<Rigidbody>().constraints, chosen ? kFreezeNone : kFreezeAll) << i;
    }
    EXPECT_EQ(map->Require<Minimap>().Target(), cars[row.carId - 1]);
    for (const char* panel : {"ExcavatorControls", "BuildozerControls", "PalletControlls"})
      EXPECT_EQ(panels[panel]->ActiveSelf(), row.panel && std::string(row.panel) == panel) << panel;
  }
}

TEST_F(Player_VehicleManager, TheTestSwitchWinsOverTheStoredLevel) {
  // The stored level would choose `cars[1]` and the test number `cars[5]`. Checking both cars
  // shows that the first was passed over, not merely joined by the second.
  SetLevel(2);
  VehicleManager& manager = AddManager(true, 6);
  StepFrames(1);
  EXPECT_EQ(manager.CarId, 6);
  EXPECT_TRUE(Accepts(cars[5]));
  EXPECT_FALSE(Accepts(cars[1]));
  EXPECT_EQ(Preferences::Instance().Level(), 2) << "the stored level is left alone";
}

TEST_F(Player_VehicleManager, ANumberWithoutAVehicleStartsNothingAndIsAContentError) {
  struct Row {
    const char* name;
    int testID, cars;
    const char* error;
  } rows[] = {
      {"zero", 0, 8, "no vehicle number 0 (8 cars, 8 cameras)"},
      {"beyond the cars", 5, 4, "no vehicle number 5 (4 cars, 8 cameras)"},
      {"beyond the cameras", 9, 9, "no vehicle number 9 (9 cars, 8 cameras)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BuildCars();
    // The ninth car must be in the list before AddManager copies from it. Nine cars against eight
    // cameras make number 9 valid for the one and not for the other.
    if (row.cars > 8) {
      cars.push_back(Machine("Car9"));
    }
    AddManager(true, row.testID, row.cars);
    // Both counts are taken after the manager is activated and before the frame, so the single new
    // error has to come from that first frame.
    const size_t logged = Logs().size();
    const size_t errors = engine().ContentErrors().size();
    StepFrames(1);
    // Goes over every car in the scene, including the four that the second row does not give to
    // the manager.
    for (SceneObject* car : cars) EXPECT_FALSE(Accepts(car));
    EXPECT_EQ(map->Require<Minimap>().Target(), nullptr);
    EXPECT_EQ(Logs().size(), logged) << "not a game log line";
    // This has to stop the test on failure, because the next check reads the last error and needs
    // one to exist.
    ASSERT_EQ(engine().ContentErrors().size(), errors + 1);
    EXPECT_NE(engine().ContentErrors().back().find(row.error), std::string::npos)
        << engine().ContentErrors().back();
  }
}

}  // namespace
}  // namespace sw::test
