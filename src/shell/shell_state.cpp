/*
 * Defines the shared shell globals; ResetShellState puts back exactly these initial values.
 */
#include "shell/shell_state.h"

InstanceHandle AppInstance = kNoInstance;
WindowHandle MainWindow = kNoWindow;
bool RepaintPending = false;
int WindowSizeState = 0;

void ResetShellState() {
  AppInstance = kNoInstance;
  MainWindow = kNoWindow;
  RepaintPending = false;
  WindowSizeState = 0;
}
