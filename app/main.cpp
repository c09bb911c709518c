#include <cstdio>

int main(int, char**) {
    std::puts("tidepush");
    return 0;
}
