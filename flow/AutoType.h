#pragma once
// Types a message into a label one character at a time: each character is followed by one frame
// and `letterPause` seconds.

#include "host/Object.h"
#include "host/Routine.h"
#include "host/Script.h"
#include "host/Ui.h"

#include <string>

namespace sw {

class AutoType : public Script {
 public:
  float letterPause = 0.2f;
  std::string message;

  // Empties `txt` and types `messg` into it.
  void typeText(Text& txt, const std::string& messg);

  void Reflect(Reflector& r) override;

 private:
  Routine TypeText(Ref<Text> txt);
};

}  // namespace sw
