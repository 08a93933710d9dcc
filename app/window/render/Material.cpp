/*
 * Looks up surface properties in a fixed table: ParseMaterial turns a name into a row index and
 * LookOf reads that row.
 */
#include "app/window/render/Material.h"

#include <array>
#include <cassert>
#include <utility>

namespace sw::render {
namespace {

struct Entry {
  std::string_view name;
  MaterialLook look;
};

// Rows must follow the order of the Material enum. A value added there without a row still
// compiles, with an empty name and a zeroed look.
constexpr std::array<Entry, static_cast<size_t>(Material::Count)> kMaterials{{
    {"paint", {0.45f, false, false}},
    {"metal", {0.25f, false, false}},
    {"rubber", {0.9f, false, false}},
    {"glass", {0.08f, false, false}},
    {"wood", {0.8f, false, false}},
    {"concrete", {0.95f, false, false}},
    {"ground", {1.0f, true, false}},
    {"glow", {1.0f, false, true}},
}};

}  // namespace

bool ParseMaterial(std::string_view name, Material* material) {
  for (size_t i = 0; i < kMaterials.size(); ++i)
    if (kMaterials[i].name == name) {
      *material = static_cast<Material>(i);
      return true;
    }
  return false;
}

const MaterialLook& LookOf(Material material) {
  assert(material < Material::Count && "not a material");
  return kMaterials[static_cast<size_t>(material)].look;
}

}  // namespace sw::render
