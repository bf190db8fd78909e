#pragma once
// The main window: the indicator window, which hosts App, carries out what the app asks of its
// view (IIndicatorView) and turns its messages into the app's intents. A small, dark,
// alpha-blended, top-most popup with a caption and a sizing frame but no title-bar buttons,
// owned by the hidden application window so that it gets no taskbar button.
//
// It has no child windows: the LED row, the key labels and the status line are drawn by the
// window itself (double-buffered) from the state the app sets and the layout of
// indicator_layout.h, and the whole client area is one drag surface. Sizes are design units at
// 96 DPI scaled to the window's DPI; fonts and pictures are made again when the DPI changes.
//
// Beside it, each with its own part: the notification-area icon (TrayIconView, whose messages
// arrive here), the dialogs the menu opens (AppDialogs), and the key sources and session
// notifications (SystemEventsWindow, a hidden window of its own).
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/app_dialogs_win.h"
#include "app/system_events_win.h"
#include "indicator/indicator_layout.h"
#include "indicator/indicator_view.h"
#include "indicator/key_source.h"
#include "indicator/popup_menu_win.h"
#include "indicator/tray_icon_view_win.h"
#include "platform/screen.h"
#include "platform/timer_host_win.h"
#include "ui/handles_win.h"
#include "ui/window_base_win.h"

namespace lb {

class AppWindow final : public WindowBase, public IIndicatorView {
 public:
  static constexpr const wchar_t* kClassName = L"LockBeaconIndicator";
  static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
  static constexpr DWORD kExStyle = WS_EX_LAYERED | WS_EX_TOPMOST;
  static constexpr BYTE kDesignAlpha = 150;

  // The window style of each frame.
  [[nodiscard]] static DWORD StyleOf(FrameStyle frame) noexcept;

  // Creates the window, hidden, in its design state: client area of the design size at the
  // DPI of the monitor it lies on. Throws AppError when the window cannot be created.
  AppWindow(HINSTANCE instance, HWND owner, const AppPlatform& platform);
  ~AppWindow() override;

  [[nodiscard]] App& Logic() noexcept { return app_; }
  [[nodiscard]] const WindowTimerHost& Timers() const noexcept { return timers_; }

  // Shows the window without activating it: it never takes the keyboard focus from the
  // window the user is typing in.
  void ShowWithoutActivating() noexcept;

  // Where the key monitor learns of key presses (SystemEventsWindow::StartKeyEvents).
  KeySource StartKeyEvents(std::optional<KeySource> forced) {
    return systemEvents_->StartKeyEvents(forced);
  }
  [[nodiscard]] KeySource KeySourceInUse() const noexcept {
    return systemEvents_->KeySourceInUse();
  }
  // The key sources, session notifications and desktop events (for tests).
  [[nodiscard]] SystemEventsWindow& SystemEvents() noexcept { return *systemEvents_; }

  // What the window draws, for tests.
  [[nodiscard]] std::optional<bool> Led(LedColumn column) const noexcept {
    return leds_[static_cast<std::size_t>(column)];
  }
  [[nodiscard]] Point LedPosition(LedColumn column) const noexcept {
    return layout_.leds[static_cast<std::size_t>(column)];
  }
  [[nodiscard]] Color StatusColor() const noexcept { return statusColor_; }
  [[nodiscard]] Color Background() const noexcept { return background_; }
  [[nodiscard]] bool LedBandRaised() const noexcept { return layout_.ledBandRaised; }
  [[nodiscard]] FrameStyle Frame() const noexcept { return frame_; }
  // The key labels' widths: NumLockLabel, CapsLockLabel, ScrollLockLabel.
  [[nodiscard]] std::array<int, 3> KeyLabelWidths() const;
  // The tray menu as the window pops it up: the app's tree with the pictures at the window's DPI.
  // The pictures stay valid until the menu is made again at another DPI.
  [[nodiscard]] UniqueMenu MakePopupMenu();
  // Where the pictures come from: the program's own resources unless a test says otherwise.
  void SetPictureModule(HMODULE module) noexcept { menuBitmaps_.emplace(module); }

