#include "shell/shell_state.h"

InstanceHandle AppInstance = kNoInstance;
WindowHandle MainWindow = kNoWindow;
bool RepaintPending = false;
int WindowSizeState = 0;
