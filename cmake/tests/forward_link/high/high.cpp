// Returns the constant 2; it takes no input and keeps no state.
int High() {
    return 2;
}
