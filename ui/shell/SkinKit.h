#pragma once
// The skin kit: draws every window of the program, and every window opened
// later, with one skin. A skin is a block of bytes in the kit's format, a
// UTF-8 Qt style sheet; the kit lays it over the Fusion style for the whole
// application.

#include <QtGlobal>

namespace SkinKit {

// Attaches the skin held in memory at `skin` (`length` bytes) for the rest
// of the run. The kit's skins carry no password and are drawn in their own
// colours, so a password, a hue, saturation or brightness shift, and bytes
// that are no skin are refused: the result is false and nothing changes.
bool AttachRes(const char *skin, qsizetype length, const char *password, int hue, int saturation, int brightness);

} // namespace SkinKit
