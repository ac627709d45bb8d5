// The drawing surface on which the model draws the age pyramid; the turn screen implements it.
#pragma once

#include <cstdint>
#include <string>

namespace vd {

// A raster surface with a pen, a brush and a font, addressed in pixels with y growing downward.
// Colours are one number with red in the lowest byte, then green, then blue ($BBGGRR).
// The pixel rules every implementation keeps, so that a picture is the same on any surface:
//   - LineTo draws from the current position up to, but not including, the end point, and
//     then makes the end point the current position (a line to the start point draws nothing);
//   - FillRect fills left <= x < right, top <= y < bottom with the brush colour, no outline;
//   - TextOut places the text with the top-left corner of its first character cell at (x, y),
//     in the font's colour, without painting a background.
class PopulationCanvas {
public:
    virtual ~PopulationCanvas() = default;

    // Size of the picture in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void SetPenColor(uint32_t colour) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrushColor(uint32_t colour) = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontColor(uint32_t colour) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};

}  // namespace vd
