// Linked into sanitized programs only. The leak checker can match tests/leaks.supp against a graphics driver only while
// that driver is still loaded.
extern "C" int dlclose(void*) {
    return 0;
}
