// Has no effect either way: a false `found` leaves through the braced return.
void Read(bool found) {
    if (!found) {
        return;
    }
}
