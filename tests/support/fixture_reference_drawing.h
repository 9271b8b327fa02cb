// An independent drawing of a design, to check the renderer against: every output pixel is
// walked to and decided on its own, straight from the drawing rules (render_rules.h), without
// templates, stamps, line patterns, row copies or bands. Slow and plain on purpose.
#pragma once

#include "model/render/render.h"
#include "model/raster/tile_raster.h"

// Draws what CTileRaster::Render draws into out (mode 1) for the inputs; the hit test (locate
// mode) is not drawn here. Returns false, drawing nothing, where Render refuses the inputs.
bool ReferenceDrawing(CTileRaster& out, const RenderInputs& in);
