// Has no effect either way: a false `shown` just returns early.
void Hide(bool shown) {
    if (!shown)
        return;
}
