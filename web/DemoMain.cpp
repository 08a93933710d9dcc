// The headless commands in WebAssembly, for node: `demo` (the default) plays every built-in
// playthrough and prints the game log, `check` loads every scene of the build order. The content
// is embedded at /content.
#include <iostream>
#include <string_view>

#include "app/Check.h"
#include "app/Demo.h"

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "demo";
  if (argc > 2 || (command != "demo" && command != "check")) {
    std::cerr << "usage: sitework-demo.js [demo|check]" << std::endl;
    return 2;
  }
  if (command == "check") return sw::RunCheck("/content", std::cout, std::cerr);
  return sw::RunDemo("/content", std::cout, std::cerr);
}
