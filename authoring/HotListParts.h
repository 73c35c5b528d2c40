#pragma once

// What the source files of the hot-link list share.

namespace authoring {

// OK and Cancel, the caution icon.
constexpr int kOkCancelCaution = 1 + 48;

// The columns of the hot-link list that hold a coordinate.
constexpr int kFirstCoordinateColumn = 2;
constexpr int kLastCoordinateColumn = 5;

} // namespace authoring
