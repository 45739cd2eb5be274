#pragma once
// The arena's shared colours: blue-grey steel lit by cyan neon, amber for hazards and climbing
// gear, dark navy behind.
#include "tools/asset_kit/canvas.h"

namespace palette {
inline const Rgba kSteelLight = Hex(0xb8c7d6);
inline const Rgba kSteel = Hex(0x66778a);
inline const Rgba kSteelDark = Hex(0x3c4755);
inline const Rgba kSteelDeep = Hex(0x252d38);
inline const Rgba kOutline = Hex(0x0d1117);
inline const Rgba kNeon = Hex(0x45e6ff);
inline const Rgba kNeonSoft = Hex(0x9ff3ff);
inline const Rgba kAmber = Hex(0xffb21e);
inline const Rgba kAmberDark = Hex(0xa8650c);
inline const Rgba kHazard = Hex(0xf2c230);
inline const Rgba kRed = Hex(0xff4040);
inline const Rgba kGreen = Hex(0x48ff86);
inline const Rgba kPanel = Hex(0x1f2835);
inline const Rgba kPanelLight = Hex(0x2e3b4d);
inline const Rgba kPanelDark = Hex(0x131a23);
inline const Rgba kHull = Hex(0x3a414c);
inline const Rgba kHullLight = Hex(0x6b7480);
} // namespace palette
