#pragma once
// Fitting a label's text into its box: the size it is set at and its wrapped lines. The work is
// bounded by the box, not by the text: only as much text is read as the box could show, so a
// label given megabytes costs a frame no more than a full box does.

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/window/ui/Fonts.h"

namespace sw::ui {

struct TextLayout {
  int px = 1;                   // the size the text is set at
  std::vector<TextLine> lines;  // at most the lines that fit the box and two more
  size_t bytesRead = 0;         // how much of the text was laid out; the rest does not show
};

// Wraps `utf8` into `maxWidth` x `maxHeight` pixels at `px`. Text that would split a word or
// overflow its box is set smaller, down to 60 %, before words are broken.
TextLayout LayOutText(Fonts& fonts, Face face, float px, std::string_view utf8, float maxWidth,
                      float maxHeight);

}  // namespace sw::ui
