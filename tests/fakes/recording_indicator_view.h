#pragma once
// The indicator window as the tests see it: it records what the logic told it, and moves and
// resizes like a real window: every change reaches the app before SetBounds returns, the way
// WM_MOVE and WM_SIZE do, and a move that keeps the size snaps to the work area first, the way
// WM_WINDOWPOSCHANGING does. A frame change keeps the client area where it is on the screen, as
// the real window's does, so the outer corner moves by the frame. Sizes are those of 96 dots
// per inch.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "indicator/indicator.h"
#include "indicator/indicator_view.h"
#include "platform/screen.h"
#include "ui/dpi.h"

namespace lb::test {

class RecordingIndicatorView : public IIndicatorView {
 public:
  // The frame's share of the outer size, with a caption and a border, and without.
  static constexpr Size kFrame{16, 39};
  // Where the client area begins inside the outer rectangle of a framed window: the left border,
  // and the caption with the top border.
  static constexpr Point kClientOffset{8, 31};

  App* app = nullptr;  // gets OnMove and OnResize

  Rect bounds = Rect::FromPosSize(0, 0, 184 + kFrame.width, 125 + kFrame.height);
  // The screen the window lies on. A move onto a monitor of another DPI takes the size the system
  // suggests (the old size scaled) at the proposed corner moved by `dpiChangeDrift`, as a
  // WM_DPICHANGED handler does.
  const IScreen* screen = nullptr;
  Point dpiChangeDrift{0, 0};
  // The invisible borders of a framed window as Windows 10 has them (none without a frame, and
  // none under Wine, where this stays empty).
  Insets framedBorders{};
  int moves = 0;
  int resizes = 0;

  std::uint8_t alpha = 150;
  bool visible = false;
  bool topMost = true;
  std::vector<bool> topMostChanges;
  int pumps = 0;  // ProcessMessages calls
  std::function<void()> onProcessMessages;

  int ledBandHeight = 80;
  std::array<std::optional<bool>, 3> leds{};  // lit or dark, by column; unset until told
  std::string statusText;
  std::optional<Color> statusColor;
  Color background = ColorBlack;
  FrameStyle frame = FrameStyle::Sizeable;

  int dpi = 96;
  // What the logic last laid out; unset until it first does.
  std::optional<IndicatorLayout> layout;

  std::vector<Point> popups;
  std::vector<bool> popupsWithFirstItemSelected;
  std::function<void()> whilePopupOpen;

  [[nodiscard]] Size Frame() const { return frame == FrameStyle::None ? Size{} : kFrame; }
  [[nodiscard]] Point ClientOffset() const {
    return frame == FrameStyle::None ? Point{} : kClientOffset;
  }
  [[nodiscard]] bool Lit(LedColumn column) const { return leds[static_cast<int>(column)].value(); }

  // IWindowPlacement
  Rect Bounds() const override { return bounds; }
  void SetBounds(const Rect& proposed) override {
    Rect next = app && screen ? SnapWindowRect(bounds, proposed, screen->WorkAreaFor(proposed),
                                               app->screenSnap, InvisibleBorders())
                              : proposed;
    if (const int from = screen ? screen->MonitorOf(bounds).dpi : 96,
        to = screen ? screen->MonitorOf(next).dpi : 96;
        from != to) {
      next = Rect::FromPosSize(next.left + dpiChangeDrift.x, next.top + dpiChangeDrift.y,
                               ScaleBetween(bounds.Width(), from, to),
                               ScaleBetween(bounds.Height(), from, to));
    }
    const bool moved = next.left != bounds.left || next.top != bounds.top;
    const bool resized = next.Width() != bounds.Width() || next.Height() != bounds.Height();
    bounds = next;
    if (moved) {
      ++moves;
      if (app) app->OnMove();
    }
    if (resized) {
      ++resizes;
      if (app) app->OnResize();
    }
  }
  Insets InvisibleBorders() const override {
    return frame == FrameStyle::None ? Insets{} : framedBorders;
  }

  // IIndicatorView
  std::uint8_t Alpha() const override { return alpha; }
  void SetAlpha(std::uint8_t value) override { alpha = value; }
  bool Visible() const override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  void SetTopMost(bool value) override {
    topMost = value;
    topMostChanges.push_back(value);
  }
  void ProcessMessages() override {
    ++pumps;
    if (onProcessMessages) onProcessMessages();
  }

  int ClientHeight() const override { return bounds.Height() - Frame().height; }
  void SetClientHeight(int height) override {
    SetBounds(Rect::FromPosSize(bounds.left, bounds.top, bounds.Width(), height + Frame().height));
  }
  int LedBandHeight() const override { return ledBandHeight; }

  void SetLed(LedColumn column, bool lit) override { leds[static_cast<int>(column)] = lit; }

  std::string StatusText() const override { return statusText; }
  void SetStatusText(const std::string& text) override { statusText = text; }
  void SetStatusColor(Color color) override { statusColor = color; }
  void SetBackground(Color color) override { background = color; }

  void SetFrameStyle(FrameStyle style) override {
    // The client area keeps its place on the screen and its size; the outer rectangle follows
    // the frame.
    const Point client{bounds.left + ClientOffset().x, bounds.top + ClientOffset().y};
    const Size clientSize{ClientWidth(), ClientHeight()};
    frame = style;
    SetBounds(Rect::FromPosSize(client.x - ClientOffset().x, client.y - ClientOffset().y,
                                clientSize.width + Frame().width,
                                clientSize.height + Frame().height));
  }

  int Dpi() const override { return dpi; }
  int ClientWidth() const override { return bounds.Width() - Frame().width; }
  void SetLayout(const IndicatorLayout& value) override { layout = value; }
  // The key labels' widths, NumLockLabel, CapsLockLabel, ScrollLockLabel, as last laid out.
  [[nodiscard]] std::array<int, 3> KeyLabelWidths() const {
    return {layout->numLockLabel.Width(), layout->capsLockLabel.Width(),
            layout->scrollLockLabel.Width()};
  }

  void TrackPopupMenu(Point at, bool firstItemSelected) override {
    popups.push_back(at);
    popupsWithFirstItemSelected.push_back(firstItemSelected);
    if (whilePopupOpen) whilePopupOpen();
  }
};

}  // namespace lb::test
