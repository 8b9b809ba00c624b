// Snapshots: the icon, or the restored status page, as the program would
// paint it now from the current records (the caller has run Refresh).
#pragma once

#include <string>

#include "platform/paint/framebuffer.h"

// Paints a window of the main window's geometry (the 36 x 36 icon, or the
// 450 x 125 restored page) with PaintMainWindow and copies its pixels. The
// window exists only for the snapshot; WindowSizeState is put back, and mark
// pens are created for the snapshot only when none exist. Returns false with
// a one-line `error` when no window could be made.
bool PaintSnapshot(bool restored, Framebuffer& picture, std::string& error);

// PaintSnapshot, written to `path` as PNG with each pixel a scale x scale
// block. Returns false with a one-line `error` on any failure.
bool WriteSnapshotPng(const std::string& path, bool restored, int scale, std::string& error);
