/*
 * Gives each entry kind an empty body, so a component's Reflect can run without the reflector
 * touching a value; OperationFinder builds on this by overriding Op alone.
 */
#pragma once
// A reflector that ignores everything; visitors that need one kind of entry derive from it.

#include "host/Reflect.h"
#include "host/Ui.h"

namespace sw {

// Overriding one overload in a derived class hides the others of that name, so such a class needs
// its own using line, as below.
class NullReflector : public Reflector {
 public:
  void Field(const char*, float&) override {}
  void Field(const char*, double&) override {}
  void Field(const char*, int&) override {}
  void Field(const char*, bool&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, Vec3&) override {}
  void Field(const char*, Quat&) override {}
  void Field(const char*, Array<float>&) override {}
  void Field(const char*, Array<int>&) override {}
  void Field(const char*, Array<std::string>&) override {}
  void Field(const char*, std::vector<Binding>&) override {}
  // The getter is dropped uncalled, so no reference is looked up.
  void RefField(const char*, const char*, Assign, std::function<SceneObject*()>) override {}
  void RefListField(const char*, const char*, AssignList,
                    std::function<std::vector<SceneObject*>()>) override {}
  void Op(const char*, Operation) override {}
  using Reflector::Field;
  using Reflector::Op;
};

}  // namespace sw
