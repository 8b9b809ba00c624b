// A framebuffer as colour half-blocks: each character cell shows two blocks
// of pixels, the upper one in the foreground colour of an upper half block,
// the lower one in the background colour. See-through pixels (the desktop
// behind an icon) take the terminal's own background.
#pragma once

#include "platform/headless/terminal_canvas.h"
#include "platform/paint/framebuffer.h"

// The cells a picture takes when each block is `scale` x `scale` pixels.
int PictureRows(const Framebuffer& pixels, int scale);
int PictureCols(const Framebuffer& pixels, int scale);

// The smallest scale at which the picture fits `rows` x `cols` cells (at
// least 1; the picture may still be too big when even that cannot help).
int PictureScaleToFit(const Framebuffer& pixels, int rows, int cols);

// Draws the picture with its top-left cell at (row, col); what falls outside
// the canvas is left out. A block's colour is the average of its painted
// pixels; a block mostly see-through is see-through.
void DrawPicture(TextCanvas& canvas, int row, int col, const Framebuffer& pixels, int scale);
