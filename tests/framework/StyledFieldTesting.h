#pragma once

#include "framework/StyledField.h"

#include <gtest/gtest.h>
#include <utility>

namespace styled_field_testing {

// A point of the field whose insertion point is the position: where a click would leave it.
inline std::pair<int, int> PointFor(const fw::StyledField& field, int position) {
    for (int y = 2; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x)
            if (field.CharPosAtXY(x, y) == position)
                return {x, y};
    ADD_FAILURE() << "no point gives position " << position;
    return {0, 0};
}

} // namespace styled_field_testing
