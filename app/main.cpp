#include <cstdio>

int main() {
    std::puts("vortrel");
    return 0;
}