  // IWindowPlacement
  [[nodiscard]] Rect Bounds() const override;
  void SetBounds(const Rect& bounds) override;
  [[nodiscard]] Insets InvisibleBorders() const override;

  // IIndicatorView
  [[nodiscard]] std::uint8_t Alpha() const override { return alpha_; }
  void SetAlpha(std::uint8_t alpha) override;
  [[nodiscard]] bool Visible() const override;
  void SetVisible(bool visible) override;
  void SetTopMost(bool topMost) override;
  void ProcessMessages() override;
  [[nodiscard]] int ClientHeight() const override;
  void SetClientHeight(int height) override;
  [[nodiscard]] int LedBandHeight() const override;
  void SetLed(LedColumn column, bool lit) override;
  [[nodiscard]] std::string StatusText() const override { return statusText_; }
  void SetStatusText(const std::string& text) override;
  void SetStatusColor(Color color) override;
  void SetBackground(Color color) override;
  void SetFrameStyle(FrameStyle style) override;
  [[nodiscard]] int Dpi() const noexcept override { return dpi_; }
  [[nodiscard]] int ClientWidth() const override;
  void SetLayout(const IndicatorLayout& layout) override;
  // Where the window draws its parts (what the logic last laid out).
  [[nodiscard]] const IndicatorLayout& Layout() const noexcept { return layout_; }
  void TrackPopupMenu(Point screen, bool firstItemSelected) override;

  // The notification-area icon, for tests (there from the end of the constructor on).
  [[nodiscard]] const TrayIcon& Tray() const { return trayView_.Tray(); }

 private:
  // The invisible borders that the system metrics give the present frame at the present DPI:
  // the frame less its one visible pixel, left, right and bottom.
  [[nodiscard]] Insets EstimatedInvisibleBorders() const;

  // The client-area rectangles of the panels and labels, at the present size and DPI.

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ApplyDesignSize() noexcept;
  // Fonts and LED pictures for the present DPI.
  void MakeDpiResources();
  void Paint(HDC target, const RECT& client);
  void Redraw() noexcept;
  void OnMouseDown(MouseButton button, LPARAM lParam);
  void OnMouseUp(MouseButton button);
  [[nodiscard]] Point ToScreen(LPARAM lParam) const noexcept;
  // The tray icon's reports, as the app's intents; false for a message that is not one.
  bool HandleTrayMessage(UINT message, WPARAM wParam, LPARAM lParam);

  const IScreen& screen_;
  // Declared before the app: the app's timers start while it is constructed, and the app
  // reports to the tray view and the dialogs.
  WindowTimerHost timers_;
  TrayIconView trayView_;
  AppDialogs dialogs_;
  App app_;
  // After the app, which it tells, and gone before it.
  std::optional<SystemEventsWindow> systemEvents_;
  // Moves and size changes reach the app only once the window stands in its design state, not
  // while CreateWindowExW is still under way.
  bool forwardGeometry_ = false;
  // The invisible borders the compositor last gave while the window was on the screen, for the
  // frame and DPI it had then: they stand in while it is hidden.
  struct KnownBorders {
    Insets borders;
    FrameStyle frame;
    int dpi;
  };
  mutable std::optional<KnownBorders> knownBorders_;

  int dpi_ = 96;
  std::uint8_t alpha_ = kDesignAlpha;
  FrameStyle frame_ = FrameStyle::Sizeable;
  Color background_ = ColorBlack;
  Color statusColor_ = ColorLime;
  std::string statusText_;
  // Unset until the app first sets them; then exactly one picture of the pair shows.
  std::array<std::optional<bool>, 3> leds_{};
  IndicatorLayout layout_;
  // The mouse button that holds the capture, while one does.
  std::optional<MouseButton> captureButton_;

  UniqueFont labelFont_;
  UniqueFont statusFont_;
  DibSection ledLit_;
  DibSection ledDark_;
  std::optional<MenuBitmaps> menuBitmaps_;
};

}  // namespace lb
