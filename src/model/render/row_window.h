// Where a walk writes its output rows, and how they are handed to RenderInputs::rowsDrawn:
// straight into the output raster, or, where the rows are only passed on, into a window of a
// few rows of the thread's own that slides down the band. A row is handed on once no later tile
// row reaches it (the rows of a tile row step back over at most the pattern's overlap), a few
// rows at a time while they are still in the processor's cache, and always before the window
// leaves it.
#pragma once

#include "model/render/render.h"

#include <cstddef>
#include <cstdint>

class CTileRaster;

namespace RenderDetail {

class RowWindow {
  public:
    // For output rows bandBegin .. bandEnd - 1 of out; a tile row starts at most `overlap` rows
    // above the row after the last one drawn.
    RowWindow(CTileRaster& out, const RenderInputs& in, int bandBegin, int bandEnd, int overlap);
    RowWindow(const RowWindow&) = delete;
    RowWindow& operator=(const RowWindow&) = delete;

    // Whether the rows are drawn in the window rather than in the output raster.
    bool Sliding() const { return sliding_; }
    // The bytes of output row outRow, one of the rows the window holds (Holds).
    uint8_t* Row(int outRow) const { return base_ + size_t(outRow - first_) * rowBytes_; }
    bool Holds(int outRow) const { return outRow >= first_ && outRow < end_; }
    // The rows it holds: First() .. End() - 1.
    int First() const { return first_; }
    int End() const { return end_; }
    // Makes room for output row outRow, the one after the last drawn, past the rows held: the
    // rows before `reach`, which no later drawing reads or writes, are handed on and the others
    // moved to the window's start. Returns the first row new to the window (its rows from there
    // to End() - 1 hold nothing drawn).
    int SlideTo(int outRow, int reach);
    // Output row outRow is drawn (rows are drawn downwards but for the steps back).
    void Drawn(int outRow);
    // Every row of the band is drawn: the rest are handed on.
    void Finish();

  private:
    void HandOn(int end);

    const RenderInputs& in_;
    size_t rowBytes_ = 0;
    int bandEnd_ = 0;
    int overlap_ = 0;
    bool reporting_ = false;
    bool sliding_ = false;
    uint8_t* base_ = nullptr;  // the bytes of row first_
    int first_ = 0;
    int end_ = 0;
    int rows_ = 0;      // that the window holds
    int reported_ = 0;  // rows before it are handed on
};

}  // namespace RenderDetail
