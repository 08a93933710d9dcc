#pragma once
// The late systems of the vehicle package and the minimap: after the scripts' after-frame
// handlers, driving camera rigs move behind their vehicles and minimap views over theirs.

namespace sw {

class Engine;
class VehicleCamera;
class Minimap;

// Adds both systems to the engine's late systems.
void RegisterVehicleSystems(Engine& engine);

// One frame of `dt` scaled seconds for one rig, and for one minimap view.
void UpdateVehicleCamera(VehicleCamera& rig, float dt);
void UpdateMinimap(Minimap& map);

}  // namespace sw
