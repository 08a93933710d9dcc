/*
 * Clears a label, then lets a routine append the stored message to it char by char.
 */
#include "flow/AutoType.h"

namespace sw {

void AutoType::Reflect(Reflector& r) {
  r.Field("letterPause", letterPause);
  r.Field("message", message);
}

void AutoType::typeText(Text& txt, const std::string& messg) {
  message = messg;
  txt.text.clear();
  StartRoutine("TypeText", TypeText(Ref<Text>(txt)));
}

Routine AutoType::TypeText(Ref<Text> txt) {
  // The routine types from its own copy, so a later change to message cannot alter text already
  // under way.
  const std::string letters = message;
  for (char letter : letters) {
    txt->text += letter;
    co_await NextFrame{};
    co_await Wait(letterPause);
  }
}

}  // namespace sw
