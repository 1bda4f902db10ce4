#include "controls/FWLine.h"

#include "framework/Picture.h"
#include "framework/Text.h"

#include <utility>

namespace {
const fw::Color kDark(18, 18, 18);
const fw::Color kLight(74, 74, 74);
} // namespace

FWLine::FWLine(fw::Window& window, std::string name) : fw::Canvas(window, std::move(name)) {}

void FWLine::Event_Open() {
    if (OPen)
        OPen();
    const int width = Width();
    const int height = Height();
    fw::PicturePtr line = fw::NewPicture(width, height, 32);
    if (!line) {
        Backdrop = nullptr;
        return;
    }
    fw::Graphics& g = line->Graphics();
    g.ForeColor = kDark;
    fw::Graphics& mask = line->Mask(true)->Graphics();
    mask.ClearRect(0, 0, width, height);

    const int top = static_cast<int>(fw::ToInteger(height / 2.0 - 1));
    // The light row always lies directly below the dark one, also where dropping the fraction
    // would bring both to the same row (a height of 1).
    const int bottom = top + 1;
    mask.FillRect(0, top, width, 2);
    g.DrawLine(0, top, width, top);
    g.ForeColor = kLight;
    g.DrawLine(0, bottom, width, bottom);
    Backdrop = line;
}
