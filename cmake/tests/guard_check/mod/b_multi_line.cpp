// clang-format off
void Tap(bool started, bool ended,
         bool paused) {
    if (!started || ended ||
        paused)
        return; // a tap outside play
}
