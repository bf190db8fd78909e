#pragma once
// Where the indicator window's parts lie in its client area: the top band with the LED row and
// the key-label row under it, the three key labels, the status line below the band, and each
// LED's picture in its column. Sizes are design units at 96 DPI, scaled to the window's DPI.
// The logic lays the window out at every change of its size; the window draws what it is given.
#include <array>

#include "platform/geometry.h"

namespace lb {

// The layout in design units.
inline constexpr int kLedBandDesignHeight = 80;
inline constexpr int kPanelTextsDesignHeight = 35;
inline constexpr int kStatusLabelDesignMargin = 3;
inline constexpr int kLedDesignSize = 32;
// The raised band's outer bevel (minimal mode): one line of light and one of shadow, in pixels.
inline constexpr int kLedBandBevelWidth = 1;

struct IndicatorLayoutInput {
  Size client;  // the client area, pixels
  int dpi = 96;
  bool ledBandRaised = false;
};

// Where everything lies, in client pixels.
struct IndicatorLayout {
  Rect ledBand;
  Rect panelLeds;
  Rect panelTexts;
  Rect numLockLabel;
  Rect capsLockLabel;
  Rect scrollLockLabel;
  Rect statusLabel;
  // Minimal mode's raised band: its bevel is drawn, and the panels lie inside it.
  bool ledBandRaised = false;
  // The top-left corner of each column's pictures (Num, Caps, Scroll Lock), in panelLeds'
  // coordinates.
  std::array<Point, 3> leds{};
  friend bool operator==(const IndicatorLayout&, const IndicatorLayout&) = default;
};

// The whole layout of a client area: the side labels take a third of the label row each,
// CapsLockLabel what lies between them; each LED is centred in its third of the LED row.
[[nodiscard]] IndicatorLayout LayOutIndicator(const IndicatorLayoutInput& input);

// The top band's height at a DPI: the client height that shows the LEDs alone.
[[nodiscard]] int LedBandHeight(int dpi);

// The LED pictures' size at a DPI.
[[nodiscard]] Size LedImageSize(int dpi);

}  // namespace lb
