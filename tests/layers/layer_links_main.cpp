// Linked with one layer's whole library: the link, not the run, is the check.
int main() {
    return 0;
}
