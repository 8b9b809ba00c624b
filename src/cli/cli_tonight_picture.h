// The picture of quorvale-cli tonight --png FILE or --svg FILE: the Tonight
// window's picture (tonight_picture.h) of the night and the view the command
// shows, --size WxH (default 800 x 600), with the window's "now" (the
// clock's minute); and where its parts lie, for the JSON.
#pragma once

#include <nlohmann/json.hpp>

#include "cli/cli_options.h"
#include "cli/cli_output_file.h"
#include "tonight_view/tonight_scene.h"

// Whether the command asks for a picture.
bool WantsTonightPicture(const CliRequest& request);

// Draws the scene at the request's size and writes it to the file of --png or --svg.
OutputOutcome WriteTonightPictureFile(const CliRequest& request, const TonightScene& scene);

// Adds to the JSON's "view" each moon's and the spot's "pixel" {x, y} in the
// picture, and "picture" {width, height, centerX, centerY, pixelsPerRadius,
// sky}: sky is the colour around the planet, "#RRGGBB".
void AddPictureJson(nlohmann::ordered_json& view, const TonightScene& scene, int width, int height);
