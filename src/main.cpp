#include <cstdio>

int main() {
    std::puts("Dederuv: the note store is built; its windows are not yet.");
    return 1;
}
