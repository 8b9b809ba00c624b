// The Tonight picture, drawn with cairo, anti-aliased: the eyepiece view at
// the cursor with the texts beside it, and the timeline of the night
// (tonight_layout.h says where each part lies). One drawing for every
// surface: the window's pixels, a PNG file, an SVG file.
//
// This header is the library's whole face and names no cairo type: the
// program loads the library as a module (quorvale-tonight-picture.so) when
// the window first opens; quorvale-cli and the tests link it.
#pragma once

#include <string>

#include "platform/paint/framebuffer.h"
#include "tonight_view/tonight_scene.h"

// Draws the scene into the framebuffer at its size, every pixel opaque; false
// when cairo could not (no memory). A TonightPainter (tonight_painter.h).
bool PaintTonightPicture(const TonightScene& scene, Framebuffer& pixels);

enum class PictureFormat { kPng, kSvg };

// The largest picture encoded, pixels either way.
constexpr int kMostPictureSide = 8192;

// The picture of the scene, width x height pixels, as the bytes of a PNG or
// SVG file; false for a size outside 1..kMostPictureSide or when cairo fails.
bool EncodeTonightPicture(const TonightScene& scene, int width, int height, PictureFormat format,
                          std::string& bytes);

// Why there is no picture (its module could not be loaded); empty when there
// can be one.
std::string TonightPictureProblem();
