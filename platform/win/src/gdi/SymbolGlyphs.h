// The symbol glyphs ("Marlett"): caption button signs, arrows, check marks,
// bullets, radio button parts and the size grip, drawn by our own code at
// any size, without antialiasing. The character codes are those of the font
// the program asks for:
//   '0' minimize  '1' maximize  '2' restore  'r' close  's' help
//   '3' left  '4' right  '5' up  '6' down  '7' small down  '8' menu arrow
//   'a' 'b' check mark  'h' bullet
//   'i' radio dot  'j'/'k' outer ring upper-left/lower-right halves
//   'l'/'m' inner ring upper-left/lower-right halves  'n' radio disc
//   'o' size grip highlight lines  'p' size grip shadow lines
#pragma once

#include "gdi/Raster.h"

namespace gdi {

// Whether the symbol font has a glyph for `ch`.
bool HasSymbolGlyph(unsigned ch);
// The pixels of glyph `ch` in the square cell `cell` (device pixels).
void SymbolGlyphSpans(unsigned ch, const QRect& cell, raster::Spans& out);

} // namespace gdi
