#include <cstdio>

int main() {
    std::puts("lugaw: the games are not built yet; running the headless engine.");
    return 0;
}
