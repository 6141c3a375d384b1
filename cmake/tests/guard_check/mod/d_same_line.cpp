// clang-format off
void Skip(int n) {
    if (n <= 0) return;
}
