#pragma once
// Surface kinds a renderer's `material` names, and how each takes light.

#include <cstdint>
#include <string_view>

namespace sw::render {

enum class Material : uint8_t { Paint, Metal, Rubber, Glass, Wood, Concrete, Ground, Glow, Count };

struct MaterialLook {
  float roughness;  // 0 mirror-like highlight to 1 no highlight
  bool textured;    // takes the procedural dirt and grass texture, tinted by the colour
  bool unlit;       // drawn in its own colour, without shadow or shading
};

// The material a renderer's `material` names; false for an unknown name.
bool ParseMaterial(std::string_view name, Material* material);
const MaterialLook& LookOf(Material material);

}  // namespace sw::render
