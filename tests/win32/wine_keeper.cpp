// Keeps Wine's services running between the programs of a test run, so that each program starts
// in a fraction of a second instead of seconds. Waits until it is ended.
#include <windows.h>

int wmain() {
    Sleep(INFINITE);
    return 0;
}
