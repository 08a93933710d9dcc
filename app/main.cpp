// Placeholder until the command line lands.
#include <iostream>

int main() {
  std::cerr << "sitework: the command line is not built yet\n";
  return 2;
}
