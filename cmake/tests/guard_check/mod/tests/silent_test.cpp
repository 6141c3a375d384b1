// Test code may return early as it likes.
void Helper(bool skip) {
    if (skip)
        return;
}
