#pragma once

// How the framework's own code reaches the toolkit widgets behind controls and windows; framework
// files only.

class QAbstractButton;
class QWidget;

namespace fw {

class CaptionButton;
class Control;
class TextControl;
class Window;

struct NativeWidgets {
    static QWidget* Of(const Control& control);
    static QWidget* Of(const Window& window);
    // A control built on a toolkit widget hands it over once, in its constructor.
    static void Set(Control& control, QWidget* widget);
    // The widget that shows a text control's text, in the control's font.
    static void SetText(TextControl& control, QWidget* widget);
    static void SetButton(CaptionButton& control, QAbstractButton* button);
    static QAbstractButton* ButtonOf(const CaptionButton& control);
};

} // namespace fw
