// Bicubic resizing and quarter turns of RGB pictures.
#pragma once

#include "platform/imaging/rgb_image.h"

// Bicubic (Catmull-Rom) resampling to newWidth x newHeight. When the picture shrinks, the
// filter widens with the factor, so that every source pixel counts; at the same size the
// pixels come back unchanged. Edges repeat their outer pixels. Nothing for an empty source or
// a target side of 0 or less.
RgbImage ResizeBicubic(const RgbImageView& source, int newWidth, int newHeight);
// The same into the caller's buffer of newWidth x newHeight x 3 bytes. Returns false (and
// writes nothing) for an empty source or target.
bool ResizeBicubicInto(const RgbImageView& source, uint8_t* target, int newWidth, int newHeight);

// The picture turned clockwise (as shown, top row first) by turns quarter turns; any integer,
// taken modulo 4. Every pixel moves, none is changed: an exact permutation. A picture of
// w x h becomes h x w after an odd number of turns.
RgbImage RotateQuarterTurns(const RgbImageView& source, int turns);
// The same into the caller's buffer of width x height x 3 bytes, which must not overlap the
// source.
void RotateQuarterTurnsInto(const RgbImageView& source, int turns, uint8_t* target);
