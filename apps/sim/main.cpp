#include <cstdio>

int main() {
  std::puts("pocket-clinic-sim: headless loop");
  return 0;
}
