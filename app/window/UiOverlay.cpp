/*
 * Collects the active UI objects of the kept and the active scene, groups them by panel, and lays
 * each group out as an ImGui window. Draw builds every group first, then hands the objects to
 * DrawObject, which reports input to the engine as it happens. Window sizes and GL textures carry
 * over between frames, and a GL context must be current for raw images and destruction.
 */
#include "app/window/UiOverlay.h"

#include "host/Ui.h"

#include <GL/gl.h>
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

namespace sw {
namespace {

// RectPlacement is also of the Ui kind but does not count here, so an object with nothing else can
// serve as a plain panel.
bool HasUi(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (c->Kind() == ComponentKind::Ui && !dynamic_cast<const RectPlacement*>(c.get())) return true;
  return false;
}

// Only direct children are searched, and the first active one with text wins.
std::string LabelOf(const SceneObject& o) {
  for (const auto& child : o.Children())
    if (child->ActiveInHierarchy())
      if (const Text* t = child->Get<Text>(); t && !t->text.empty()) return t->text;
  return o.Name();
}

}  // namespace

UiOverlay::~UiOverlay() {
  for (auto& [key, id] : mTextures) {
    GLuint t = id;
    glDeleteTextures(1, &t);
  }
}

unsigned UiOverlay::TextureFor(const Texture& texture) {
  auto it = mTextures.find(&texture);
  if (it != mTextures.end()) return it->second;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // GL's default minifying filter needs mipmaps; with only level 0 uploaded, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.rgba.data());
  mTextures[&texture] = id;
  return id;
}

void UiOverlay::DrawObject(Engine& engine, SceneObject& o) {
  // Objects can share a label, so the address keeps their ImGui ids apart.
  ImGui::PushID(&o);
  std::string why;
  if (auto* button = o.Get<Button>()) {
    // Read once, so that BeginDisabled and EndDisabled stay paired even if an engine call in
    // between changes the answer.
    const bool pressable = button->Pressable();
    if (!pressable) ImGui::BeginDisabled();
    const bool clicked = ImGui::Button(LabelOf(o).c_str());
    if (o.Get<PointerEvents>() && pressable) {
      if (ImGui::IsItemActivated()) engine.PointerDown(o, &why);
      if (ImGui::IsItemDeactivated()) engine.PointerUp(o, &why);
    }
    if (!pressable) ImGui::EndDisabled();
    // ImGui reports the release and the click in the same frame, so the engine gets PointerUp
    // before Click.
    if (clicked && pressable) engine.Click(o, &why);
  } else if (o.Get<PointerEvents>()) {
    ImGui::Button(LabelOf(o).c_str());
    if (ImGui::IsItemActivated()) engine.PointerDown(o, &why);
    if (ImGui::IsItemDeactivated()) engine.PointerUp(o, &why);
  } else if (auto* slider = o.Get<Slider>()) {
    float value = slider->Value();
    ImGui::SetNextItemWidth(160);
    if (ImGui::SliderFloat(o.Name().c_str(), &value, slider->minValue, slider->maxValue))
      engine.SetSlider(o, value, &why);
    // Sliders spring back to their centre when released, like the on-screen levers.
    if (ImGui::IsItemDeactivated() && slider->minValue == 0 && slider->maxValue == 1)
      engine.SetSlider(o, 0.5f, &why);
  } else if (auto* image = o.Get<Image>()) {
    // The name test keeps a gauge drawn as a bar when it is full; by fill alone it would turn into
    // a bracketed sprite name at 1.0.
    if (image->FillAmount() < 1.0f || image->sprite.find("bar") != std::string::npos ||
        image->sprite.find("fill") != std::string::npos) {
      ImGui::ProgressBar(image->FillAmount(), ImVec2(160, 0), o.Name().c_str());
    } else if (!image->sprite.empty()) {
      ImGui::TextDisabled("[%s]", image->sprite.c_str());
    }
  } else if (auto* raw = o.Get<RawImage>()) {
    if (raw->texture && raw->texture->width > 0)
      ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(TextureFor(*raw->texture))),
                   ImVec2(64, 64));
  }
  if (const Text* text = o.Get<Text>(); text && !o.Get<Button>() && !text->text.empty()) {
    // Labels of buttons are drawn on the button itself.
    const SceneObject* parent = o.Parent();
    if (!parent || (!parent->Get<Button>() && !parent->Get<PointerEvents>()))
      ImGui::TextUnformatted(text->text.c_str());
  }
  ImGui::PopID();
}

void UiOverlay::Draw(Engine& engine) {
  // Group the active UI elements by the panel (parent) they sit in, in scene order.
  std::vector<std::pair<SceneObject*, std::vector<SceneObject*>>> groups;
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (HasUi(o)) {
      // Climbs past ancestors that show UI themselves: for a text in a button in a plain
      // container, it starts at the button and stops at the container.
      SceneObject* panel = o.Parent() ? o.Parent() : &o;
      while (panel->Parent() && HasUi(*panel)) panel = panel->Parent();
      if (groups.empty() || groups.back().first != panel) groups.push_back({panel, {}});
      groups.back().second.push_back(&o);
    }
    for (size_t i = 0; i < o.Children().size(); ++i) visit(*o.Children()[i]);
  };
  for (Scene* scene : {&engine.KeptScene(), &engine.ActiveScene()})
    for (size_t i = 0; i < scene->Roots().size(); ++i) visit(*scene->Roots()[i]);

  float x = 10, y = 10;
  for (auto& [panel, items] : groups) {
    // ImGui hides what follows ## but keeps it in the window's identity, so panels of one name
    // with different paths stay separate.
    const std::string title = panel->Name() + "##" + panel->Path();
    const ImVec2 known = mSizes.count(title) ? mSizes[title] : ImVec2(200, 60);
    // At y = 600 a height of 110 still fits, while 120 reaches 720 and starts a new column. A
    // panel already at the top stays there however tall it is.
    if (y > 10 && y + known.y > 710) {
      y = 10;
      x += 270;
    }
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Always);
    ImGui::Begin(title.c_str(), nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoCollapse);
    for (SceneObject* item : items) {
      Ref<SceneObject> alive(*item);
      if (alive) DrawObject(engine, *item);
    }
    // Stack the panels down the left, then in further columns, by last frame's sizes.
    mSizes[title] = ImGui::GetWindowSize();
    ImGui::End();
    y += mSizes[title].y + 6;
  }
}

}  // namespace sw
