// The indicator window's layout: the band, the key labels, the LEDs and the status line at each
// scale, with the raised band of minimal mode, and in windows too narrow for their parts.
#include "indicator/indicator_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace lb {
namespace {

TEST(IndicatorLayoutTest, PanelsAndLabelsAtEachScaleAndFrame) {
  struct Case {
    const char* name;
    IndicatorLayoutInput input;
    IndicatorLayout expected;
  };
  const Case cases[] = {
      {"DesignSizeAt96",
       {.client = {184, 125}, .dpi = 96},
       {.ledBand = {0, 0, 184, 80},
        .panelLeds = {0, 0, 184, 45},
        .panelTexts = {0, 45, 184, 80},
        .numLockLabel = {0, 45, 61, 80},
        .capsLockLabel = {61, 45, 123, 80},
        .scrollLockLabel = {123, 45, 184, 80},
        .statusLabel = {3, 83, 181, 122},
        .leds = {{{14, 6}, {75, 6}, {136, 6}}}}},
      // Halves round away from zero: 35 → 52.5 → 53, 3 → 5.
      {"DesignSizeAt144",
       {.client = {276, 188}, .dpi = 144},
       {.ledBand = {0, 0, 276, 120},
        .panelLeds = {0, 0, 276, 67},
        .panelTexts = {0, 67, 276, 120},
        .numLockLabel = {0, 67, 92, 120},
        .capsLockLabel = {92, 67, 184, 120},
        .scrollLockLabel = {184, 67, 276, 120},
        .statusLabel = {5, 125, 271, 183},
        .leds = {{{22, 9}, {114, 9}, {206, 9}}}}},
      {"DesignSizeAt192",
       {.client = {368, 250}, .dpi = 192},
       {.ledBand = {0, 0, 368, 160},
        .panelLeds = {0, 0, 368, 90},
        .panelTexts = {0, 90, 368, 160},
        .numLockLabel = {0, 90, 122, 160},
        .capsLockLabel = {122, 90, 246, 160},
        .scrollLockLabel = {246, 90, 368, 160},
        .statusLabel = {6, 166, 362, 244},
        .leds = {{{29, 13}, {151, 13}, {273, 13}}}}},
      // Minimal mode: the band is the whole window, its panels inside the one-pixel bevel; the
      // status line has no room.
      {"RaisedBandInMinimalMode",
       {.client = {184, 80}, .dpi = 96, .ledBandRaised = true},
       {.ledBand = {0, 0, 184, 80},
        .panelLeds = {1, 1, 183, 44},
        .panelTexts = {1, 44, 183, 79},
        .numLockLabel = {1, 44, 61, 79},
        .capsLockLabel = {61, 44, 123, 79},
        .scrollLockLabel = {123, 44, 183, 79},
        .statusLabel = {3, 83, 181, 77},
        .leds = {{{14, 5}, {74, 5}, {134, 5}}}}},
      // Narrow: the thirds shrink with it, the LEDs stay centred in theirs.
      {"Narrow",
       {.client = {80, 125}, .dpi = 96},
       {.ledBand = {0, 0, 80, 80},
        .panelLeds = {0, 0, 80, 45},
        .panelTexts = {0, 45, 80, 80},
        .numLockLabel = {0, 45, 26, 80},
        .capsLockLabel = {26, 45, 54, 80},
        .scrollLockLabel = {54, 45, 80, 80},
        .statusLabel = {3, 83, 77, 122},
        .leds = {{{-3, 6}, {23, 6}, {49, 6}}}}},
      // Narrower than the bevel of the raised band: CapsLockLabel is empty instead of inside out.
      {"NarrowerThanTheBevel",
       {.client = {1, 80}, .dpi = 96, .ledBandRaised = true},
       {.ledBand = {0, 0, 1, 80},
        .panelLeds = {1, 1, 0, 44},
        .panelTexts = {1, 44, 0, 79},
        .numLockLabel = {1, 44, 1, 79},
        .capsLockLabel = {1, 44, 1, 79},
        .scrollLockLabel = {0, 44, 0, 79},
        .statusLabel = {3, 83, -2, 77},
        .leds = {{{-16, 5}, {-16, 5}, {-16, 5}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IndicatorLayout layout = LayOutIndicator(c.input);
    EXPECT_EQ(layout.ledBand, c.expected.ledBand);
    EXPECT_EQ(layout.panelLeds, c.expected.panelLeds);
    EXPECT_EQ(layout.panelTexts, c.expected.panelTexts);
    EXPECT_EQ(layout.numLockLabel, c.expected.numLockLabel);
    EXPECT_EQ(layout.capsLockLabel, c.expected.capsLockLabel);
    EXPECT_EQ(layout.scrollLockLabel, c.expected.scrollLockLabel);
    EXPECT_EQ(layout.statusLabel, c.expected.statusLabel);
    EXPECT_EQ(layout.leds, c.expected.leds);
  }
}

TEST(IndicatorLayoutTest, BandAndPicturesAtEachScale) {
  EXPECT_EQ(LedBandHeight(96), 80);
  EXPECT_EQ(LedBandHeight(144), 120);
  EXPECT_EQ(LedBandHeight(192), 160);
  EXPECT_EQ(LedImageSize(96), (Size{32, 32}));
  EXPECT_EQ(LedImageSize(192), (Size{64, 64}));
}

}  // namespace
}  // namespace lb
