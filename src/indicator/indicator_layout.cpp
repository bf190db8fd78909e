#include "indicator/indicator_layout.h"

#include <algorithm>

#include "ui/dpi.h"

namespace lb {

IndicatorLayout LayOutIndicator(const IndicatorLayoutInput& input) {
  const int dpi = input.dpi;
  const Size client = input.client;
  IndicatorLayout layout;
  layout.ledBandRaised = input.ledBandRaised;
  layout.ledBand = {0, 0, client.width, LedBandHeight(dpi)};
  Rect inner = layout.ledBand;
  if (input.ledBandRaised) {
    inner = {inner.left + kLedBandBevelWidth, inner.top + kLedBandBevelWidth,
             inner.right - kLedBandBevelWidth, inner.bottom - kLedBandBevelWidth};
  }
  layout.panelTexts = {inner.left, inner.bottom - Scale(kPanelTextsDesignHeight, dpi), inner.right,
                       inner.bottom};
  layout.panelLeds = {inner.left, inner.top, inner.right, layout.panelTexts.top};

  const Rect& texts = layout.panelTexts;
  const int sideWidth = texts.Width() / 3;
  layout.numLockLabel = {texts.left, texts.top, texts.left + sideWidth, texts.bottom};
  layout.scrollLockLabel = {texts.right - sideWidth, texts.top, texts.right, texts.bottom};
  // A band narrower than its bevel leaves CapsLockLabel empty, never inside out.
  layout.capsLockLabel = {layout.numLockLabel.right, texts.top,
                          std::max(layout.numLockLabel.right, layout.scrollLockLabel.left),
                          texts.bottom};

  const Size image = LedImageSize(dpi);
  const int column = layout.panelLeds.Width() / 3;
  const int top = layout.panelLeds.Height() / 2 - image.height / 2;
  for (int i = 0; i < 3; ++i) layout.leds[i] = {i * column + column / 2 - image.width / 2, top};

  const int margin = Scale(kStatusLabelDesignMargin, dpi);
  layout.statusLabel = {margin, layout.ledBand.bottom + margin, client.width - margin,
                        client.height - margin};
  return layout;
}

int LedBandHeight(int dpi) { return Scale(kLedBandDesignHeight, dpi); }

Size LedImageSize(int dpi) {
  const int size = Scale(kLedDesignSize, dpi);
  return {size, size};
}

}  // namespace lb
