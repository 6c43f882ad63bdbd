#include <cstdio>

// Placeholder entry point until the terminal backend lands.
int main() {
  std::puts("morvaldeen " MORVALDEEN_VERSION);
  return 0;
}
