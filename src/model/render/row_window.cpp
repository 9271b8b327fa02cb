#include "model/render/row_window.h"

#include "model/raster/tile_raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace RenderDetail {

namespace {

// The fewest rows handed on at once (but for a band's last ones).
constexpr int kHandedRows = 8;
// The bytes a sliding window holds where the inputs leave its size to the drawing: a few dozen
// screen rows, which the second-level cache holds beside what the drawing reads.
constexpr size_t kWindowBytes = size_t(192) << 10;

// The window's bytes, kept for the thread's next drawing.
thread_local std::vector<uint8_t> windowBytes;

}  // namespace

RowWindow::RowWindow(CTileRaster& out, const RenderInputs& in, int bandBegin, int bandEnd,
                     int overlap)
    : in_(in),
      rowBytes_(size_t(out.width) * 3),
      bandEnd_(bandEnd),
      overlap_(std::max(0, overlap)),
      reporting_(!in.locate && in.rowsDrawn),
      base_(out.data),
      first_(0),
      end_(bandEnd),
      reported_(bandBegin) {
    sliding_ = reporting_ && in.rowsOnlyPassedOn && bandEnd > bandBegin;
    if (!sliding_) return;
    const int wanted =
        in.windowRows > 0 ? in.windowRows : int(std::max<size_t>(1, kWindowBytes / rowBytes_));
    // Room for the rows a step back reaches and the row above them, twice: a slide then moves
    // at most half the window.
    rows_ = std::min(bandEnd - bandBegin, std::max(wanted, 2 * (overlap_ + 2)));
    if (windowBytes.size() < size_t(rows_) * rowBytes_)
        windowBytes.resize(size_t(rows_) * rowBytes_);
    base_ = windowBytes.data();
    first_ = bandBegin;
    end_ = bandBegin + rows_;
}

void RowWindow::HandOn(int end) {
    if (end <= reported_) return;
    in_.rowsDrawn(reported_, end, Row(reported_));
    reported_ = end;
}

int RowWindow::SlideTo(int outRow, int reach) {
    const int keep = std::clamp(std::min(reach, outRow - 1), first_, end_);
    HandOn(keep);
    const int oldEnd = end_;
    std::memmove(base_, Row(keep), size_t(end_ - keep) * rowBytes_);
    first_ = keep;
    end_ = std::min(bandEnd_, first_ + rows_);
    return oldEnd;
}

void RowWindow::Drawn(int outRow) {
    if (!reporting_) return;
    const int done = outRow + 1 - overlap_;
    if (done - reported_ >= kHandedRows) HandOn(done);
}

void RowWindow::Finish() {
    if (reporting_) HandOn(bandEnd_);
}

}  // namespace RenderDetail
